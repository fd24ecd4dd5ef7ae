#pragma once
// Base of the actors a scene holds: a global pose and the shapes it owns.
// The physics object that made an actor frees it at the latest when it is
// released itself; a scene frees the actors in it when it is released.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PxActorType.h"
#include "platform/physics/PxTransform.h"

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
  // mesh, a zero or non-finite scale, a rotated scale, a non-finite pose).
  PxShape* createShape(const PxGeometry& geometry, PxMaterial& material,
                       const PxTransform& localPose = PxTransform());
  uint32_t getNbShapes() const { return static_cast<uint32_t>(m_shapes.size()); }
  // Writes up to `size` shapes; returns how many were written.
  uint32_t getShapes(PxShape** buffer, uint32_t size) const;

  PxTransform getGlobalPose() const { return m_pose; }
  void setGlobalPose(const PxTransform& pose);

  // The scene the actor is in, or null.
  PxScene* getScene() const { return m_scene; }

  // Takes the actor out of its scene, frees its shapes and the actor.
  void release();

  void* userData = nullptr;

  // The layer's own plumbing.
  void releaseShape(PxShape* shape);
  void attachToScene(PxScene& scene);
  void detachFromScene();
  PxPhysics& getPhysics() const { return m_physics; }

 protected:
  PxRigidActor(PxPhysics& physics, const PxTransform& pose);
  virtual ~PxRigidActor();

 private:
  PxPhysics& m_physics;
  PxTransform m_pose;
  std::vector<std::unique_ptr<PxShape>> m_shapes;
  PxScene* m_scene = nullptr;
};

}  // namespace physx
