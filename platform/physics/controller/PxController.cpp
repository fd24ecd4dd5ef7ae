#include "platform/physics/controller/PxController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/controller/PxControllerDesc.h"
#include "platform/physics/controller/PxControllerManager.h"
#include "platform/physics/controller/PxControllerSweep.h"
#include "platform/physics/foundation/PxFoundation.h"
#include "platform/physics/PxPhysics.h"
#include "platform/physics/actors/PxRigidDynamic.h"
#include "platform/physics/scene/PxScene.h"
#include "platform/physics/actors/PxShape.h"
#include "platform/physics/controller/PxUserControllerHitReport.h"

namespace physx {

namespace {

// Sideways sweeps of one move: enough to slide into a corner and along it.
constexpr int kMaxSlides = 4;
// Even without a slope limit, surfaces this close to upright are walls (the
// cosine of about 89.4 degrees).
constexpr float kSteepestWalkable = 0.01f;
// Of the volume's whole height: the gap a move leaves before what stops it.
constexpr float kSkinShare = 1e-4f;

bool IsUsable(float value) { return std::isfinite(value); }

// A quarter turn about z: the capsule shape's x axis onto the volume's y.
const PxQuat kXToY(0.0f, 0.0f, std::sqrt(0.5f), std::sqrt(0.5f));

}  // namespace

// What a try at a move touched.
struct PxController::STouch {
  PxControllerSweep::SHit hit;
  PxExtendedVec3 position;
  PxVec3 dir;
  float length;
};

// One try at a move, not yet applied: where it ends (its touches are in
// m_touches).
struct PxController::SPass {
  PxExtendedVec3 position;
  PxControllerFlags flags = 0;
  // A step up ended on a slope too steep to walk.
  bool steppedOntoSteep = false;
};

PxController::PxController(PxControllerManager& manager, PxPhysics& physics, PxScene& scene,
                           const PxControllerDesc& desc)
    : m_manager(manager),
      m_physics(physics),
      m_scene(&scene),
      m_material(*desc.material),
      m_position(desc.position),
      m_up(desc.upDirection.getNormalized()),
      m_slopeLimit(desc.slopeLimit),
      m_contactOffset(desc.contactOffset),
      m_stepOffset(desc.stepOffset),
      m_callback(desc.callback),
      m_userData(desc.userData) {
  // A try touches at most once going up, once per slide and once going down.
  m_touches.reserve(kMaxSlides + 2);
}

PxController::~PxController() = default;

bool PxController::createActor() {
  m_actor = m_physics.createRigidDynamic(PxTransform(toVec3(m_position), getVolumeRotation() * kXToY));
  if (m_actor == nullptr) return false;
  m_actor->setRigidDynamicFlag(PxRigidDynamicFlag::eKINEMATIC, true);
  if (!volumeChanged()) return false;
  m_scene->addActor(*m_actor);
  return true;
}

void PxController::release() {
  if (m_actor != nullptr) m_actor->release();
  m_manager.forgetController(this);
  delete this;
}

bool PxController::volumeChanged() {
  m_sweepVolume = makeSweepVolume();
  return shapeActor();
}

PxQuat PxController::getVolumeRotation() const {
  const btQuaternion q = shortestArcQuat(btVector3(0, 1, 0), btVector3(m_up.x, m_up.y, m_up.z));
  return PxQuat(q.x(), q.y(), q.z(), q.w());
}

void PxController::report(const char* message) const {
  m_physics.getFoundation().error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__, "%s", message);
}

bool PxController::isWalkable(const PxVec3& normal) const {
  const float cosine = normal.dot(m_up);
  return cosine >= m_slopeLimit && cosine > kSteepestWalkable;
}

float PxController::getSkin() const { return kSkinShare * 2.0f * (getHalfExtent() + m_contactOffset); }

