#include "platform/physics/controller/PxControllerSweep.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/physics/controller/PxCapsuleCast.h"
#include "platform/physics/actors/PxShape.h"

namespace physx {

namespace {

bool g_bShortcuts = true;
bool g_bExactCapsules = true;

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

// Whether the exact sweep decided (else the convex cast must), and whether
// it found a touch.
bool Decided(PxCapsuleCast::EResult result, bool& touched) {
  touched = result == PxCapsuleCast::EResult::eTouch;
  return result != PxCapsuleCast::EResult::eUnsure;
}

PxCapsuleCast::SCore CoreOf(const btCapsuleShape& capsule, const btTransform& pose) {
  btVector3 half(0, 0, 0);
  half[capsule.getUpAxis()] = capsule.getHalfHeight();
  return {pose * half, pose * -half, capsule.getRadius()};
}

// The swept capsule in a mesh's own space: its core's ends before and
// after the move, and how far from them a triangle may be touched.
struct SMeshReach {
  btVector3 hull[4];
  btScalar reach = 0;
};

SMeshReach ReachInMesh(const PxCapsuleCast::SCore& core, const btVector3& path, const btTransform& toMesh,
                       btScalar margin) {
  SMeshReach r;
  const btVector3 a = toMesh * core.a;
  const btVector3 b = toMesh * core.b;
  const btVector3 shift = toMesh.getBasis() * path;
  r.hull[0] = a;
  r.hull[1] = b;
  r.hull[2] = a + shift;
  r.hull[3] = b + shift;
  btScalar size = core.radius;
  for (const btVector3& point : r.hull) {
    const btVector3 magnitude = point.absolute();
    size = std::max(size, magnitude[magnitude.maxAxis()]);
  }
  // The cast's touch tolerance, and the rounding of its distances at this
  // size.
  r.reach = core.radius + margin + static_cast<btScalar>(PxCapsuleCast::kTouchTolerance) +
            16.0f * FLT_EPSILON * (size + core.radius);
  return r;
}

// The swept core's corners all lie beyond reach on one side of the
// triangle's plane: the cast could not touch it.
bool OutOfReach(const btVector3* triangle, const SMeshReach& r) {
  const btVector3 normal = (triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]);
  const btScalar length = normal.length();
  if (!(length > btScalar(0))) return false;
  btScalar low = BT_LARGE_FLOAT;
  btScalar high = -BT_LARGE_FLOAT;
  for (const btVector3& point : r.hull) {
    const btScalar height = normal.dot(point - triangle[0]) / length;
    low = std::min(low, height);
    high = std::max(high, height);
  }
  return low > r.reach || high < -r.reach;
}

// The world's sweep of a convex volume against a triangle mesh, made the
// same way triangle by triangle, passing over triangles whose plane lies
// out of the swept capsule's reach (the cast could not touch them) and
// sweeping the capsule against the rest exactly.
class CMeshSweep : public btTriangleConvexcastCallback {
 public:
  CMeshSweep(const btConvexShape& volume, const btTransform& from, const btTransform& to,
             const btCollisionObject& mesh, btCollisionWorld::ConvexResultCallback& result)
      : btTriangleConvexcastCallback(&volume, from, to, mesh.getWorldTransform(),
                                     mesh.getCollisionShape()->getMargin()),
        m_mesh(mesh),
        m_result(result) {}

  // The swept capsule in the mesh's space.
  void setCore(const PxCapsuleCast::SCore& core, const SMeshReach& reach) {
    m_reach = reach;
    m_core = {reach.hull[0], reach.hull[1], core.radius};
    m_path = reach.hull[2] - reach.hull[0];
    m_hasCore = true;
  }

  void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
    if (m_hasCore && OutOfReach(triangle, m_reach)) return;
    if (m_hasCore && g_bExactCapsules && SweptExactly(triangle, partId, triangleIndex)) return;
    btTriangleConvexcastCallback::processTriangle(triangle, partId, triangleIndex);
  }

