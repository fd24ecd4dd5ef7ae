#pragma once
// A moving body: mass, inertia, linear and angular velocity, sleeping, and
// shapes (spheres, capsules along x, boxes) that move with it. Underneath it
// is one Bullet rigid body, in the scene's dynamics world while the actor is
// in a scene, stepped by the scene's fixed steps.
//
// The centre of mass is the actor's origin. Friction and restitution come
// from the first shape's material. In a scene with swept integration
// (PxSceneFlag) the body sweeps its motion each step with a sphere inside
// its smallest shape, so that it cannot pass through thin geometry.
#include <memory>

#include "platform/physics/actors/PxRigidActor.h"
#include "platform/physics/actors/PxRigidDynamicFlag.h"
#include "platform/physics/math/PxVec3.h"

class btCollisionShape;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace physx {

class PxRigidDynamic final : public PxRigidActor {
 public:
  // A body of mass 1 and inertia (1, 1, 1), at rest and awake.
  PxRigidDynamic(PxPhysics& physics, const PxTransform& pose);

  PxActorType::Enum getType() const override { return PxActorType::eRIGID_DYNAMIC; }

  // The simulated pose.
  PxTransform getGlobalPose() const override;
  // Moves the body there and wakes it.
  void setGlobalPose(const PxTransform& pose) override;

  // A kinematic body has no mass in the simulation and never sleeps; the
  // switch keeps the mass set for it.
  void setRigidDynamicFlag(PxRigidDynamicFlag::Enum flag, bool value);
  PxRigidDynamicFlags getRigidDynamicFlags() const { return m_flags; }
  // Kinematic bodies only (reported and ignored otherwise, or when the pose
  // is not finite): the pose it reaches now, passing through what lies
  // between; moving bodies it meets on the next step are pushed as by a body
  // that moved there over that step.
  void setKinematicTarget(const PxTransform& pose);

  // A mass that is not finite and above 0 is reported and ignored; so is an
  // inertia with a component that is not finite and above 0.
  void setMass(float mass);
  float getMass() const { return m_mass; }
  void setMassSpaceInertiaTensor(const PxVec3& inertia);
  PxVec3 getMassSpaceInertiaTensor() const { return m_inertia; }

  PxVec3 getLinearVelocity() const;
  PxVec3 getAngularVelocity() const;
  // A velocity that is not finite is reported and ignored. With autowake a
  // sleeping body wakes up.
  void setLinearVelocity(const PxVec3& velocity, bool autowake = true);
  void setAngularVelocity(const PxVec3& velocity, bool autowake = true);
  // PhysX's defaults: no linear damping, 0.05 angular damping.
  void setLinearDamping(float damping);
  void setAngularDamping(float damping);

  // A body comes to sleep after it has moved slower than the thresholds for
  // two seconds of simulation.
  bool isSleeping() const;
  void wakeUp();
  // Stops the body and puts it to sleep.
  void putToSleep();

  // The layer's own plumbing.
  void attachToScene(PxScene& scene) override;
  void detachFromScene() override;
  void shapesChanged() override;
  btRigidBody& getBulletBody() const { return *m_body; }

 private:
  ~PxRigidDynamic() override;
  bool acceptsGeometry(PxGeometryType::Enum type) const override;
  void applyMass();
  void applySweep();
  void addBody();
  void removeBody();
  void report(const char* message) const;
  bool isKinematic() const { return (m_flags & PxRigidDynamicFlag::eKINEMATIC) != 0; }

  PxRigidDynamicFlags m_flags = 0;
  float m_mass = 1.0f;
  PxVec3 m_inertia{1.0f, 1.0f, 1.0f};
  std::unique_ptr<btCompoundShape> m_compound;
  std::unique_ptr<btCollisionShape> m_empty;
  std::unique_ptr<btRigidBody> m_body;
  btDiscreteDynamicsWorld* m_world = nullptr;
};

}  // namespace physx
