#include "platform/physics/geometry/PxTriangleMesh.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/PxPhysics.h"

namespace physx {

namespace {

static_assert(sizeof(PxVec3) == 3 * sizeof(float), "points are handed to Bullet as packed floats");

// The compressed tree keeps 21 bits of triangle index.
constexpr uint32_t kQuantizedTriangleLimit = 1u << 21;

}  // namespace

PxTriangleMesh::PxTriangleMesh(PxPhysics& physics, std::vector<PxVec3> points, std::vector<uint32_t> indices)
    : m_physics(physics), m_points(std::move(points)), m_indices(std::move(indices)) {
  // Bullet reads the indices as unsigned through its int-typed interface.
  m_arrays = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(getNbTriangles()), reinterpret_cast<int*>(m_indices.data()),
      static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(m_points.size()), &m_points.data()->x,
      static_cast<int>(sizeof(PxVec3)));
  const bool quantized = getNbTriangles() < kQuantizedTriangleLimit;
  m_shape = std::make_unique<btBvhTriangleMeshShape>(m_arrays.get(), quantized, true);
}

PxTriangleMesh::~PxTriangleMesh() = default;

void PxTriangleMesh::release() {
  if (m_released) return;  // a second release would take a shape's reference
  m_released = true;
  releaseReference();
}

void PxTriangleMesh::releaseReference() {
  if (--m_references > 0) return;
  m_physics.forgetTriangleMesh(this);
  delete this;
}

}  // namespace physx