  // As the world's sweep hands a triangle's touch over.
  btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int partId,
                     int triangleIndex) override {
    if (fraction > m_result.m_closestHitFraction) return fraction;
    btCollisionWorld::LocalShapeInfo shapeInfo;
    shapeInfo.m_shapePart = partId;
    shapeInfo.m_triangleIndex = triangleIndex;
    btCollisionWorld::LocalConvexResult result(&m_mesh, &shapeInfo, normal, point, fraction);
    return m_result.addSingleResult(result, true);
  }

 private:
  // The touch, if any, goes over as the convex cast hands it over (in the
  // world's space). False when the cast must decide.
  bool SweptExactly(const btVector3* triangle, int partId, int triangleIndex) {
    PxCapsuleCast::STouch touch;
    bool touched = false;
    if (!Decided(PxCapsuleCast::castTriangle(m_core, m_path, triangle, m_triangleCollisionMargin, touch), touched)) {
      return false;
    }
    if (touched && touch.fraction < m_hitFraction) {
      reportHit(m_triangleToWorld.getBasis() * touch.normal, m_triangleToWorld * touch.point, touch.fraction, partId,
                triangleIndex);
    }
    return true;
  }

  const btCollisionObject& m_mesh;
  btCollisionWorld::ConvexResultCallback& m_result;
  SMeshReach m_reach;
  PxCapsuleCast::SCore m_core{};
  btVector3 m_path{0, 0, 0};
  bool m_hasCore = false;
};

// The world's convex sweep, walked through its broadphase the same way
// (so the shapes come in the same order and a touch at the very start ends
// the walk alike); a capsule against a capsule is swept exactly instead.
class CBroadphaseSweep : public btBroadphaseRayCallback {
 public:
  CBroadphaseSweep(const btConvexShape& volume, const btTransform& from, const btTransform& to,
                   btCollisionWorld::ConvexResultCallback& result)
      : m_volume(volume), m_from(from), m_to(to), m_result(result) {
    m_path = to.getOrigin() - from.getOrigin();
    const btVector3 dir = m_path.fuzzyZero() ? btVector3(0, 0, 0) : m_path.normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0;
    }
    m_lambda_max = dir.dot(m_path);
    m_hasCore = volume.getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
    if (m_hasCore) m_core = CoreOf(static_cast<const btCapsuleShape&>(volume), from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (m_result.m_closestHitFraction == btScalar(0)) return false;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!m_result.needsCollision(object->getBroadphaseHandle()) || SweptExactly(*object)) return true;
    if (object->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
      if (!NothingWithinReach(*object)) SweepMesh(*object);
      return true;
    }
    btCollisionWorld::objectQuerySingle(&m_volume, m_from, m_to, object, object->getCollisionShape(),
                                        object->getWorldTransform(), m_result, 0);
    return true;
  }

  // The mesh's triangles near the whole move, when this sweep lies among
  // them.
  void setNearMesh(const PxControllerSweep::SNearMesh* near) { m_nearMesh = near; }

 private:
  // Every triangle of the mesh near the move lies beyond the capsule's
  // reach: the mesh's own walk would find none that the cast could touch.
  bool NothingWithinReach(const btCollisionObject& object) const {
    if (!m_hasCore || m_nearMesh == nullptr || m_nearMesh->mesh != &object) return false;
    const SMeshReach reach = ReachInMesh(m_core, m_path, object.getWorldTransform().inverse(),
                                         object.getCollisionShape()->getMargin());
    for (int i = 0; i < m_nearMesh->count; ++i) {
      const float* c = m_nearMesh->corners[i];
      const btVector3 triangle[3] = {btVector3(c[0], c[1], c[2]), btVector3(c[3], c[4], c[5]),
                                     btVector3(c[6], c[7], c[8])};
      if (!OutOfReach(triangle, reach)) return false;
    }
    return true;
  }

  // As the world's sweep goes through a mesh's tree, triangle by triangle.
  void SweepMesh(const btCollisionObject& object) {
    auto& mesh = *static_cast<btBvhTriangleMeshShape*>(const_cast<btCollisionShape*>(object.getCollisionShape()));
    const btTransform toMesh = object.getWorldTransform().inverse();
    CMeshSweep sweep(m_volume, m_from, m_to, object, m_result);
    if (m_hasCore) sweep.setCore(m_core, ReachInMesh(m_core, m_path, toMesh, mesh.getMargin()));
    sweep.m_hitFraction = m_result.m_closestHitFraction;
    sweep.m_allowedPenetration = 0;
    btVector3 boxMin;
    btVector3 boxMax;
    m_volume.getAabb(btTransform(toMesh.getBasis() * m_to.getBasis()), boxMin, boxMax);
    mesh.performConvexcast(&sweep, toMesh * m_from.getOrigin(), toMesh * m_to.getOrigin(), boxMin, boxMax);
  }

  // A capsule against a capsule: the touch, if any, goes to the result as
  // the convex cast would hand it over. False when the cast must decide.
  bool SweptExactly(const btCollisionObject& object) {
    if (!m_hasCore || !g_bExactCapsules || object.getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) {
      return false;
    }
    const PxCapsuleCast::SCore other =
        CoreOf(*static_cast<const btCapsuleShape*>(object.getCollisionShape()), object.getWorldTransform());
    PxCapsuleCast::STouch touch;
    bool touched = false;
    if (!Decided(PxCapsuleCast::cast(m_core, m_path, other, touch), touched)) return false;
    if (touched && touch.fraction < m_result.m_closestHitFraction) {
      btCollisionWorld::LocalConvexResult result(&object, nullptr, touch.normal, touch.point, touch.fraction);
      m_result.addSingleResult(result, true);
    }
    return true;
  }

  const btConvexShape& m_volume;
  btTransform m_from;
  btTransform m_to;
  btCollisionWorld::ConvexResultCallback& m_result;
  btVector3 m_path;
  bool m_hasCore = false;
  PxCapsuleCast::SCore m_core{};
  const PxControllerSweep::SNearMesh* m_nearMesh = nullptr;
};

