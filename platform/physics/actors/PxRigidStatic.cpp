/*
 * Passes its arguments to PxRigidActor and adds no state of its own.
 */
#include "platform/physics/actors/PxRigidStatic.h"

namespace physx {

PxRigidStatic::PxRigidStatic(PxPhysics& physics, const PxTransform& pose) : PxRigidActor(physics, pose) {}

}  // namespace physx
