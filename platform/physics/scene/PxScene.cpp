/*
 * Steps one Bullet world and turns Bullet's callback-driven queries into single answers. Both
 * public ray casts go through the private raycast, which cuts the ray to the world's bounds, lets
 * CRayCallback pick a hit and converts its fraction back to a distance from the caller's origin.
 * Overlap tests place a temporary probe and let COverlapCallback keep the first accepted shape.
 * simulate and fetchResults must alternate, since m_stepPending blocks a second step until the
 * first is fetched. Contact friction and restitution come from two process-wide functions that
 * find the materials through the collision objects.
 */
#include "platform/physics/scene/PxScene.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/foundation/PxFoundation.h"
#include "platform/physics/scene/PxMaterial.h"
#include "platform/physics/PxPhysics.h"
#include "platform/physics/actors/PxRigidActor.h"
#include "platform/physics/actors/PxShape.h"
#include "platform/physics/geometry/PxSphereGeometry.h"

namespace physx {

namespace {

// Bullet's own rules for objects that are not this layer's.
btScalar BulletFriction(const btCollisionObject* a, const btCollisionObject* b) {
  // The product is held within -10 and 10, so frictions of 4 and 5 give 10 rather than 20.
  const btScalar friction = a->getFriction() * b->getFriction();
  const btScalar limit = 10.0f;
  return friction < -limit ? -limit : (friction > limit ? limit : friction);
}

// Bullet uses one sliding friction per contact, and the dynamic value fills it. Both objects need
// a material; when either has none, the pair falls back to Bullet's product.
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
  const PxMaterial* ma = PxShape::materialOf(a);
  const PxMaterial* mb = PxShape::materialOf(b);
  if (ma == nullptr || mb == nullptr) return BulletFriction(a, b);
  return PxCombineValues(ma->getDynamicFriction(), ma->getFrictionCombineMode(), mb->getDynamicFriction(),
                         mb->getFrictionCombineMode());
}

btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  const PxMaterial* ma = PxShape::materialOf(a);
  const PxMaterial* mb = PxShape::materialOf(b);
  if (ma == nullptr || mb == nullptr) return a->getRestitution() * b->getRestitution();
  return PxCombineValues(ma->getRestitution(), ma->getRestitutionCombineMode(), mb->getRestitution(),
                         mb->getRestitutionCombineMode());
}

// Overlaps shallower than this (map units) count as touching only.
constexpr btScalar kOverlapDepth = 0.01f;

// Stops at the first overlapping shape the filter lets through.
class COverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  // The filter is kept by reference, so it must outlive the callback. Here both last for one
  // query.
  COverlapCallback(const btCollisionObject* probe, const PxSceneQueryFilterData& filter)
      : m_probe(probe), m_filter(filter) {}

  // Once a shape is found, further objects are refused before any narrow-phase work is done on
  // them. The probe is compared by address so that it cannot report itself.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (m_hit != nullptr) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != m_probe && PxShape::mayPassQuery(object, m_filter);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                           const btCollisionObjectWrapper* b, int, int indexB) override {
    // Shapes that only touch do not overlap.
    if (!(point.getDistance() < -kOverlapDepth)) return 0;
    // Bullet may hand over the pair in either order. The object and its child or triangle index
    // must come from the same side, or the filter would look at the wrong shape.
    const bool probeFirst = a->getCollisionObject() == m_probe;
    const btCollisionObject* object = probeFirst ? b->getCollisionObject() : a->getCollisionObject();
    PxShape* shape = PxShape::queryHit(object, probeFirst ? indexB : indexA, m_filter, nullptr);
    // One pair can yield several contact points, so later ones must not replace the first hit. A
    // shape the filter turns down leaves m_hit null and the search goes on.
    if (m_hit == nullptr && shape != nullptr) m_hit = shape;
    return 0;
  }

  PxShape* m_hit = nullptr;

 private:
  const btCollisionObject* m_probe;
  const PxSceneQueryFilterData& m_filter;
};

// Rays are cut to the world's bounds grown by this much, so that a ray of
// unlimited length stays finite in Bullet's float arithmetic.
constexpr double kBoundsPadding = 1.0;

