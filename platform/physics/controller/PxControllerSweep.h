#pragma once
// The sweeps a controller's move is made of: its convex volume cast along a
// straight line through the scene's Bullet world, stopping at the nearest
// shape that the filter lets through and that the volume moves into. The
// controller's own actor is never hit. Layer plumbing.
//
// A sweep walks the world's broadphase as the world's own convex sweep does
// and tests the same shapes in the same order. A capsule volume meets a
// capsule (another controller) and a mesh's triangles by the exact sweeps
// of PxCapsuleCast instead of the convex cast, which stops within its
// tolerance short of the touch; against a triangle mesh it passes over
// triangles whose plane lies beyond its reach. The broadphase is walked once
// for the neighbourhood of all the sweeps of one move; each sweep then
// tests the leaves found there that its own walk would meet, in the walk's
// order.
#include <cstdint>

#include "platform/physics/math/PxExtendedVec3.h"
#include "platform/physics/math/PxQuat.h"
#include "platform/physics/scene/PxSceneQueryFilterData.h"
#include "platform/physics/math/PxVec3.h"

class btCollisionObject;
class btCollisionWorld;
class btConvexShape;
struct btDbvtAabbMm;
struct btDbvtNode;

namespace physx {

class PxShape;

class PxControllerSweep {
 public:
  struct SHit {
    // Travelled along the direction until the touch.
    float distance = 0.0f;
    // Faces the volume.
    PxVec3 normal;
    PxVec3 point;
    PxShape* shape = nullptr;
    // The triangle of a static mesh; -1 when it does not apply.
    int32_t face = -1;
  };

  // The volume stands at `rotation` (from its own y axis to the up
  // direction); the references must outlive the sweep.
  PxControllerSweep(const btCollisionWorld& world, const btConvexShape& volume, const PxQuat& rotation,
                    const btCollisionObject* self, const PxSceneQueryFilterData& filter);

  // Whether the volume at `from` moved by `distance` along the unit
  // direction touches something; a distance that is not above 0 touches
  // nothing.
  bool cast(const PxExtendedVec3& from, const PxVec3& unitDir, float distance, SHit& hit) const;

  // How far beyond the first sweep's box the later sweeps of the move may
  // reach along each world axis; a sweep reaching farther walks the
  // broadphase itself.
  void setReach(const PxVec3& reach) { m_reach = reach; }

  static constexpr int kMaxNearTriangles = 64;
  // A mesh's triangles near the move, in its own space, as its tree hands
  // them over; `mesh` is null when there are none or too many.
  struct SNearMesh {
    const btCollisionObject* mesh = nullptr;
    int count = 0;
    float corners[kMaxNearTriangles][9];
  };

  // Process-wide, for benches and tests: off, every sweep is the world's
  // plain convex sweep and tests every shape near its path. On by default.
  static void setShortcuts(bool on);
  static bool getShortcuts();
  // With the shortcuts on, whether capsules meet capsules and triangles by
  // the exact sweeps (on by default); off, the convex cast decides there
  // too and a
  // sweep ends where the world's plain sweep does, to the bit.
  static void setExactCapsules(bool on);

 private:
  const btCollisionWorld& m_world;
  const btConvexShape& m_volume;
  PxQuat m_rotation;
  const btCollisionObject* m_self;
  PxSceneQueryFilterData m_filter;

  // Whether the leaves gathered near the move cover the box from `low` to
  // `high`; the first sweep gathers them.
  bool covers(const float* low, const float* high) const;
  // The triangles of the first mesh among the gathered leaves that lie in
  // `region`.
  void gatherNearMesh(const btDbvtAabbMm& region) const;

  enum class ENearby { eNotYet, eGathered, eTooMany };
  static constexpr int kMaxNearby = 96;
  PxVec3 m_reach{0.0f, 0.0f, 0.0f};
  mutable ENearby m_nearbyState = ENearby::eNotYet;
  // Room for the rounding of the walk's box tests.
  mutable float m_pad = 0.0f;
  mutable int m_nNearby = 0;
  mutable const btDbvtNode* m_nearby[kMaxNearby];
  mutable float m_regionLow[3];
  mutable float m_regionHigh[3];
  mutable SNearMesh m_nearMesh;
};

}  // namespace physx
