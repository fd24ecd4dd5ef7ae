/*
 * Empty bodies satisfy the controller's callback interface, so touching shapes, controllers or
 * obstacles has no effect.
 */
#include "Actor/src/physics/VoPxUserControllerHitReport.h"

void VoPxUserControllerHitReport::onShapeHit(const physx::PxControllerShapeHit&) {}

void VoPxUserControllerHitReport::onControllerHit(const physx::PxControllersHit&) {}

void VoPxUserControllerHitReport::onObstacleHit(const physx::PxControllerObstacleHit&) {}
