#pragma once
// A controller's move touched an obstacle of an obstacle context. The layer
// has no obstacle contexts, so this report is never made.
#include "platform/physics/controller/PxControllerHit.h"

namespace physx {

struct PxControllerObstacleHit : PxControllerHit {
  const void* userData = nullptr;
};

}  // namespace physx