// Takes the nearest (or the first) hit that the shape filter lets through;
// back faces count only on double-sided meshes, and the normal is turned to
// face the ray's origin.
class CRayCallback : public btCollisionWorld::RayResultCallback {
 public:
  CRayCallback(const PxSceneQueryFilterData& filter, const btVector3& direction, bool anyHit)
      : m_filter(filter), m_direction(direction), m_anyHit(anyHit) {
    // By default Bullet flips a triangle's normal towards the ray, which would hide back faces
    // from the sign test in addSingleResult.
    m_flags = btTriangleRaycastCallback::kF_KeepUnflippedNormal;
  }

  // A moving body with several shapes is let through when any may pass;
  // the hit's own shape is checked in addSingleResult.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return PxShape::mayPassQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_filter);
  }

  // The returned fraction tells Bullet how far along the ray a hit is still of interest. Rejected
  // hits return the current limit unchanged, so a shape behind them can still be found.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_collisionObject;
    int face = -1;
    const int index = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    PxShape* shape = PxShape::queryHit(object, index, m_filter, &face);
    if (shape == nullptr) return m_closestHitFraction;
    // The basis only rotates the normal. The facing test needs it in world space, because
    // m_direction is in world space.
    btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                          : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A positive dot product means the surface faces away from the origin: a ray along (0, 0, -1)
    // meeting a normal of (0, 0, -1) gives 1. Single-sided shapes let such a ray through;
    // double-sided ones report the normal reversed.
    if (normal.dot(m_direction) > 0) {
      if (!shape->isDoubleSided()) return m_closestHitFraction;
      normal = -normal;
    }
    m_collisionObject = object;
    m_shape = shape;
    m_closestHitFraction = result.m_hitFraction;
    // Kept apart from m_closestHitFraction, which is set to 0 below in any-hit mode. Reading that
    // one later would place the hit at the start of the ray.
    m_fraction = result.m_hitFraction;
    // A near-zero normal is passed on as it is, since normalising it would divide by almost
    // nothing.
    m_normal = normal.fuzzyZero() ? normal : normal.normalized();
    m_face = face;
    if (m_anyHit) m_closestHitFraction = 0;  // a fraction of 0 ends Bullet's walk
    return m_closestHitFraction;
  }

  btScalar m_fraction = 1;
  PxShape* m_shape = nullptr;
  btVector3 m_normal{0, 0, 0};
  int m_face = -1;

 private:
  const PxSceneQueryFilterData& m_filter;
  btVector3 m_direction;
  bool m_anyHit;
};

}  // namespace

// The world borrows raw pointers to the other four Bullet objects, so they are made first. Members
// are initialised in the order the class declares them, so that order must keep m_world last of
// the five.
PxScene::PxScene(PxPhysics& physics, const PxSceneDesc& desc)
    : m_physics(physics),
      m_gravity(desc.gravity),
      m_flags(desc.flags),
      m_configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_configuration.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_world(std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                        m_configuration.get())) {
  m_world->setGravity(btVector3(m_gravity.x, m_gravity.y, m_gravity.z));
  // Process-wide in Bullet; every scene installs the same pair.
  gCalculateCombinedFrictionCallback = &CombineFriction;
  gCalculateCombinedRestitutionCallback = &CombineRestitution;
}

PxScene::~PxScene() {
  // Bullet objects go in the reverse order of their making; every collision
  // object has left the world with its actor before this.
  m_world.reset();
  m_solver.reset();
  m_broadphase.reset();
  m_dispatcher.reset();
  m_configuration.reset();
}

// An actor that is in any scene, this one included, is refused, so the list holds no duplicates
// through this path.
void PxScene::addActor(PxRigidActor& actor) {
  if (actor.getScene() != nullptr) {
    m_physics.getFoundation().error(PxErrorCode::eINVALID_OPERATION, __FILE__, __LINE__,
                                    "PxScene::addActor: the actor is already in a scene");
    return;
  }
  m_actors.push_back(&actor);
  actor.attachToScene(*this);
}

// The actor leaves the list before it is detached. Erasing keeps the order of the others, and so
// the order getActors gives.
void PxScene::removeActor(PxRigidActor& actor) {
  auto it = std::find(m_actors.begin(), m_actors.end(), &actor);
  if (it == m_actors.end()) {
    m_physics.getFoundation().error(PxErrorCode::eINVALID_OPERATION, __FILE__, __LINE__,
                                    "PxScene::removeActor: the actor is not in this scene");
    return;
  }
  m_actors.erase(it);
  actor.detachFromScene();
}

