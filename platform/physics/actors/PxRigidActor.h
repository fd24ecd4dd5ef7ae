#pragma once
// Base of the actors a scene holds: a global pose and the shapes it owns.
// The physics object that made an actor frees it at the latest when it is
// released itself; a scene frees the actors in it when it is released.
// The base keeps each shape's own collision object in the scene's world (the
// static kind); a moving body replaces the scene and shape hooks.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/actors/PxActorType.h"
#include "platform/physics/geometry/PxGeometryType.h"
#include "platform/physics/math/PxTransform.h"

namespace physx {

class PxGeometry;
class PxMaterial;
class PxPhysics;
class PxScene;
class PxShape;

class PxRigidActor {
 public:
  PxRigidActor(const PxRigidActor&) = delete;
  PxRigidActor& operator=(const PxRigidActor&) = delete;

  virtual PxActorType::Enum getType() const = 0;

  // Null, with a report, when the geometry or the pose is not usable (no
  // mesh, a zero or non-finite scale, a rotated scale, a radius, half height
  // or half extent out of range, a non-finite pose) or the actor does not
  // take that kind (a moving body takes no triangle mesh).
  PxShape* createShape(const PxGeometry& geometry, PxMaterial& material,
                       const PxTransform& localPose = PxTransform());
  uint32_t getNbShapes() const { return static_cast<uint32_t>(m_shapes.size()); }
  // Writes up to `size` shapes from `startIndex` on; returns how many were
  // written.
  uint32_t getShapes(PxShape** buffer, uint32_t size, uint32_t startIndex = 0) const;

  virtual PxTransform getGlobalPose() const { return m_pose; }
  // A pose that is not finite is reported and ignored.
  virtual void setGlobalPose(const PxTransform& pose);

  // The scene the actor is in, or null.
  PxScene* getScene() const { return m_scene; }

  // Takes the actor out of its scene, frees its shapes and the actor.
  void release();

  void* userData = nullptr;

  // The layer's own plumbing.
  void releaseShape(PxShape* shape);
  virtual void attachToScene(PxScene& scene);
  virtual void detachFromScene();
  // A shape was made, released, moved or switched.
  virtual void shapesChanged() {}
  PxPhysics& getPhysics() const { return m_physics; }

 protected:
  PxRigidActor(PxPhysics& physics, const PxTransform& pose);
  virtual ~PxRigidActor();
  // Whether the actor takes shapes of that kind.
  virtual bool acceptsGeometry(PxGeometryType::Enum type) const;
  void setStoredPose(const PxTransform& pose) { m_pose = pose; }
  PxShape* shapeAt(uint32_t index) const { return m_shapes[index].get(); }

 private:
  PxPhysics& m_physics;
  PxTransform m_pose;
  std::vector<std::unique_ptr<PxShape>> m_shapes;
  PxScene* m_scene = nullptr;
};

}  // namespace physx
