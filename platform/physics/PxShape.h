#pragma once
// One piece of an actor's collision: a geometry placed at a local pose with
// a material, its flags and its two sets of filter words. The actor owns it.
// Underneath it is one Bullet collision object, in the scene's world while
// the actor is in a scene.
#include <cstdint>
#include <memory>

#include "platform/physics/PxFilterData.h"
#include "platform/physics/PxGeometryType.h"
#include "platform/physics/PxSceneQueryFilterData.h"
#include "platform/physics/PxShapeFlag.h"
#include "platform/physics/PxTransform.h"
#include "platform/physics/PxTriangleMeshGeometry.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace physx {

class PxMaterial;
class PxRigidActor;

class PxShape {
 public:
  // The geometry has been checked by the actor; the shape holds a reference
  // to its mesh and to the material.
  PxShape(PxRigidActor& actor, const PxTriangleMeshGeometry& geometry, PxMaterial& material,
          const PxTransform& localPose);
  ~PxShape();
  PxShape(const PxShape&) = delete;
  PxShape& operator=(const PxShape&) = delete;

  PxRigidActor& getActor() const { return m_actor; }
  PxGeometryType::Enum getGeometryType() const { return m_geometry.getType(); }
  // False, leaving `geometry` alone, for any other kind of geometry.
  bool getTriangleMeshGeometry(PxTriangleMeshGeometry& geometry) const;
  uint32_t getNbMaterials() const { return 1; }
  // Writes up to `size` materials; returns how many were written.
  uint32_t getMaterials(PxMaterial** buffer, uint32_t size) const;

  PxTransform getLocalPose() const { return m_localPose; }
  void setLocalPose(const PxTransform& pose);

  void setFlag(PxShapeFlag::Enum flag, bool value);
  PxShapeFlags getFlags() const { return m_flags; }

  void setQueryFilterData(const PxFilterData& data) { m_queryFilter = data; }
  PxFilterData getQueryFilterData() const { return m_queryFilter; }
  void setSimulationFilterData(const PxFilterData& data) { m_simulationFilter = data; }
  PxFilterData getSimulationFilterData() const { return m_simulationFilter; }

  // Detaches the shape from its actor and frees it.
  void release();

  void* userData = nullptr;

  // The layer's own plumbing between actor, scene and Bullet.
  bool passesQuery(const PxSceneQueryFilterData& filter) const;
  bool isDoubleSided() const { return (m_geometry.meshFlags & PxMeshGeometryFlag::eDOUBLE_SIDED) != 0; }
  void updateWorldTransform();
  void addToWorld(btCollisionWorld& world);
  void removeFromWorld();

 private:
  void applySimulationFlag();

  PxRigidActor& m_actor;
  PxTriangleMeshGeometry m_geometry;
  PxMaterial& m_material;
  PxTransform m_localPose;
  PxShapeFlags m_flags = PxShapeFlag::eSIMULATION_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE;
  PxFilterData m_queryFilter;
  PxFilterData m_simulationFilter;
  std::unique_ptr<btCollisionShape> m_scaledShape;
  std::unique_ptr<btCollisionObject> m_object;
  btCollisionWorld* m_world = nullptr;
};

}  // namespace physx
