/*
 * Creates the scenes, actors, materials and triangle meshes of the physics world and keeps a list
 * of each kind. Bad input is reported through the foundation and yields null, with nothing added
 * to a list. Objects that end earlier are taken off through the forget methods, so release frees
 * just what is left, in order of dependence: scenes, actors, then meshes and materials.
 */
#include "platform/physics/PxPhysics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/cooking/PxCookedMeshFormat.h"
#include "platform/physics/foundation/PxFoundation.h"
#include "platform/physics/scene/PxMaterial.h"
#include "platform/physics/actors/PxRigidDynamic.h"
#include "platform/physics/actors/PxRigidStatic.h"
#include "platform/physics/scene/PxScene.h"
#include "platform/physics/geometry/PxTriangleMesh.h"

namespace physx {

namespace {

// Removes the pointer without deleting the object. An item that is not listed is ignored, and the
// others keep their order.
template <typename T>
void Forget(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

// Succeeds only when the whole size arrives; a short read is a failure. The stream takes 32-bit
// sizes, so a larger one is refused before the cast could cut it.
bool ReadAll(PxInputData& stream, void* destination, uint64_t size) {
  return size <= 0xFFFFFFFFull && stream.read(destination, static_cast<uint32_t>(size)) == size;
}

}  // namespace

// Registers with the foundation as a dependent; the destructor takes this back, so the two calls
// stay balanced. The foundation is held by reference and must outlive this object.
PxPhysics::PxPhysics(PxFoundation& foundation, const PxTolerancesScale& scale)
    : m_foundation(foundation), m_scale(scale) {
  m_foundation.addDependent();
}

PxPhysics::~PxPhysics() { m_foundation.removeDependent(); }

PxScene* PxPhysics::createScene(const PxSceneDesc& desc) {
  if (!desc.isValid()) {
    m_foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                       "PxPhysics::createScene: the scene description is not valid");
    return nullptr;
  }
  m_scenes.push_back(new PxScene(*this, desc));
  return m_scenes.back();
}

PxRigidStatic* PxPhysics::createRigidStatic(const PxTransform& pose) {
  // A NaN or infinite pose is stopped here, before an actor exists that would carry it into the
  // simulation.
  if (!pose.isFinite()) {
    m_foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                       "PxPhysics::createRigidStatic: the pose is not finite");
    return nullptr;
  }
  auto* actor = new PxRigidStatic(*this, pose);
  m_actors.push_back(actor);
  return actor;
}

PxRigidDynamic* PxPhysics::createRigidDynamic(const PxTransform& pose) {
  if (!pose.isFinite()) {
    m_foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                       "PxPhysics::createRigidDynamic: the pose is not finite");
    return nullptr;
  }
  auto* actor = new PxRigidDynamic(*this, pose);
  m_actors.push_back(actor);
  return actor;
}

PxMaterial* PxPhysics::createMaterial(float staticFriction, float dynamicFriction, float restitution) {
  // Positive infinity would pass the comparisons with zero, so the isfinite tests are what keep it
  // out. There is no upper limit: a restitution above 1 is accepted.
  const bool usable = std::isfinite(staticFriction) && std::isfinite(dynamicFriction) && std::isfinite(restitution) &&
                      staticFriction >= 0.0f && dynamicFriction >= 0.0f && restitution >= 0.0f;
  if (!usable) {
    m_foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                       "PxPhysics::createMaterial: friction %g/%g or restitution %g is not usable", staticFriction,
                       dynamicFriction, restitution);
    return nullptr;
  }
  m_materials.push_back(new PxMaterial(*this, staticFriction, dynamicFriction, restitution));
  return m_materials.back();
}

