/*
 * Checks a caller's mesh description, copies its strided points and indices into packed arrays,
 * and writes them to the stream behind a four-word header. Every check on the description comes
 * before the first write, so a refused mesh leaves the stream untouched; only a short write can
 * leave partial output. A cooking object counts as a dependent of its foundation for its whole
 * life, because it reports failures through it.
 */
#include "platform/physics/cooking/PxCooking.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/physics/cooking/PxCookedMeshFormat.h"
#include "platform/physics/foundation/PxFoundation.h"

namespace physx {

namespace {

// The message prefix is joined to the format at compile time, so the first argument must be a
// string literal. The do-while makes the macro a single statement that can follow an unbraced if.
#define COOK_FAIL(...)                                                                                     \
  do {                                                                                                     \
    m_foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__, "PxCooking::cookTriangleMesh: " \
                       __VA_ARGS__);                                                                       \
    return false;                                                                                          \
  } while (0)

bool WriteAll(PxOutputStream& stream, const void* data, uint32_t size) { return stream.write(data, size) == size; }

}  // namespace

PxCooking::PxCooking(PxFoundation& foundation, const PxCookingParams& params)
    : m_foundation(foundation), m_params(params) {
  m_foundation.addDependent();
}

PxCooking::~PxCooking() { m_foundation.removeDependent(); }

// The destructor is private, so callers destroy the object here; it must have come from new.
void PxCooking::release() { delete this; }

bool PxCooking::cookTriangleMesh(const PxTriangleMeshDesc& desc, PxOutputStream& stream) const {
  const PxBoundedData& points = desc.points;
  const PxBoundedData& triangles = desc.triangles;
  const bool shortIndices = (desc.flags & PxMeshFlag::e16_BIT_INDICES) != 0;
  const uint32_t indexSize = shortIndices ? 2 : 4;
  if (triangles.count == 0) COOK_FAIL("the mesh has no triangles");
  if (points.count == 0) COOK_FAIL("the mesh has no points");
  if (points.data == nullptr || triangles.data == nullptr) COOK_FAIL("point or triangle data is missing");
  if (points.stride < 3 * sizeof(float)) COOK_FAIL("point stride %u is below 12 bytes", points.stride);
  // Three indices take 6 bytes at 16 bits and 12 at 32 bits. A larger stride is accepted and the
  // extra bytes are skipped.
  if (triangles.stride < 3 * indexSize) {
    COOK_FAIL("triangle stride %u is below %u bytes", triangles.stride, 3 * indexSize);
  }
  // Summed in 64 bits because 32 bits could wrap: 400,000,000 points alone need 4,800,000,000
  // bytes. Four points and two triangles give 16 + 48 + 24 = 88.
  const uint64_t cookedSize = kCookedMeshHeaderSize + 12ull * points.count + 12ull * triangles.count;
  if (points.count > kCookedMeshMaxPoints || triangles.count > kCookedMeshMaxTriangles || cookedSize > 0xFFFFFFFFull) {
    COOK_FAIL("%u points and %u triangles are too many", points.count, triangles.count);
  }

  std::vector<float> coordinates(3 * static_cast<size_t>(points.count));
  const auto* pointBytes = static_cast<const unsigned char*>(points.data);
  for (uint32_t i = 0; i < points.count; ++i) {
    float* xyz = &coordinates[3 * static_cast<size_t>(i)];
    // Copied bytewise, since the caller's stride need not keep the floats aligned.
    std::memcpy(xyz, pointBytes + static_cast<size_t>(i) * points.stride, 3 * sizeof(float));
    if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2])) {
      COOK_FAIL("point %u is not finite", i);
    }
  }

  std::vector<uint32_t> indices(3 * static_cast<size_t>(triangles.count));
  const auto* triangleBytes = static_cast<const unsigned char*>(triangles.data);
  for (uint32_t t = 0; t < triangles.count; ++t) {
    const unsigned char* record = triangleBytes + static_cast<size_t>(t) * triangles.stride;
    uint32_t* triangle = &indices[3 * static_cast<size_t>(t)];
    for (int k = 0; k < 3; ++k) {
      if (shortIndices) {
        uint16_t index16;
        std::memcpy(&index16, record + 2 * k, 2);
        triangle[k] = index16;
      } else {
        std::memcpy(&triangle[k], record + 4 * k, 4);
      }
      // Tested after widening, so one check serves both index sizes; with 4 points, index 3 passes
      // and 4 is refused.
      if (triangle[k] >= points.count) {
        COOK_FAIL("triangle %u names vertex %u, not below the point count %u", t, triangle[k], points.count);
      }
    }
    // Exchanging two corners reverses the winding: 0, 1, 2 becomes 0, 2, 1.
    if ((desc.flags & PxMeshFlag::eFLIPNORMALS) != 0) std::swap(triangle[1], triangle[2]);
  }

  const uint32_t header[4] = {kCookedMeshMagic, kCookedMeshVersion, points.count, triangles.count};
  // The first short write stops the chain, so later blocks are never written after a gap.
  if (!WriteAll(stream, header, sizeof(header)) ||
      !WriteAll(stream, coordinates.data(), static_cast<uint32_t>(coordinates.size() * sizeof(float))) ||
      !WriteAll(stream, indices.data(), static_cast<uint32_t>(indices.size() * sizeof(uint32_t)))) {
    m_foundation.error(PxErrorCode::eOUT_OF_MEMORY, __FILE__, __LINE__,
                       "PxCooking::cookTriangleMesh: the output stream took fewer bytes than written");
    return false;
  }
  return true;
}

#undef COOK_FAIL

PxCooking* PxCreateCooking(uint32_t version, PxFoundation& foundation, const PxCookingParams& params) {
  if (version != PX_PHYSICS_VERSION) {
    foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                     "PxCreateCooking: version 0x%08x does not match 0x%08x", version, PX_PHYSICS_VERSION);
    return nullptr;
  }
  return new PxCooking(foundation, params);
}

}  // namespace physx
