#pragma once
// The exact sweep of a capsule moved by a straight translation against a
// capsule or a triangle at rest. A capsule is its core (the segment between
// the centres of its end spheres) grown by its radius, so two touch when
// their cores come within the sum of the radii, and a capsule touches a
// triangle grown by a margin when its core comes within the radius and the
// margin: the first such moment is found in closed form, in double
// precision, instead of by Bullet's iterative convex cast. Layer plumbing
// for the controllers' sweeps.
//
// It answers as the convex cast does where the two differ by more than
// rounding: shapes closer than the cast's touch tolerance at the start are
// touching there, a move that does not close on the other capsule there is
// not stopped by it, and a zero move touches nothing. Where the cast's
// answer rests on its rounding alone it answers what the shapes do: a move
// along a touch (a capsule stepping or falling beside the one it leans on)
// passes, where the cast stopped some such moves dead by the sign of an
// error in its normal.
#include <LinearMath/btVector3.h>

namespace physx {

class PxCapsuleCast {
 public:
  struct SCore {
    btVector3 a;
    btVector3 b;
    btScalar radius;
  };
  struct STouch {
    // Of the path travelled when the surfaces meet.
    btScalar fraction = 0;
    // At the touch, from the resting shape towards the moving capsule.
    btVector3 normal{0, 0, 0};
    // On the resting shape's surface.
    btVector3 point{0, 0, 0};
  };
  enum class EResult {
    eMiss,
    eTouch,
    // The cores cross at the start (or the core crosses the triangle): no
    // direction parts them, so the answer is left to the convex cast.
    eUnsure,
  };

  // Gaps closer than this at the start count as touching, as in the cast.
  static constexpr double kTouchTolerance = 1e-3;

  // `moving` travels along `path` (the whole move); `still` stays.
  static EResult cast(const SCore& moving, const btVector3& path, const SCore& still, STouch& touch);

  // `moving` travels along `path` against the triangle of `corners`, grown
  // by `margin`: the touch's normal leaves the triangle, its point lies on
  // the grown triangle's surface. A triangle without area is left to the
  // convex cast.
  static EResult castTriangle(const SCore& moving, const btVector3& path, const btVector3* corners, btScalar margin,
                              STouch& touch);

  // The distance between the two cores' closest points.
  static double coreDistance(const SCore& one, const SCore& other);
};

}  // namespace physx