// Reads a header of four 32-bit words (magic, version, point count, triangle count), then the
// points, then the indices. Nothing is registered until all of it has been read and checked, so a
// failure needs no cleanup, though the stream stays wherever reading stopped.
PxTriangleMesh* PxPhysics::createTriangleMesh(PxInputData& stream) {
  uint32_t header[4] = {0, 0, 0, 0};
  if (!ReadAll(stream, header, sizeof(header)) || header[0] != kCookedMeshMagic || header[1] != kCookedMeshVersion) {
    m_foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                       "PxPhysics::createTriangleMesh: the data is not a cooked triangle mesh");
    return nullptr;
  }
  const uint32_t pointCount = header[2];
  const uint32_t triangleCount = header[3];
  // The lengths are unsigned, so a position past the end must give 0 rather than wrap round to a
  // huge remainder.
  const uint64_t remaining = stream.getLength() >= stream.tell() ? stream.getLength() - stream.tell() : 0;
  // Checked before the vectors are sized, so a false count cannot cause a huge allocation. A point
  // is three floats and a triangle three 32-bit indices, 12 bytes each: 4 points and 2 triangles
  // need 72 bytes. The sum is 64-bit and cannot overflow; surplus bytes are allowed.
  if (pointCount == 0 || triangleCount == 0 || pointCount > kCookedMeshMaxPoints ||
      triangleCount > kCookedMeshMaxTriangles || 12ull * pointCount + 12ull * triangleCount > remaining) {
    m_foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                       "PxPhysics::createTriangleMesh: %u points and %u triangles do not fit the %llu bytes left",
                       pointCount, triangleCount, static_cast<unsigned long long>(remaining));
    return nullptr;
  }
  std::vector<PxVec3> points(pointCount);
  std::vector<uint32_t> indices(3 * static_cast<size_t>(triangleCount));
  bool read = true;
  for (PxVec3& point : points) {
    float xyz[3];
    read = read && ReadAll(stream, xyz, sizeof(xyz));
    point = PxVec3(xyz[0], xyz[1], xyz[2]);
  }
  // All indices come in one block, 4 bytes each: 2 triangles make 6 indices, 24 bytes.
  read = read && ReadAll(stream, indices.data(), 4ull * indices.size());
  if (!read) {
    m_foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                       "PxPhysics::createTriangleMesh: the cooked data ends early");
    return nullptr;
  }
  // Each index must name an existing point, or later use of the mesh would read outside the point
  // array. Three indices make a triangle, so a bad one at position 7 is reported as triangle 2.
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= pointCount) {
      m_foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                         "PxPhysics::createTriangleMesh: triangle %zu names vertex %u, not below the point count %u",
                         i / 3, indices[i], pointCount);
      return nullptr;
    }
  }
  m_meshes.push_back(new PxTriangleMesh(*this, std::move(points), std::move(indices)));
  return m_meshes.back();
}

void PxPhysics::release() {
  // Scenes free the actors in them; the remaining actors hold the last shape
  // references to meshes and materials.
  while (!m_scenes.empty()) m_scenes.back()->release();
  while (!m_actors.empty()) m_actors.back()->release();
  // Deleted outright, whatever their reference counts say, since no shape is left to use them. For
  // materials this also avoids releaseReference, which would erase from the list being walked.
  for (PxTriangleMesh* mesh : m_meshes) delete mesh;
  for (PxMaterial* material : m_materials) delete material;
  m_meshes.clear();
  m_materials.clear();
  delete this;
}

void PxPhysics::forgetScene(PxScene* scene) { Forget(m_scenes, scene); }
void PxPhysics::forgetActor(PxRigidActor* actor) { Forget(m_actors, actor); }
void PxPhysics::forgetMaterial(PxMaterial* material) { Forget(m_materials, material); }
void PxPhysics::forgetTriangleMesh(PxTriangleMesh* mesh) { Forget(m_meshes, mesh); }

// The version must match exactly. Errors go straight to the foundation, as no physics object
// exists yet; the last argument is ignored. The caller ends the result with release, which deletes
// it.
PxPhysics* PxCreatePhysics(uint32_t version, PxFoundation& foundation, const PxTolerancesScale& scale, bool) {
  if (version != PX_PHYSICS_VERSION || !scale.isValid()) {
    foundation.error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                     "PxCreatePhysics: version 0x%08x or the tolerances scale is not usable", version);
    return nullptr;
  }
  return new PxPhysics(foundation, scale);
}

}  // namespace physx