PxControllerFlags PxController::move(const PxVec3& disp, float minDist, float, const PxControllerFilters& filters,
                                     const PxObstacleContext* obstacles) {
  if (!disp.isFinite() || !IsUsable(minDist) || obstacles != nullptr) {
    report("PxController::move: the displacement or distance is not finite, or obstacles were given");
    return 0;
  }
  PxSceneQueryFilterData filter(filters.mFilterData != nullptr ? *filters.mFilterData : PxFilterData(),
                                filters.mFilterFlags);
  const btCollisionObject* self = &m_actor->getBulletBody();
  PxControllerSweep sweep(m_scene->getBulletWorld(), *m_sweepVolume, getVolumeRotation(), self, filter);
  // The sweeps of both tries stay within the sideways move across, and
  // within the step up, the move and the step down (twice the step where a
  // lifted move follows the ground) along the up direction.
  const float upPart = disp.dot(m_up);
  const float across = (disp - m_up * upPart).magnitude() + getSkin();
  const float along = 3.0f * m_stepOffset + std::fabs(upPart) + getSkin();
  sweep.setReach(PxVec3(across + std::fabs(m_up.x) * along, across + std::fabs(m_up.y) * along,
                        across + std::fabs(m_up.z) * along));
  SPass pass = moveOnce(sweep, disp, minDist, true);
  if (pass.steppedOntoSteep) pass = moveOnce(sweep, disp, minDist, false);

  m_position = pass.position;
  m_flags = pass.flags;
  placeActor(false);
  if (m_callback == nullptr) return m_flags;
  // A report may move this controller again, which refills m_touches.
  std::vector<STouch> touches = std::move(m_touches);
  for (const STouch& touch : touches) {
    PxRigidActor* actor = &touch.hit.shape->getActor();
    PxController* other = m_manager.controllerOf(actor);
    PxControllersHit controllersHit;
    PxControllerShapeHit shapeHit;
    PxControllerHit& hit = other != nullptr ? static_cast<PxControllerHit&>(controllersHit) : shapeHit;
    hit.controller = this;
    hit.worldPos = touch.position;
    hit.worldNormal = touch.hit.normal;
    hit.dir = touch.dir;
    hit.length = touch.length;
    if (other != nullptr) {
      controllersHit.other = other;
      m_callback->onControllerHit(controllersHit);
    } else {
      shapeHit.shape = touch.hit.shape;
      shapeHit.actor = actor;
      shapeHit.triangleIndex = touch.hit.face;
      m_callback->onShapeHit(shapeHit);
    }
  }
  touches.clear();
  m_touches = std::move(touches);
  return m_flags;
}

