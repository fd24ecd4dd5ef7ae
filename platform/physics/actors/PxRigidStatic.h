#pragma once
// An actor that never moves by simulation: the map's collision.
#include "platform/physics/actors/PxRigidActor.h"

namespace physx {

class PxRigidStatic final : public PxRigidActor {
 public:
  PxRigidStatic(PxPhysics& physics, const PxTransform& pose);

  PxActorType::Enum getType() const override { return PxActorType::eRIGID_STATIC; }

 private:
  ~PxRigidStatic() override = default;
};

}  // namespace physx
