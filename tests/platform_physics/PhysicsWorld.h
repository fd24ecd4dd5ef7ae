#pragma once
// A physics world for one test: foundation, physics, cooking, a scene with
// the game's gravity and a material, all released at the end; plus the
// square floor used throughout (2000 x 2000 map units at y = 0, front faces
// up).
#include <gtest/gtest.h>

#include <vector>

#include "CByteStream.h"
#include "CRecordingErrorCallback.h"
#include "platform/physics/PxPhysicsAPI.h"

using namespace physx;

// The description of a mesh of xyz points and triangles of three indices.
inline PxTriangleMeshDesc MeshDesc(const std::vector<float>& points, const std::vector<uint32_t>& indices) {
  PxTriangleMeshDesc desc;
  desc.points.count = static_cast<uint32_t>(points.size() / 3);
  desc.points.stride = 12;
  desc.points.data = points.data();
  desc.triangles.count = static_cast<uint32_t>(indices.size() / 3);
  desc.triangles.stride = 12;
  desc.triangles.data = indices.data();
  return desc;
}

struct SFloorMesh {
  std::vector<float> points{-1000, 0, -1000, 1000, 0, -1000, 1000, 0, 1000, -1000, 0, 1000};
  std::vector<uint32_t> indices{0, 3, 1, 1, 3, 2};

  PxTriangleMeshDesc Desc() const { return MeshDesc(points, indices); }
};

class PhysicsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    m_foundation = PxCreateFoundation(PX_PHYSICS_VERSION, m_allocator, m_errors);
    ASSERT_NE(m_foundation, nullptr);
    m_physics = PxCreatePhysics(PX_PHYSICS_VERSION, *m_foundation, PxTolerancesScale());
    m_cooking = PxCreateCooking(PX_PHYSICS_VERSION, *m_foundation, PxCookingParams(PxTolerancesScale()));
    ASSERT_NE(m_physics, nullptr);
    ASSERT_NE(m_cooking, nullptr);
    PxSceneDesc desc(m_physics->getTolerancesScale());
    desc.gravity = PxVec3(0.0f, -9.8f * 64.0f, 0.0f);
    m_scene = m_physics->createScene(desc);
    m_material = m_physics->createMaterial(0.5f, 0.5f, 0.1f);
    ASSERT_NE(m_scene, nullptr);
    ASSERT_NE(m_material, nullptr);
  }
  void TearDown() override {
    // Physics frees the scene, actors, meshes and material still alive.
    if (m_physics != nullptr) m_physics->release();
    if (m_cooking != nullptr) m_cooking->release();
    if (m_foundation != nullptr) m_foundation->release();
  }

  PxTriangleMesh* Cook(const PxTriangleMeshDesc& desc) {
    CByteStream bytes;
    if (!m_cooking->cookTriangleMesh(desc, bytes)) return nullptr;
    return m_physics->createTriangleMesh(bytes);
  }

  // A static actor at `pose` holding the mesh with world filter words, in
  // the scene.
  PxShape* AddStatic(PxTriangleMesh* mesh, const PxTransform& pose = PxTransform(),
                     PxMeshGeometryFlags flags = PxMeshGeometryFlag::eDOUBLE_SIDED,
                     const PxMeshScale& scale = PxMeshScale()) {
    PxRigidStatic* actor = m_physics->createRigidStatic(pose);
    PxShape* shape = actor->createShape(PxTriangleMeshGeometry(mesh, scale, flags), *m_material);
    if (shape != nullptr) {
      shape->setQueryFilterData(PxFilterData(0, 0, 0, 1024));
      shape->setSimulationFilterData(PxFilterData(0, 0, 0, 1024));
    }
    m_scene->addActor(*actor);
    return shape;
  }

  PxDefaultAllocator m_allocator;
  CRecordingErrorCallback m_errors;
  PxFoundation* m_foundation = nullptr;
  PxPhysics* m_physics = nullptr;
  PxCooking* m_cooking = nullptr;
  PxScene* m_scene = nullptr;
  PxMaterial* m_material = nullptr;
  SFloorMesh m_floor;
};