PxController::SPass PxController::moveOnce(const PxControllerSweep& sweep, const PxVec3& disp, float minDist,
                                           bool mayStep) {
  SPass pass;
  m_touches.clear();
  pass.position = m_position;
  const float skin = getSkin();
  const float upPart = disp.dot(m_up);
  const PxVec3 side = disp - m_up * upPart;
  const bool sideways = side.magnitude() > std::max(minDist, skin);
  const float stepUp = mayStep && sideways ? m_stepOffset : 0.0f;
  // Moves along `dir` by up to `length`, stopping short of a touch.
  auto advance = [&](const PxVec3& dir, float length, PxControllerSweep::SHit& hit) {
    const bool touched = sweep.cast(pass.position, dir, length, hit);
    const float travelled = touched ? std::max(0.0f, hit.distance - skin) : length;
    pass.position = pass.position + dir * travelled;
    if (touched) m_touches.push_back({hit, pass.position, dir, length});
    return touched ? travelled : -1.0f;
  };

  // Up: the step's lift and any upward part of the move.
  float lifted = 0.0f;
  const float upDistance = stepUp + std::max(upPart, 0.0f);
  if (upDistance > 0.0f) {
    PxControllerSweep::SHit hit;
    const float travelled = advance(m_up, upDistance, hit);
    if (travelled >= 0.0f && upPart > 0.0f) pass.flags |= PxControllerFlag::eCOLLISION_UP;
    lifted = std::min(travelled >= 0.0f ? travelled : upDistance, stepUp);
  }

  // Sideways, sliding along what stops it; walls (and slopes too steep to
  // walk) deflect it within the horizontal plane, so they are never climbed.
  PxVec3 remaining = side;
  for (int slide = 0; slide < kMaxSlides && sideways; ++slide) {
    const float length = remaining.magnitude();
    if (length <= std::max(minDist, skin)) break;
    const PxVec3 dir = remaining * (1.0f / length);
    PxControllerSweep::SHit hit;
    const float travelled = advance(dir, length, hit);
    if (travelled < 0.0f) break;
    PxVec3 plane = hit.normal;
    if (!isWalkable(hit.normal)) {
      pass.flags |= PxControllerFlag::eCOLLISION_SIDES;
      plane = (plane - m_up * plane.dot(m_up)).getNormalized();
      if (plane.magnitudeSquared() == 0.0f) break;
    }
    PxVec3 left = dir * (length - travelled);
    left = left - plane * left.dot(plane);
    if (left.dot(side) <= 0.0f) break;  // never back against the move
    remaining = left;
  }

  // Down: the lift back, any downward part, and on the ground a step more.
  const float downDistance = lifted + std::max(-upPart, 0.0f);
  const bool follow = (m_flags & PxControllerFlag::eCOLLISION_DOWN) != 0 && upPart <= 0.0f && sideways;
  const float reach = downDistance + (follow ? m_stepOffset : 0.0f);
  if (reach > 0.0f) {
    PxControllerSweep::SHit hit;
    const PxExtendedVec3 before = pass.position;
    const bool touched = sweep.cast(before, -m_up, reach, hit);
    const float travelled = touched ? std::max(0.0f, hit.distance - skin) : reach;
    // Following the ground down, the edge of a step counts as ground until
    // the step below takes over.
    if (touched && (travelled <= downDistance || follow)) {
      pass.position = before - m_up * travelled;
      pass.flags |= PxControllerFlag::eCOLLISION_DOWN;
      m_touches.push_back({hit, pass.position, -m_up, reach});
      const float rise = (pass.position - m_position).dot(m_up);
      pass.steppedOntoSteep = lifted > 0.0f && !isWalkable(hit.normal) && rise > skin;
    } else {
      pass.position = before - m_up * downDistance;
    }
  }
  return pass;
}

bool PxController::setPosition(const PxExtendedVec3& position) {
  if (!position.isFinite()) {
    report("PxController::setPosition: the position is not finite");
    return false;
  }
  m_position = position;
  placeActor(true);
  return true;
}

bool PxController::setFootPosition(const PxExtendedVec3& position) {
  return setPosition(position + m_up * (getHalfExtent() + m_contactOffset));
}

PxExtendedVec3 PxController::getFootPosition() const { return m_position - m_up * (getHalfExtent() + m_contactOffset); }

void PxController::setStepOffset(float offset) {
  if (!IsUsable(offset) || offset < 0.0f) {
    report("PxController::setStepOffset: the offset is not a length");
    return;
  }
  m_stepOffset = offset;
}

void PxController::setContactOffset(float offset) {
  if (!IsUsable(offset) || !(offset > 0.0f)) {
    report("PxController::setContactOffset: the offset is not above 0");
    return;
  }
  m_contactOffset = offset;
  m_sweepVolume = makeSweepVolume();
}

void PxController::setSlopeLimit(float slopeLimit) {
  if (!IsUsable(slopeLimit) || slopeLimit < 0.0f || slopeLimit > 1.0f) {
    report("PxController::setSlopeLimit: the limit is not a cosine in [0, 1]");
    return;
  }
  m_slopeLimit = slopeLimit;
}

void PxController::setUpDirection(const PxVec3& up) {
  if (!up.isFinite() || up.magnitudeSquared() == 0.0f) {
    report("PxController::setUpDirection: the direction is zero or not finite");
    return;
  }
  m_up = up.getNormalized();
  placeActor(true);
}

void PxController::placeActor(bool teleport) {
  const PxTransform pose(toVec3(m_position), getVolumeRotation() * kXToY);
  if (teleport) {
    m_actor->setGlobalPose(pose);
  } else {
    m_actor->setKinematicTarget(pose);
  }
}

}  // namespace physx