// Deeper than any tree of the scene's size; a deeper one is walked as usual.
constexpr int kGatherStack = 128;

// The leaves of the broadphase's trees whose boxes meet `region`, in the
// order the ray walk meets them (the dynamic set first, a node's second
// child before its first). False when there are more than `capacity`.
bool GatherLeaves(const btDbvtBroadphase& broadphase, const btDbvtVolume& region, const btDbvtNode** leaves,
                  int capacity, int& count) {
  count = 0;
  const btDbvtNode* stack[kGatherStack];
  for (const btDbvt& set : broadphase.m_sets) {
    if (set.m_root == nullptr) continue;
    int depth = 0;
    stack[depth++] = set.m_root;
    while (depth > 0) {
      const btDbvtNode* node = stack[--depth];
      if (!Intersect(node->volume, region)) continue;
      if (node->isinternal()) {
        if (depth + 2 > kGatherStack) return false;
        stack[depth++] = node->childs[0];
        stack[depth++] = node->childs[1];
      } else {
        if (count == capacity) return false;
        leaves[count++] = node;
      }
    }
  }
  return true;
}

// A mesh's triangles as its tree hands them over, up to the room there is.
class CTriangleGather : public btTriangleCallback {
 public:
  explicit CTriangleGather(PxControllerSweep::SNearMesh& near) : m_near(near) {}
  void processTriangle(btVector3* triangle, int, int) override {
    if (m_near.count == PxControllerSweep::kMaxNearTriangles) {
      m_bFull = true;
      return;
    }
    float* c = m_near.corners[m_near.count++];
    for (int i = 0; i < 3; ++i) {
      for (int k = 0; k < 3; ++k) c[3 * i + k] = triangle[i][k];
    }
  }
  bool full() const { return m_bFull; }

 private:
  PxControllerSweep::SNearMesh& m_near;
  bool m_bFull = false;
};

}  // namespace