// Copies actors in list order and returns how many were written, not how many exist: with 5 actors
// and a size of 2 it returns 2. A null buffer gives 0.
uint32_t PxScene::getActors(PxRigidActor** buffer, uint32_t size) const {
  if (buffer == nullptr) return 0;
  uint32_t written = 0;
  for (; written < size && written < m_actors.size(); ++written) buffer[written] = m_actors[written];
  return written;
}

void PxScene::setGravity(const PxVec3& gravity) {
  if (!gravity.isFinite()) {
    m_physics.getFoundation().error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                                    "PxScene::setGravity: the gravity is not finite");
    return;
  }
  // The scene keeps its own copy for getGravity; both must change together.
  m_gravity = gravity;
  m_world->setGravity(btVector3(gravity.x, gravity.y, gravity.z));
}

void PxScene::simulate(float elapsedTime) {
  // Written as a negated comparison so that NaN is refused too; infinity passes it and is caught
  // by isfinite.
  if (!(elapsedTime > 0.0f) || !std::isfinite(elapsedTime)) {
    m_physics.getFoundation().error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                                    "PxScene::simulate: the step %g is not a positive time", elapsedTime);
    return;
  }
  if (m_stepPending) {
    m_physics.getFoundation().error(PxErrorCode::eINVALID_OPERATION, __FILE__, __LINE__,
                                    "PxScene::simulate: the previous step has not been fetched");
    return;
  }
  // No sub-steps: the game's fixed step is the step.
  m_world->stepSimulation(elapsedTime, 0);
  // Reached only by steps that ran, so refused calls change neither the count nor the summed time.
  ++m_timestamp;
  m_simulationTime += elapsedTime;
  m_stepPending = true;
}

// The blocking argument has no effect, because the step has already finished inside simulate. A
// second call without a new step returns false.
bool PxScene::fetchResults(bool) {
  if (!m_stepPending) return false;
  m_stepPending = false;
  return true;
}

bool PxScene::checkResults(bool) const { return m_stepPending; }

bool PxScene::raycastSingle(const PxVec3& origin, const PxVec3& unitDir, float distance, PxSceneQueryFlags outputFlags,
                            PxRaycastHit& hit, const PxSceneQueryFilterData& filterData) const {
  // The result is built in a local, so the caller's hit stays untouched on a miss.
  PxRaycastHit found;
  if (!raycast(origin, unitDir, distance, false, found, filterData)) return false;
  found.flags = outputFlags & (PxSceneQueryFlag::eIMPACT | PxSceneQueryFlag::eNORMAL | PxSceneQueryFlag::eDISTANCE);
  hit = found;
  return true;
}

bool PxScene::raycastAny(const PxVec3& origin, const PxVec3& unitDir, float distance, PxSceneQueryHit& hit,
                         const PxSceneQueryFilterData& filterData) const {
  PxRaycastHit found;
  if (!raycast(origin, unitDir, distance, true, found, filterData)) return false;
  // Copies only the PxSceneQueryHit part: shape, actor and face index. The position, normal and
  // distance are dropped.
  hit = found;
  return true;
}

