#pragma once
// A cooked triangle mesh: its points, its triangles as 32-bit vertex
// indices, and the bounding-volume tree that ray tests and collision walk.
// The physics object that made it frees it at the latest when it is released
// itself; a mesh released while shapes use it lives until the last of them
// goes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/math/PxVec3.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace physx {

class PxPhysics;

class PxTriangleMesh {
 public:
  // `indices` holds three entries per triangle, each below the point count;
  // the creator checks that.
  PxTriangleMesh(PxPhysics& physics, std::vector<PxVec3> points, std::vector<uint32_t> indices);
  PxTriangleMesh(const PxTriangleMesh&) = delete;
  PxTriangleMesh& operator=(const PxTriangleMesh&) = delete;

  uint32_t getNbVertices() const { return static_cast<uint32_t>(m_points.size()); }
  const PxVec3* getVertices() const { return m_points.data(); }
  uint32_t getNbTriangles() const { return static_cast<uint32_t>(m_indices.size() / 3); }
  // Three 32-bit indices per triangle.
  const uint32_t* getTriangles() const { return m_indices.data(); }

  // Drops the caller's reference.
  void release();
  uint32_t getReferenceCount() const { return m_references; }

  // Held by each shape that uses the mesh.
  void acquireReference() { ++m_references; }
  void releaseReference();
  btBvhTriangleMeshShape* getBulletShape() const { return m_shape.get(); }

 private:
  friend class PxPhysics;
  ~PxTriangleMesh();

  PxPhysics& m_physics;
  std::vector<PxVec3> m_points;
  std::vector<uint32_t> m_indices;
  std::unique_ptr<btTriangleIndexVertexArray> m_arrays;
  std::unique_ptr<btBvhTriangleMeshShape> m_shape;
  uint32_t m_references = 1;
  bool m_released = false;
};

}  // namespace physx
