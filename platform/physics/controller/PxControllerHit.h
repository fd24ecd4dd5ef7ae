#pragma once
// What every report of a controller's move touching something carries: the
// controller, where the touch was and with which normal, and the move's
// direction and length.
#include "platform/physics/math/PxExtendedVec3.h"
#include "platform/physics/math/PxVec3.h"

namespace physx {

class PxController;

struct PxControllerHit {
  PxController* controller = nullptr;
  PxExtendedVec3 worldPos;
  // Faces the controller.
  PxVec3 worldNormal;
  // The unit direction of the pass that touched, and its requested length.
  PxVec3 dir;
  float length = 0.0f;
};

}  // namespace physx