// Shared by both public casts. Works in distances from the origin along the normalised direction,
// and writes hit only when it returns true.
bool PxScene::raycast(const PxVec3& origin, const PxVec3& unitDir, float distance, bool anyHit, PxRaycastHit& hit,
                      const PxSceneQueryFilterData& filterData) const {
  const float length = unitDir.magnitude();
  // NaN needs its own test because it is not less than 0. An infinite distance is accepted, as the
  // bounds cut it below.
  if (!origin.isFinite() || !std::isfinite(length) || length == 0.0f || std::isnan(distance) || distance < 0.0f) {
    m_physics.getFoundation().error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                                    "PxScene::raycast: origin (%g, %g, %g), direction (%g, %g, %g) or distance %g "
                                    "is not usable",
                                    origin.x, origin.y, origin.z, unitDir.x, unitDir.y, unitDir.z, distance);
    return false;
  }
  if (m_world->getNumCollisionObjects() == 0) return false;
  const PxVec3 dir = unitDir * (1.0f / length);

  // Cut [0, distance] to the world's bounds.
  btVector3 low;
  btVector3 high;
  m_world->getBroadphase()->getBroadphaseAabb(low, high);
  // Doubles keep the precision that a far origin or a huge distance would lose in float.
  const double o[3] = {origin.x, origin.y, origin.z};
  const double d[3] = {dir.x, dir.y, dir.z};
  double t0 = 0.0;
  double t1 = distance;
  // Each axis narrows the span [t0, t1] in which the ray is inside the bounds. For example, bounds
  // of 0 to 10 are padded to -1 and 11; a ray from -5 along +1 then enters at 4 and leaves at 16,
  // whatever larger distance was asked for.
  for (int axis = 0; axis < 3; ++axis) {
    const double lo = low[axis] - kBoundsPadding;
    const double hi = high[axis] + kBoundsPadding;
    // A ray parallel to this pair of planes never crosses them, and dividing by d would blow up.
    // It misses if it starts outside them; otherwise this axis sets no limit.
    if (std::fabs(d[axis]) < 1e-12) {
      if (o[axis] < lo || o[axis] > hi) return false;
      continue;
    }
    double ta = (lo - o[axis]) / d[axis];
    double tb = (hi - o[axis]) / d[axis];
    // With a negative direction the far plane gives the smaller value, so the two are put in
    // order.
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  // An empty span means the ray misses the bounds. A distance of 0 also ends here, so it never
  // hits.
  if (!(t0 < t1)) return false;

  const btVector3 from(static_cast<btScalar>(o[0] + d[0] * t0), static_cast<btScalar>(o[1] + d[1] * t0),
                       static_cast<btScalar>(o[2] + d[2] * t0));
  const btVector3 to(static_cast<btScalar>(o[0] + d[0] * t1), static_cast<btScalar>(o[1] + d[1] * t1),
                     static_cast<btScalar>(o[2] + d[2] * t1));
  CRayCallback callback(filterData, btVector3(dir.x, dir.y, dir.z), anyHit);
  m_world->rayTest(from, to, callback);
  if (callback.m_collisionObject == nullptr) return false;

  // The fraction runs over the cut segment, not the caller's distance: with a span of 4 to 16, a
  // fraction of 0.25 is 4 + 12 * 0.25 = 7.
  const double t = t0 + (t1 - t0) * callback.m_fraction;
  hit.shape = callback.m_shape;
  hit.actor = &callback.m_shape->getActor();
  hit.faceIndex = callback.m_face;
  hit.distance = static_cast<float>(t);
  hit.impact = PxVec3(static_cast<float>(o[0] + d[0] * t), static_cast<float>(o[1] + d[1] * t),
                      static_cast<float>(o[2] + d[2] * t));
  hit.normal = PxVec3(callback.m_normal.x(), callback.m_normal.y(), callback.m_normal.z());
  return true;
}

bool PxScene::overlapAny(const PxGeometry& geometry, const PxTransform& pose, PxShape*& hit,
                         const PxSceneQueryFilterData& filterData) const {
  const bool sphere = geometry.getType() == PxGeometryType::eSPHERE;
  // The type is tested first because the cast to PxSphereGeometry is valid only for a sphere.
  if (!sphere || !static_cast<const PxSphereGeometry&>(geometry).isValid() || !pose.isFinite()) {
    m_physics.getFoundation().error(PxErrorCode::eINVALID_PARAMETER, __FILE__, __LINE__,
                                    "PxScene::overlapAny: geometry of type %d at this pose is not supported",
                                    geometry.getType());
    return false;
  }
  btSphereShape shape(static_cast<const PxSphereGeometry&>(geometry).radius);
  // The probe and its shape live on the stack and are never added to the world. contactTest
  // finishes before they go out of scope.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(
      btTransform(btQuaternion(pose.q.x, pose.q.y, pose.q.z, pose.q.w), btVector3(pose.p.x, pose.p.y, pose.p.z)));
  COverlapCallback callback(&probe, filterData);
  m_world->contactTest(&probe, callback);
  if (callback.m_hit == nullptr) return false;
  hit = callback.m_hit;
  return true;
}

// The loop ends only if an actor's release takes it out of m_actors. Working from the back means
// the erase shifts no other entries.
void PxScene::release() {
  while (!m_actors.empty()) m_actors.back()->release();
  m_physics.forgetScene(this);
  delete this;
}

// Defined here because the conversion to the base class needs Bullet's full type, which the header
// only forward-declares.
btCollisionWorld& PxScene::getBulletWorld() const { return *m_world; }

}  // namespace physx
