#include "platform/physics/PxControllerSweep.h"

#include <btBulletCollisionCommon.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PxShape.h"

namespace physx {

namespace {

// The nearest touch of a shape the filter lets through, skipping the
// controller's own actor and touches the volume moves away from.
class CSweepCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  CSweepCallback(const btCollisionObject* self, const PxSceneQueryFilterData& filter, const btVector3& direction)
      : m_self(self), m_filter(filter), m_direction(direction) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != m_self && PxShape::mayPassQuery(object, m_filter);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_hitCollisionObject;
    int face = -1;
    const int index = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    PxShape* shape = PxShape::queryHit(object, index, m_filter, &face);
    if (shape == nullptr) return m_closestHitFraction;
    btVector3 normal =
        normalInWorldSpace ? result.m_hitNormalLocal : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // A touch that the move leaves behind does not stop it.
    if (normal.fuzzyZero() || normal.dot(m_direction) >= 0) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_shape = shape;
    m_normal = normal.normalized();
    m_point = result.m_hitPointLocal;
    m_face = face;
    return m_closestHitFraction;
  }

  PxShape* m_shape = nullptr;
  btVector3 m_normal{0, 0, 0};
  btVector3 m_point{0, 0, 0};
  int m_face = -1;

 private:
  const btCollisionObject* m_self;
  const PxSceneQueryFilterData& m_filter;
  btVector3 m_direction;
};

// A capsule's core: the segment between the centres of its end spheres.
struct SCore {
  btVector3 a;
  btVector3 b;
  btScalar radius;
};

SCore CoreOf(const btCapsuleShape& capsule, const btTransform& pose) {
  btVector3 half(0, 0, 0);
  half[capsule.getUpAxis()] = capsule.getHalfHeight();
  return {pose * half, pose * -half, capsule.getRadius()};
}

// The distance between two segments' closest points, in double precision.
double SegmentDistance(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1) {
  const double d1[3] = {p1.x() - p0.x(), p1.y() - p0.y(), p1.z() - p0.z()};
  const double d2[3] = {q1.x() - q0.x(), q1.y() - q0.y(), q1.z() - q0.z()};
  const double r[3] = {p0.x() - q0.x(), p0.y() - q0.y(), p0.z() - q0.z()};
  auto dot = [](const double* u, const double* v) { return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]; };
  const double a = dot(d1, d1);
  const double e = dot(d2, d2);
  const double f = dot(d2, r);
  double s = 0.0;
  double t = 0.0;
  if (a <= 1e-12 && e <= 1e-12) {
    s = t = 0.0;
  } else if (a <= 1e-12) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = dot(d1, r);
    if (e <= 1e-12) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = dot(d1, d2);
      const double denom = a * e - b * b;
      s = denom > 1e-12 ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      if (t < 0.0) {
        t = 0.0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1.0) {
        t = 1.0;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  double gap = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double delta = r[i] + d1[i] * s - d2[i] * t;
    gap += delta * delta;
  }
  return std::sqrt(gap);
}

// The world's convex sweep, walked through its broadphase the same way
// (so the shapes come in the same order and a touch at the very start ends
// the walk alike), passing over capsules out of the sweep's reach.
class CBroadphaseSweep : public btBroadphaseRayCallback {
 public:
  CBroadphaseSweep(const btConvexShape& volume, const btTransform& from, const btTransform& to,
                   btCollisionWorld::ConvexResultCallback& result)
      : m_volume(volume), m_from(from), m_to(to), m_result(result) {
    const btVector3 path = to.getOrigin() - from.getOrigin();
    const btVector3 dir = path.fuzzyZero() ? btVector3(0, 0, 0) : path.normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0;
    }
    m_lambda_max = dir.dot(path);
    m_length = path.length();
    m_hasCore = volume.getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    if (m_hasCore) m_core = CoreOf(static_cast<const btCapsuleShape&>(volume), from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (m_result.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!m_result.needsCollision(object->getBroadphaseHandle()) || OutOfReach(*object)) return true;
    btCollisionWorld::objectQuerySingle(&m_volume, m_from, m_to, object, object->getCollisionShape(),
                                        object->getWorldTransform(), m_result, 0);
    return true;
  }

