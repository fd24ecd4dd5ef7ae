#pragma once
// One piece of an actor's collision: a geometry (triangle mesh, sphere,
// capsule along x or box) placed at a local pose with a material, its flags
// and its two sets of filter words. The actor owns it.
//
// Underneath, the shape of a static actor is one Bullet collision object of
// its own, in the scene's world while the actor is in a scene; the shape of a
// moving body is a Bullet collision shape that the body's rigid body holds
// (alone, or as a child of a compound shape).
#include <cstdint>
#include <memory>

#include "platform/physics/geometry/PxBoxGeometry.h"
#include "platform/physics/geometry/PxCapsuleGeometry.h"
#include "platform/physics/scene/PxFilterData.h"
#include "platform/physics/geometry/PxGeometryType.h"
#include "platform/physics/scene/PxSceneQueryFilterData.h"
#include "platform/physics/actors/PxShapeFlag.h"
#include "platform/physics/geometry/PxSphereGeometry.h"
#include "platform/physics/math/PxTransform.h"
#include "platform/physics/geometry/PxTriangleMeshGeometry.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace physx {

class PxMaterial;
class PxRigidActor;

class PxShape {
 public:
  // The geometry has been checked by the actor; the shape holds a reference
  // to its mesh (if any) and to the material.
  PxShape(PxRigidActor& actor, const PxGeometry& geometry, PxMaterial& material, const PxTransform& localPose);
  ~PxShape();
  PxShape(const PxShape&) = delete;
  PxShape& operator=(const PxShape&) = delete;

  PxRigidActor& getActor() const { return m_actor; }
  PxGeometryType::Enum getGeometryType() const { return m_type; }
  // Each is false, leaving `geometry` alone, for any other kind of geometry.
  bool getTriangleMeshGeometry(PxTriangleMeshGeometry& geometry) const;
  bool getSphereGeometry(PxSphereGeometry& geometry) const;
  bool getCapsuleGeometry(PxCapsuleGeometry& geometry) const;
  bool getBoxGeometry(PxBoxGeometry& geometry) const;
  uint32_t getNbMaterials() const { return 1; }
  // Writes up to `size` materials; returns how many were written.
  uint32_t getMaterials(PxMaterial** buffer, uint32_t size) const;
  PxMaterial& getMaterial() const { return m_material; }

  PxTransform getLocalPose() const { return m_localPose; }
  // A pose that is not finite is reported and ignored.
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
  bool isDoubleSided() const;
  // The collision shape: the mesh's (scaled) tree or the shape's own convex.
  btCollisionShape* getBulletShape() const { return m_collisionShape; }
  // Static actors only: the shape's collision object follows the actor.
  void updateWorldTransform();
  void addToWorld(btCollisionWorld& world);
  void removeFromWorld();
  // The shape a Bullet hit on `object` names; `childIndex` is the child of a
  // compound body's shape (negative when there is none).
  static PxShape* fromBullet(const btCollisionObject* object, int childIndex);
  // The shape a query's Bullet hit on `object` names, `index` being the hit's
  // shape index (negative when there is none); null when it is a moving
  // body's shape that the filter refuses. *face gets a static mesh's
  // triangle, else -1 (when not null).
  static PxShape* queryHit(const btCollisionObject* object, int index, const PxSceneQueryFilterData& filter,
                           int* face);
  // Whether a collision object of the world may be tested against the
  // filter: a static shape when it passes, a moving body when any of its
  // shapes may (the shape hit is checked once known).
  static bool mayPassQuery(const btCollisionObject* object, const PxSceneQueryFilterData& filter);
  // The material of the (first) shape behind a collision object of this
  // layer; null for any other collision object.
  static const PxMaterial* materialOf(const btCollisionObject* object);
  // The user index that marks this layer's collision objects.
  static constexpr int kBulletObjectTag = 0x50785368;

 private:
  void applySimulationFlag();

  PxRigidActor& m_actor;
  PxGeometryType::Enum m_type;
  PxTriangleMeshGeometry m_mesh;
  PxSphereGeometry m_sphere;
  PxCapsuleGeometry m_capsule;
  PxBoxGeometry m_box;
  PxMaterial& m_material;
  PxTransform m_localPose;
  PxShapeFlags m_flags = PxShapeFlag::eSIMULATION_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE;
  PxFilterData m_queryFilter;
  PxFilterData m_simulationFilter;
  std::unique_ptr<btCollisionShape> m_ownShape;
  btCollisionShape* m_collisionShape = nullptr;
  // Static actors only.
  std::unique_ptr<btCollisionObject> m_object;
  btCollisionWorld* m_world = nullptr;
};

}  // namespace physx
