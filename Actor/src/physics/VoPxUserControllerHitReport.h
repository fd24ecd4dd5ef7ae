#pragma once
// The hit report every capsule controller of players and monsters is made
// with. What a move touches changes nothing in the game: the notices are
// taken and dropped.
#include "platform/physics/controller/PxUserControllerHitReport.h"

class VoPxUserControllerHitReport : public physx::PxUserControllerHitReport {
 public:
  void onShapeHit(const physx::PxControllerShapeHit& hit) override;
  void onControllerHit(const physx::PxControllersHit& hit) override;
  void onObstacleHit(const physx::PxControllerObstacleHit& hit) override;
};
