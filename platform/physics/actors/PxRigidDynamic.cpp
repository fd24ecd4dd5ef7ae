/*
 * Keeps one Bullet rigid body in step with the actor's own settings. Setters check their input and
 * store it, and applyMass and applySweep then derive Bullet's values again from the flags, mass,
 * inertia, shapes and scene. addBody and removeBody are the gates to the dynamics world and do
 * nothing when there is nothing to do. A change of kind or of shapes takes the body out first and
 * adds it again last, because Bullet fixes its filter group and bounds on entry.
 */
#include "platform/physics/actors/PxRigidDynamic.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/foundation/PxFoundation.h"
#include "platform/physics/scene/PxMaterial.h"
#include "platform/physics/PxPhysics.h"
#include "platform/physics/scene/PxScene.h"
#include "platform/physics/actors/PxShape.h"

namespace physx {

namespace {

// PhysX's default damping.
constexpr float kAngularDamping = 0.05f;
// Bullet's sleep thresholds are speeds of a metre-sized world; in map units
// (64 to the metre) the linear one scales, the angular one does not.
constexpr float kLinearSleepThreshold = 0.8f * 64.0f;
constexpr float kAngularSleepThreshold = 1.0f;

btTransform ToBullet(const PxTransform& pose) {
  return btTransform(btQuaternion(pose.q.x, pose.q.y, pose.q.z, pose.q.w), btVector3(pose.p.x, pose.p.y, pose.p.z));
}

btVector3 ToBullet(const PxVec3& v) { return btVector3(v.x, v.y, v.z); }

PxVec3 FromBullet(const btVector3& v) { return PxVec3(v.x(), v.y(), v.z()); }

// NaN and infinity fail as well as zero and negatives, so no such number reaches Bullet's mass or
// inertia.
bool IsPositive(float value) { return std::isfinite(value) && value > 0.0f; }

// The radius of the largest sphere about the shape's centre that it holds.
float InnerRadius(const PxShape& shape) {
  // Each getter answers only for its own kind, so at most one of the three matches. A box with
  // half extents 10, 4 and 6 gives 4; a kind not listed gives 0, which turns the sweep off.
  PxSphereGeometry sphere;
  PxCapsuleGeometry capsule;
  PxBoxGeometry box;
  if (shape.getSphereGeometry(sphere)) return sphere.radius;
  if (shape.getCapsuleGeometry(capsule)) return capsule.radius;
  if (shape.getBoxGeometry(box)) return std::min(box.halfExtents.x, std::min(box.halfExtents.y, box.halfExtents.z));
  return 0.0f;
}

// Of the inner radius: motion beyond it in one step is swept, with a sphere
// of this part of it.
constexpr float kSweptSphereShare = 0.5f;

}  // namespace

PxRigidDynamic::PxRigidDynamic(PxPhysics& physics, const PxTransform& pose)
    : PxRigidActor(physics, pose), m_empty(std::make_unique<btEmptyShape>()) {
  // The motion state is null, so Bullet takes the start pose from the info and keeps the current
  // pose in the body itself, where getGlobalPose reads it. The empty shape fills in until
  // shapesChanged sets a real one.
  btRigidBody::btRigidBodyConstructionInfo info(m_mass, nullptr, m_empty.get(), ToBullet(m_inertia));
  info.m_startWorldTransform = ToBullet(pose);
  info.m_angularDamping = kAngularDamping;
  info.m_linearSleepingThreshold = kLinearSleepThreshold;
  info.m_angularSleepingThreshold = kAngularSleepThreshold;
  m_body = std::make_unique<btRigidBody>(info);
  m_body->setUserIndex(PxShape::kBulletObjectTag);
}

// The world holds a plain pointer to the body and the body one to the compound, so each holder
// lets go before what it points to is freed.
PxRigidDynamic::~PxRigidDynamic() {
  removeBody();
  m_body.reset();
  m_compound.reset();
}

// InnerRadius handles the same three kinds. A kind allowed here without a case there would bring
// the whole body's sweep radius down to 0.
bool PxRigidDynamic::acceptsGeometry(PxGeometryType::Enum type) const {
  return type == PxGeometryType::eSPHERE || type == PxGeometryType::eCAPSULE || type == PxGeometryType::eBOX;
}

PxTransform PxRigidDynamic::getGlobalPose() const {
  const btTransform& t = m_body->getWorldTransform();
  const btQuaternion q = t.getRotation();
  return PxTransform(FromBullet(t.getOrigin()), PxQuat(q.x(), q.y(), q.z(), q.w()));
}

void PxRigidDynamic::setGlobalPose(const PxTransform& pose) {
  if (!pose.isFinite()) {
    report("PxRigidDynamic::setGlobalPose: the pose is not finite");
    return;
  }
  setStoredPose(pose);
  m_body->setWorldTransform(ToBullet(pose));
  // Bullet derives a kinematic body's velocity from the gap between these two poses. Making them
  // equal turns this into a jump without speed, unlike setKinematicTarget, which leaves the gap.
  m_body->setInterpolationWorldTransform(m_body->getWorldTransform());
  // Refreshes the bounds at once, so that a query made before the next step finds the body at its
  // new place.
  if (m_body->isInWorld()) m_world->updateSingleAabb(m_body.get());
  m_body->activate(true);
}

void PxRigidDynamic::setRigidDynamicFlag(PxRigidDynamicFlag::Enum flag, bool value) {
  const PxRigidDynamicFlags flags = value ? (m_flags | flag) : (m_flags & ~static_cast<PxRigidDynamicFlags>(flag));
  // Setting a flag to the value it already has returns here, so the velocity and sleep state
  // survive.
  if (flags == m_flags) return;
  // Out of the world and back, under the filter group of its kind.
  removeBody();
  // Stored before the calls below, since applyMass, applySweep and addBody all ask isKinematic().
  m_flags = flags;
  int collision = m_body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  m_body->setCollisionFlags(isKinematic() ? collision | btCollisionObject::CF_KINEMATIC_OBJECT : collision);
  m_body->setLinearVelocity(btVector3(0, 0, 0));
  m_body->setAngularVelocity(btVector3(0, 0, 0));
  // Forced because Bullet's plain setter refuses to leave DISABLE_DEACTIVATION, which would keep a
  // former kinematic body from ever sleeping.
  m_body->forceActivationState(isKinematic() ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  // Must come before addBody: Bullet hands the world's gravity to a body on entry, and only if it
  // is neither static nor kinematic by then. A body of mass 5 goes to 0 when made kinematic and
  // back to 5 afterwards.
  applyMass();
  applySweep();
  addBody();
}

void PxRigidDynamic::setKinematicTarget(const PxTransform& pose) {
  if (!isKinematic() || !pose.isFinite()) {
    report("PxRigidDynamic::setKinematicTarget: the body is not kinematic or the pose is not finite");
    return;
  }
  setStoredPose(pose);
  // The pose before stays as the interpolation pose, from which Bullet takes
  // the body's velocity on the next step.
  m_body->setWorldTransform(ToBullet(pose));
  if (m_body->isInWorld()) m_world->updateSingleAabb(m_body.get());
}

void PxRigidDynamic::setMass(float mass) {
  if (!IsPositive(mass)) {
    report("PxRigidDynamic::setMass: the mass is not a positive number");
    return;
  }
  // On a kinematic body the value is only remembered; applyMass goes on giving Bullet zero until
  // the flag is cleared.
  m_mass = mass;
  applyMass();
}

void PxRigidDynamic::setMassSpaceInertiaTensor(const PxVec3& inertia) {
  if (!IsPositive(inertia.x) || !IsPositive(inertia.y) || !IsPositive(inertia.z)) {
    report("PxRigidDynamic::setMassSpaceInertiaTensor: the inertia is not positive on every axis");
    return;
  }
  m_inertia = inertia;
  applyMass();
}

PxVec3 PxRigidDynamic::getLinearVelocity() const { return FromBullet(m_body->getLinearVelocity()); }

PxVec3 PxRigidDynamic::getAngularVelocity() const { return FromBullet(m_body->getAngularVelocity()); }

void PxRigidDynamic::setLinearVelocity(const PxVec3& velocity, bool autowake) {
  if (!velocity.isFinite()) {
    report("PxRigidDynamic::setLinearVelocity: the velocity is not finite");
    return;
  }
  m_body->setLinearVelocity(ToBullet(velocity));
  if (autowake) m_body->activate(true);
}

void PxRigidDynamic::setAngularVelocity(const PxVec3& velocity, bool autowake) {
  if (!velocity.isFinite()) {
    report("PxRigidDynamic::setAngularVelocity: the velocity is not finite");
    return;
  }
  m_body->setAngularVelocity(ToBullet(velocity));
  if (autowake) m_body->activate(true);
}

// Bullet sets both dampings in one call, so the other one is read back and passed through
// unchanged. Negative or non-finite values are dropped without a report, and Bullet limits the
// rest to 1.
void PxRigidDynamic::setLinearDamping(float damping) {
  if (std::isfinite(damping) && damping >= 0.0f) m_body->setDamping(damping, m_body->getAngularDamping());
}

void PxRigidDynamic::setAngularDamping(float damping) {
  if (std::isfinite(damping) && damping >= 0.0f) m_body->setDamping(m_body->getLinearDamping(), damping);
}

// A body that is slow enough but still waiting for the rest of its island to settle counts as
// awake.
bool PxRigidDynamic::isSleeping() const { return m_body->getActivationState() == ISLAND_SLEEPING; }

void PxRigidDynamic::wakeUp() { m_body->activate(true); }

void PxRigidDynamic::putToSleep() {
  if (isKinematic()) return;  // it would stop being moved
  m_body->setLinearVelocity(btVector3(0, 0, 0));
  m_body->setAngularVelocity(btVector3(0, 0, 0));
  m_body->setActivationState(ISLAND_SLEEPING);
}

// The base call comes first because applySweep looks up the scene's flags through getScene(), and
// m_world must be set before addBody, which returns early without it.
void PxRigidDynamic::attachToScene(PxScene& scene) {
  PxRigidActor::attachToScene(scene);
  m_world = &scene.getBulletDynamicsWorld();
  applySweep();
  addBody();
}

void PxRigidDynamic::detachFromScene() {
  // Needs m_world, so it runs before the pointer is cleared.
  removeBody();
  m_world = nullptr;
  PxRigidActor::detachFromScene();
}

// Rebuilds what the body collides with after its shapes, their poses or their simulation flags
// change. Mass and inertia stay as they were set, so a caller who wants them to follow the shapes
// must update them separately. A body that goes back into the world is awake afterwards.
void PxRigidDynamic::shapesChanged() {
  const bool wasInWorld = m_body->isInWorld();
  removeBody();
  // The old compound stays alive until the body points at its replacement; freeing it here would
  // leave the body with a dangling shape.
  std::unique_ptr<btCompoundShape> previous = std::move(m_compound);
  const uint32_t count = getNbShapes();
  PxShape* first = count > 0 ? shapeAt(0) : nullptr;
  if (count == 0) {
    m_body->setCollisionShape(m_empty.get());
  } else if (count == 1 && first->getLocalPose().p == PxVec3() && first->getLocalPose().q.isIdentity()) {
    // One shape at the origin needs no compound around it.
    m_body->setCollisionShape(first->getBulletShape());
  } else {
    m_compound = std::make_unique<btCompoundShape>(true, static_cast<int>(count));
    // Children go in by shape index, and PxShape::fromBullet depends on that: child 2 of a hit is
    // read as the actor's shape 2.
    for (uint32_t i = 0; i < count; ++i) {
      m_compound->addChildShape(ToBullet(shapeAt(i)->getLocalPose()), shapeAt(i)->getBulletShape());
    }
    m_body->setCollisionShape(m_compound.get());
  }
  previous.reset();
  // Queries get from the Bullet object back to the actor through this pointer; it is null while
  // the body has no shapes.
  m_body->setUserPointer(first);
  // Contact response belongs to the whole Bullet body, so one simulation shape is enough to make
  // all of it respond.
  bool responds = false;
  for (uint32_t i = 0; i < count; ++i) responds = responds || (shapeAt(i)->getFlags() & PxShapeFlag::eSIMULATION_SHAPE);
  int flags = m_body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
  m_body->setCollisionFlags(responds ? flags : flags | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (first != nullptr) {
    m_body->setFriction(first->getMaterial().getDynamicFriction());
    m_body->setRestitution(first->getMaterial().getRestitution());
  }
  applySweep();
  if (wasInWorld || m_world != nullptr) addBody();
}

// A mass of zero becomes an inverse mass of zero, so no force or contact can move the body.
// updateInertiaTensor then brings the world-space inertia into line with the new values and the
// current rotation.
void PxRigidDynamic::applyMass() {
  if (isKinematic()) {
    m_body->setMassProps(0.0f, btVector3(0, 0, 0));
    m_body->updateInertiaTensor();
    return;
  }
  m_body->setMassProps(m_mass, ToBullet(m_inertia));
  m_body->updateInertiaTensor();
}

// The smallest inner radius decides. A sphere of radius 16 beside a box with half extents 8, 8 and
// 24 gives 8: motion beyond 8 in a step is swept with a sphere of radius 4. A threshold of 0
// switches Bullet's sweep off, as for kinematic bodies or outside a scene.
void PxRigidDynamic::applySweep() {
  PxScene* scene = getScene();
  float radius = 0.0f;
  for (uint32_t i = 0; i < getNbShapes(); ++i) {
    const float inner = InnerRadius(*shapeAt(i));
    radius = i == 0 ? inner : std::min(radius, inner);
  }
  const bool swept =
      scene != nullptr && (scene->getFlags() & PxSceneFlag::eENABLE_SWEPT_INTEGRATION) != 0 && !isKinematic();
  m_body->setCcdMotionThreshold(swept ? radius : 0.0f);
  m_body->setCcdSweptSphereRadius(swept ? radius * kSweptSphereShare : 0.0f);
}

void PxRigidDynamic::addBody() {
  // A body without shapes stays out of Bullet's world until it has one.
  if (m_world == nullptr || m_body->isInWorld() || getNbShapes() == 0) return;
  // AllFilter has every bit set, so the exclusive or clears just the two named. Bullet pairs
  // objects only when both masks agree, so this mask is enough even though a static shape's mask
  // lets kinematic bodies in.
  if (isKinematic()) {
    // Kinematic and static objects have nothing to say to each other.
    m_world->addRigidBody(
        m_body.get(), btBroadphaseProxy::KinematicFilter,
        btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
  } else {
    m_world->addRigidBody(m_body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
  m_body->activate(true);
}

// Does nothing for a body that is not in the world, so callers need not check first.
void PxRigidDynamic::removeBody() {
  if (m_world != nullptr && m_body->isInWorld()) m_world->removeRigidBody(m_body.get());
}

void PxRigidDynamic::report(const char* message) const {
  // __LINE__ is the same for every caller, so the message has to name the method that failed.
  getPhysics().getFoundation().error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__, "%s", message);
}

}  // namespace physx