void PxControllerSweep::setShortcuts(bool on) { g_bShortcuts = on; }
bool PxControllerSweep::getShortcuts() { return g_bShortcuts; }
void PxControllerSweep::setExactCapsules(bool on) { g_bExactCapsules = on; }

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
    btVector3 low = fromPose.getOrigin();
    btVector3 high = low;
    low.setMin(toPose.getOrigin());
    high.setMax(toPose.getOrigin());
    low += boxMin;
    high += boxMax;
    if (covers(low.m_floats, high.m_floats)) {
      walk.setNearMesh(m_nearMesh.mesh != nullptr ? &m_nearMesh : nullptr);
      // The same test of each leaf's box as the walk's own.
      for (int i = 0; i < m_nNearby; ++i) {
        const btDbvtNode* leaf = m_nearby[i];
        const btVector3 bounds[2] = {leaf->volume.Mins() - boxMax, leaf->volume.Maxs() - boxMin};
        btScalar entry = 1.0f;
        if (btRayAabb2(fromPose.getOrigin(), walk.m_rayDirectionInverse, walk.m_signs, bounds, entry, 0.0f,
                       walk.m_lambda_max)) {
          walk.process(static_cast<const btBroadphaseProxy*>(leaf->data));
        }
      }
    } else {
      // The walk only reads the broadphase.
      const_cast<btBroadphaseInterface*>(m_world.getBroadphase())
          ->rayTest(fromPose.getOrigin(), toPose.getOrigin(), walk, boxMin, boxMax);
    }
  }
  if (callback.m_shape == nullptr) return false;
  hit.distance = callback.m_closestHitFraction * distance;
  hit.normal = PxVec3(callback.m_normal.x(), callback.m_normal.y(), callback.m_normal.z());
  hit.point = PxVec3(callback.m_point.x(), callback.m_point.y(), callback.m_point.z());
  hit.shape = callback.m_shape;
  hit.face = callback.m_face;
  return true;
}

void PxControllerSweep::gatherNearMesh(const btDbvtAabbMm& region) const {
  m_nearMesh.mesh = nullptr;
  for (int i = 0; i < m_nNearby; ++i) {
    const auto* object =
        static_cast<const btCollisionObject*>(static_cast<const btBroadphaseProxy*>(m_nearby[i]->data)->m_clientObject);
    if (object->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) continue;
    // A mesh turned in the world is left to its own walk.
    const btTransform& pose = object->getWorldTransform();
    if (!(pose.getBasis() == btMatrix3x3::getIdentity())) return;
    const btTransform toMesh = pose.inverse();
    m_nearMesh.count = 0;
    CTriangleGather gather(m_nearMesh);
    static_cast<const btBvhTriangleMeshShape*>(object->getCollisionShape())
        ->processAllTriangles(&gather, toMesh * region.Mins(), toMesh * region.Maxs());
    if (!gather.full()) m_nearMesh.mesh = object;
    // The first mesh only.
    return;
  }
}

bool PxControllerSweep::covers(const float* low, const float* high) const {
  if (m_nearbyState == ENearby::eNotYet) {
    m_nearbyState = ENearby::eTooMany;
    m_pad = 1e-3f;
    for (int i = 0; i < 3; ++i) m_pad = std::max({m_pad, 1e-4f * std::fabs(low[i]), 1e-4f * std::fabs(high[i])});
    const float reach[3] = {m_reach.x, m_reach.y, m_reach.z};
    for (int i = 0; i < 3; ++i) {
      // Twice the room: the later boxes' own rounding as well.
      m_regionLow[i] = low[i] - reach[i] - 2.0f * m_pad;
      m_regionHigh[i] = high[i] + reach[i] + 2.0f * m_pad;
    }
    const auto* broadphase = dynamic_cast<const btDbvtBroadphase*>(m_world.getBroadphase());
    const btDbvtVolume region =
        btDbvtVolume::FromMM(btVector3(m_regionLow[0], m_regionLow[1], m_regionLow[2]),
                             btVector3(m_regionHigh[0], m_regionHigh[1], m_regionHigh[2]));
    if (broadphase != nullptr && m_reach.isFinite() &&
        GatherLeaves(*broadphase, region, m_nearby, kMaxNearby, m_nNearby)) {
      m_nearbyState = ENearby::eGathered;
      gatherNearMesh(region);
    }
  }
  if (m_nearbyState != ENearby::eGathered) return false;
  for (int i = 0; i < 3; ++i) {
    if (!(low[i] - m_pad >= m_regionLow[i] && high[i] + m_pad <= m_regionHigh[i])) return false;
  }
  return true;
}

}  // namespace physx
