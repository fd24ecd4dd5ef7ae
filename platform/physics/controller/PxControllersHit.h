#pragma once
// A controller's move touched another controller.
#include "platform/physics/controller/PxControllerHit.h"

namespace physx {

struct PxControllersHit : PxControllerHit {
  PxController* other = nullptr;
};

}  // namespace physx
