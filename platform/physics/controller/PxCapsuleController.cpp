/*
 * Keeps a capsule's sizes and builds two shapes from them: the sweep volume that moves are tested
 * with, and the actor's shape that the scene sees. A resize checks its value, stores it, then has
 * volumeChanged rebuild both through makeSweepVolume and shapeActor.
 */
#include "platform/physics/controller/PxCapsuleController.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/physics/controller/PxCapsuleControllerDesc.h"
#include "platform/physics/geometry/PxCapsuleGeometry.h"
#include "platform/physics/actors/PxRigidDynamic.h"
#include "platform/physics/actors/PxShape.h"

namespace physx {

PxCapsuleController::PxCapsuleController(PxControllerManager& manager, PxPhysics& physics, PxScene& scene,
                                         const PxCapsuleControllerDesc& desc)
    : PxController(manager, physics, scene, desc),
      m_radius(desc.radius),
      m_height(desc.height),
      m_scaleCoeff(desc.scaleCoeff) {}

bool PxCapsuleController::setRadius(float radius) {
  if (!std::isfinite(radius) || !(radius > 0.0f)) {
    report("PxCapsuleController::setRadius: the radius is not above 0");
    return false;
  }
  // Stored before the rebuild, since both builders read the member.
  m_radius = radius;
  return volumeChanged();
}

bool PxCapsuleController::setHeight(float height) {
  // A height of 0 passes and leaves a sphere.
  if (!std::isfinite(height) || height < 0.0f) {
    report("PxCapsuleController::setHeight: the height is negative or not finite");
    return false;
  }
  m_height = height;
  return volumeChanged();
}

bool PxCapsuleController::setClimbingMode(PxCapsuleClimbingMode::Enum mode) {
  if (mode == PxCapsuleClimbingMode::eEASY) return true;
  report("PxCapsuleController::setClimbingMode: only the easy mode is supported");
  return false;
}

std::unique_ptr<btConvexShape> PxCapsuleController::makeSweepVolume() const {
  // Growing the radius alone also lengthens the ends: radius 0.5, height 1 and offset 0.1 give 0.6
  // and a whole height of 2.2.
  return std::make_unique<btCapsuleShape>(m_radius + getContactOffset(), m_height);
}

// Leaves the contact offset out and takes half the height, unlike Bullet's capsule: height 1 at
// scale 0.8 gives 0.4.
bool PxCapsuleController::shapeActor() {
  PxRigidDynamic& actor = *getActor();
  PxShape* old = nullptr;
  if (actor.getShapes(&old, 1) == 1) old->release();
  // The shape's material is the controller's; its filter words stay zero.
  return actor.createShape(PxCapsuleGeometry(m_radius * m_scaleCoeff, 0.5f * m_height * m_scaleCoeff), getMaterial()) !=
         nullptr;
}

}  // namespace physx
