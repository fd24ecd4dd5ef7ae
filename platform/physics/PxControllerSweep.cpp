#include "platform/physics/PxControllerSweep.h"

#include <btBulletCollisionCommon.h>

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

}  // namespace

PxControllerSweep::PxControllerSweep(const btCollisionWorld& world, const btConvexShape& volume, const PxQuat& rotation,
                                     const btCollisionObject* self, const PxSceneQueryFilterData& filter)
    : m_world(world), m_volume(volume), m_rotation(rotation), m_self(self), m_filter(filter) {}

bool PxControllerSweep::cast(const PxExtendedVec3& from, const PxVec3& unitDir, float distance, SHit& hit) const {
  if (!(distance > 0.0f)) return false;
  const btQuaternion rotation(m_rotation.x, m_rotation.y, m_rotation.z, m_rotation.w);
  const btVector3 start(static_cast<btScalar>(from.x), static_cast<btScalar>(from.y), static_cast<btScalar>(from.z));
  const btVector3 direction(unitDir.x, unitDir.y, unitDir.z);
  CSweepCallback callback(m_self, m_filter, direction);
  m_world.convexSweepTest(&m_volume, btTransform(rotation, start), btTransform(rotation, start + direction * distance),
                          callback);
  if (callback.m_shape == nullptr) return false;
  hit.distance = callback.m_closestHitFraction * distance;
  hit.normal = PxVec3(callback.m_normal.x(), callback.m_normal.y(), callback.m_normal.z());
  hit.point = PxVec3(callback.m_point.x(), callback.m_point.y(), callback.m_point.z());
  hit.shape = callback.m_shape;
  hit.face = callback.m_face;
  return true;
}

}  // namespace physx
