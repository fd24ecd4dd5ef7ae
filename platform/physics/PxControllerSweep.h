#pragma once
// The sweeps a controller's move is made of: its convex volume cast along a
// straight line through the scene's Bullet world, stopping at the nearest
// shape that the filter lets through and that the volume moves into. The
// controller's own actor is never hit. Layer plumbing.
//
// A sweep walks the world's broadphase as the world's own convex sweep does
// and tests the same shapes in the same order, except capsules (the other
// controllers) that lie farther from the volume than the sweep is long:
// the cast could not reach them, so the touch found is the same.
#include <cstdint>

#include "platform/physics/PxExtendedVec3.h"
#include "platform/physics/PxQuat.h"
#include "platform/physics/PxSceneQueryFilterData.h"
#include "platform/physics/PxVec3.h"

class btCollisionObject;
class btCollisionWorld;
class btConvexShape;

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

  // Process-wide, for benches and tests: off, every sweep is the world's
  // plain convex sweep and tests every shape near its path. On by default.
  static void setShortcuts(bool on);
  static bool getShortcuts();

 private:
  const btCollisionWorld& m_world;
  const btConvexShape& m_volume;
  PxQuat m_rotation;
  const btCollisionObject* m_self;
  PxSceneQueryFilterData m_filter;
};

}  // namespace physx
