#pragma once
// Told, during a controller's move, of each shape and controller that
// stopped or deflected it (once per touch, nearest first within a pass).
#include "platform/physics/controller/PxControllerObstacleHit.h"
#include "platform/physics/controller/PxControllerShapeHit.h"
#include "platform/physics/controller/PxControllersHit.h"

namespace physx {

class PxUserControllerHitReport {
 public:
  virtual void onShapeHit(const PxControllerShapeHit& hit) = 0;
  virtual void onControllerHit(const PxControllersHit& hit) = 0;
  virtual void onObstacleHit(const PxControllerObstacleHit& hit) = 0;

 protected:
  virtual ~PxUserControllerHitReport() = default;
};

}  // namespace physx
