#pragma once
// A controller's move touched a shape of an actor that is not a controller.
#include <cstdint>

#include "platform/physics/controller/PxControllerHit.h"

namespace physx {

class PxRigidActor;
class PxShape;

struct PxControllerShapeHit : PxControllerHit {
  PxShape* shape = nullptr;
  PxRigidActor* actor = nullptr;
  // The triangle of a mesh; -1 when it does not apply.
  int32_t triangleIndex = -1;
};

}  // namespace physx