 private:
  // The cast's first step already takes it the gap between the shapes over
  // the path's length along the path, and it never steps back; so a capsule
  // whose gap is beyond the path, or beyond the nearest touch found so far,
  // cannot be the nearest touch. The slack covers the cast's own rounding.
  bool OutOfReach(const btCollisionObject& object) const {
    if (!m_hasCore || object.getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
    const SCore other =
        CoreOf(*static_cast<const btCapsuleShape*>(object.getCollisionShape()), object.getWorldTransform());
    const double gap = SegmentDistance(m_core.a, m_core.b, other.a, other.b) - m_core.radius - other.radius;
    const double slack = 1e-3 * (m_length + std::fabs(gap)) + 1e-2;
    return gap - slack > m_length * m_result.m_closestHitFraction;
  }

  const btConvexShape& m_volume;
  btTransform m_from;
  btTransform m_to;
  btCollisionWorld::ConvexResultCallback& m_result;
  btScalar m_length = 0;
  bool m_hasCore = false;
  SCore m_core{};
};

bool g_bShortcuts = true;

}  // namespace

void PxControllerSweep::setShortcuts(bool on) { g_bShortcuts = on; }
bool PxControllerSweep::getShortcuts() { return g_bShortcuts; }

PxControllerSweep::PxControllerSweep(const btCollisionWorld& world, const btConvexShape& volume, const PxQuat& rotation,
                                     const btCollisionObject* self, const PxSceneQueryFilterData& filter)
    : m_world(world), m_volume(volume), m_rotation(rotation), m_self(self), m_filter(filter) {}

bool PxControllerSweep::cast(const PxExtendedVec3& from, const PxVec3& unitDir, float distance, SHit& hit) const {
  if (!(distance > 0.0f)) return false;
  const btQuaternion rotation(m_rotation.x, m_rotation.y, m_rotation.z, m_rotation.w);
  const btVector3 start(static_cast<btScalar>(from.x), static_cast<btScalar>(from.y), static_cast<btScalar>(from.z));
  const btVector3 direction(unitDir.x, unitDir.y, unitDir.z);
  CSweepCallback callback(m_self, m_filter, direction);
  const btTransform fromPose(rotation, start);
  const btTransform toPose(rotation, start + direction * distance);
  if (!g_bShortcuts) {
    m_world.convexSweepTest(&m_volume, fromPose, toPose, callback);
  } else {
    // The volume's box over the path, as the world's sweep takes it.
    btVector3 linear;
    btVector3 angular;
    btTransformUtil::calculateVelocity(fromPose, toPose, 1.0f, linear, angular);
    btTransform turn;
    turn.setIdentity();
    turn.setRotation(fromPose.getRotation());
    btVector3 boxMin;
    btVector3 boxMax;
    m_volume.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, boxMin, boxMax);
    CBroadphaseSweep walk(m_volume, fromPose, toPose, callback);
    // The walk only reads the broadphase.
    const_cast<btBroadphaseInterface*>(m_world.getBroadphase())
        ->rayTest(fromPose.getOrigin(), toPose.getOrigin(), walk, boxMin, boxMax);
  }
  if (callback.m_shape == nullptr) return false;
  hit.distance = callback.m_closestHitFraction * distance;
  hit.normal = PxVec3(callback.m_normal.x(), callback.m_normal.y(), callback.m_normal.z());
  hit.point = PxVec3(callback.m_point.x(), callback.m_point.y(), callback.m_point.z());
  hit.shape = callback.m_shape;
  hit.face = callback.m_face;
  return true;
}

}  // namespace physx
