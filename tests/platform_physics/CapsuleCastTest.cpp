// The exact sweeps of a capsule against a capsule and against a mesh's
// triangle, against Bullet's own convex cast of the same shapes, which the
// controllers' sweeps used before.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/physics/controller/PxCapsuleCast.h"

namespace {

using physx::PxCapsuleCast;

// How far the two may differ in distance travelled where the move meets
// the other capsule square on: the convex cast stops within its touch
// tolerance of the surface.
constexpr double kTravelTolerance = 2.0 * PxCapsuleCast::kTouchTolerance;

PxCapsuleCast::SCore Core(const btVector3& a, const btVector3& b, btScalar radius) { return {a, b, radius}; }

// The gap between the surfaces once the moving capsule has travelled that
// far along its path.
double GapAfter(const PxCapsuleCast::SCore& moving, const btVector3& path, double travelled,
                const PxCapsuleCast::SCore& still) {
  const btVector3 shift = path.normalized() * static_cast<btScalar>(travelled);
  return PxCapsuleCast::coreDistance(Core(moving.a + shift, moving.b + shift, moving.radius), still) -
         moving.radius - still.radius;
}

// The capsule of a core as a Bullet shape along its own y axis, and its pose.
struct SBulletCapsule {
  explicit SBulletCapsule(const PxCapsuleCast::SCore& core)
      : shape(core.radius, (core.b - core.a).length()) {
    const btVector3 axis = core.b - core.a;
    const btQuaternion turn = axis.fuzzyZero() ? btQuaternion::getIdentity()
                                               : shortestArcQuat(btVector3(0, -1, 0), axis.normalized());
    pose = btTransform(turn, 0.5f * (core.a + core.b));
  }
  btCapsuleShape shape;
  btTransform pose;
};

struct SCast {
  bool touched = false;
  double travelled = 0.0;
  btVector3 normal{0, 0, 0};
};

SCast BulletCast(const PxCapsuleCast::SCore& moving, const btVector3& path, const PxCapsuleCast::SCore& still) {
  SBulletCapsule mover(moving);
  SBulletCapsule rest(still);
  btCollisionObject object;
  object.setCollisionShape(&rest.shape);
  object.setWorldTransform(rest.pose);
  btTransform to = mover.pose;
  to.setOrigin(mover.pose.getOrigin() + path);
  btCollisionWorld::ClosestConvexResultCallback result(mover.pose.getOrigin(), to.getOrigin());
  btCollisionWorld::objectQuerySingle(&mover.shape, mover.pose, to, &object, &rest.shape, rest.pose, result, 0);
  SCast cast;
  cast.touched = result.hasHit();
  if (cast.touched) {
    cast.travelled = result.m_closestHitFraction * path.length();
    cast.normal = result.m_hitNormalWorld.normalized();
  }
  return cast;
}

SCast ExactCast(const PxCapsuleCast::SCore& moving, const btVector3& path, const PxCapsuleCast::SCore& still,
                PxCapsuleCast::STouch* touchOut = nullptr, PxCapsuleCast::EResult* resultOut = nullptr) {
  PxCapsuleCast::STouch touch;
  SCast cast;
  const PxCapsuleCast::EResult result = PxCapsuleCast::cast(moving, path, still, touch);
  if (resultOut != nullptr) {
    *resultOut = result;
  } else {
    EXPECT_NE(result, PxCapsuleCast::EResult::eUnsure);
  }
  cast.touched = result == PxCapsuleCast::EResult::eTouch;
  if (cast.touched) {
    cast.travelled = touch.fraction * path.length();
    cast.normal = touch.normal;
  }
  if (touchOut != nullptr) *touchOut = touch;
  return cast;
}

struct SCase {
  const char* name;
  PxCapsuleCast::SCore moving;
  btVector3 path;
  PxCapsuleCast::SCore still;
  PxCapsuleCast::EResult result;
  // The distance travelled to the touch, where known in closed form; -2
  // where the convex cast's answer rests on the sign of its rounding.
  double travelled;
};

// Upright capsules (the controllers') in map units: a fighter's 19.264 +
// 0.1 radius with a core 70.336 long, and others.
const btVector3 kUp(0, 1, 0);
const PxCapsuleCast::SCore kFighter = Core(btVector3(0, 19.364f, 0), btVector3(0, 89.7f, 0), 19.364f);
PxCapsuleCast::SCore Upright(float x, float z, float bottom, float length, float radius) {
  return Core(btVector3(x, bottom, z), btVector3(x, bottom + length, z), radius);
}

constexpr PxCapsuleCast::EResult kTouch = PxCapsuleCast::EResult::eTouch;
constexpr PxCapsuleCast::EResult kMiss = PxCapsuleCast::EResult::eMiss;
constexpr PxCapsuleCast::EResult kUnsure = PxCapsuleCast::EResult::eUnsure;

const SCase kCases[] = {
    {"parallel, head on", kFighter, btVector3(30, 0, 0), Upright(60, 0, 19.264f, 70.336f, 19.264f), kTouch,
     60.0 - 19.364 - 19.264},
    {"parallel, off centre", kFighter, btVector3(40, 0, 0), Upright(60, 20, 19.264f, 70.336f, 19.264f), kTouch,
     60.0 - std::sqrt(38.628 * 38.628 - 400.0)},
    {"parallel, passing by", kFighter, btVector3(100, 0, 0), Upright(60, 40, 19.264f, 70.336f, 19.264f), kMiss, 0},
    {"parallel, too short to reach", kFighter, btVector3(10, 0, 0), Upright(60, 0, 19.264f, 70.336f, 19.264f),
     kMiss, 0},
    {"parallel, obliquely", kFighter, btVector3(30, 0, 24), Upright(50, 30, 19.264f, 70.336f, 25.0f), kTouch, -1},
    {"crossing, side against side", Core(btVector3(-50, 50, 0), btVector3(50, 50, 0), 10.0f), btVector3(0, 0, 60),
     Core(btVector3(0, 0, 50), btVector3(0, 100, 50), 15.0f), kTouch, 25.0},
    {"crossing, skewed", Core(btVector3(-50, 40, -5), btVector3(50, 60, 5), 10.0f), btVector3(3, -4, 60),
     Core(btVector3(-10, 0, 50), btVector3(10, 100, 45), 15.0f), kTouch, -1},
    {"end cap onto end cap", Upright(0, 0, 150, 50, 20.0f), btVector3(0, -100, 0), Upright(0, 0, 20, 70, 20.0f),
     kTouch, 150.0 - 90.0 - 40.0},
    {"end cap onto a side", Upright(0, 0, 150, 50, 20.0f), btVector3(0, -100, 0),
     Core(btVector3(-60, 90, 5), btVector3(60, 90, 5), 20.0f), kTouch, 150.0 - 90.0 - std::sqrt(1600.0 - 25.0)},
    {"end cap, obliquely onto an end cap", Upright(5, 3, 150, 50, 20.0f), btVector3(4, -100, -2),
     Upright(0, 0, 20, 70, 20.0f), kTouch, -1},
    {"touching at the start, moving in", kFighter, btVector3(0, 0, 10), Upright(0, 38.6285f, 19.264f, 70.336f, 19.264f),
     kTouch, 0.0},
    {"touching at the start, moving away", kFighter, btVector3(0, 0, -10),
     Upright(0, 38.6285f, 19.264f, 70.336f, 19.264f), kMiss, 0},
    {"touching at the start, moving along", kFighter, btVector3(0, 10, 0),
     Upright(0, 38.6285f, 19.264f, 70.336f, 19.264f), kMiss, -2},
    {"overlapping, falling beside", kFighter, btVector3(0, -10, 0), Upright(0, 30, 19.264f, 70.336f, 25.0f), kMiss,
     -2},
    {"overlapping, moving out", kFighter, btVector3(0, 0, -10), Upright(0, 30, 19.264f, 70.336f, 19.264f), kMiss, 0},
    {"overlapping, moving in", kFighter, btVector3(3, 0, 10), Upright(0, 30, 19.264f, 70.336f, 19.264f), kTouch, 0.0},
    {"cores crossing", kFighter, btVector3(10, 0, 0), Upright(0, 0, 30, 20, 10), kUnsure, 0},
    {"zero move", kFighter, btVector3(0, 0, 0), Upright(0, 38.7f, 19.264f, 70.336f, 19.264f), kMiss, 0},
    {"spheres", Core(btVector3(0, 0, 0), btVector3(0, 0, 0), 5.0f), btVector3(20, 0, 0),
     Core(btVector3(18, 0, 0), btVector3(18, 0, 0), 3.0f), kTouch, 10.0},
};

// Where it is unsure, the convex cast decides. A move along a touch passes,
// whichever way the cast's rounding goes.
TEST(CapsuleCast, AgreesWithTheConvexCastCaseByCase) {
  for (const SCase& c : kCases) {
    SCOPED_TRACE(c.name);
    PxCapsuleCast::STouch touch;
    PxCapsuleCast::EResult result;
    const SCast exact = ExactCast(c.moving, c.path, c.still, &touch, &result);
    ASSERT_EQ(result, c.result);
    if (result == kUnsure || c.travelled == -2) continue;
    const SCast bullet = BulletCast(c.moving, c.path, c.still);
    ASSERT_EQ(bullet.touched, exact.touched);
    if (!exact.touched) continue;
    if (c.travelled >= 0.0) {
      EXPECT_NEAR(exact.travelled, c.travelled, 1e-4);
    }
    EXPECT_NEAR(exact.travelled, bullet.travelled, kTravelTolerance);
    EXPECT_GT(exact.normal.dot(bullet.normal), 0.999f);
    EXPECT_LT(exact.normal.dot(c.path), 0.0f);
    // The point lies on the resting capsule's surface, where the normal
    // leaves it.
    const double surface = PxCapsuleCast::coreDistance(Core(touch.point, touch.point, 0), c.still);
    EXPECT_NEAR(surface, c.still.radius, 1e-3);
  }
}

// Random places, sizes and directions at a scale (the game's, or the demo
// map's at 1/64 of it), each drawn in turn from the one generator.
class CRandomShapes {
 public:
  CRandomShapes(std::mt19937& random, float scale)
      : m_random(random), m_place(-80.0f * scale, 80.0f * scale), m_size(5.0f * scale, 30.0f * scale) {}
  btVector3 Place() {
    const float x = m_place(m_random);
    const float y = m_place(m_random);
    return btVector3(x, y, m_place(m_random));
  }
  float Size() { return m_size(m_random); }
  float Unit() { return m_unit(m_random); }
  btVector3 Direction() {
    const float x = Unit();
    const float y = Unit();
    return btVector3(x, y, Unit());
  }

 private:
  std::mt19937& m_random;
  std::uniform_real_distribution<float> m_place;
  std::uniform_real_distribution<float> m_size;
  std::uniform_real_distribution<float> m_unit{-1.0f, 1.0f};
};

// Many random pairs near each other, in the sizes of the game's capsules
// and of the demo map's (1/64 of them).
TEST(CapsuleCast, AgreesWithTheConvexCastOnRandomPairs) {
  std::mt19937 random(57);
  for (float scale : {1.0f, 1.0f / 64.0f}) {
    CRandomShapes shapes(random, scale);
    int touches = 0;
    int differ = 0;
    for (int i = 0; i < 2000; ++i) {
      const bool upright = i % 2 == 0;
      auto axis = [&] { return upright ? kUp : shapes.Direction(); };
      const btVector3 at = shapes.Place();
      const PxCapsuleCast::SCore still = Core(at, at + axis() * shapes.Size() * 3.0f, shapes.Size());
      const btVector3 from = shapes.Place();
      const PxCapsuleCast::SCore moving = Core(from, from + axis() * shapes.Size() * 3.0f, shapes.Size());
      const float x = shapes.Unit();
      const float y = upright ? 0.3f * shapes.Unit() : shapes.Unit();
      const btVector3 path = btVector3(x, y, shapes.Unit()) * (120.0f * scale);
      if (PxCapsuleCast::coreDistance(moving, still) < moving.radius + still.radius) continue;
      const SCast exact = ExactCast(moving, path, still);
      const SCast bullet = BulletCast(moving, path, still);
      touches += exact.touched ? 1 : 0;
      // Where they differ, the move only grazes the other capsule: it
      // passes within the cast's tolerance of touching.
      if (exact.touched != bullet.touched) {
        ++differ;
        continue;
      }
      if (!exact.touched) continue;
      SCOPED_TRACE(i);
      // The exact touch is on the surface; the cast stops short of it (at a
      // slant, by more than its tolerance in travel), but within its
      // tolerance of the surface.
      const double slack = 1e-5 * (1.0 + 200.0 * scale);
      EXPECT_NEAR(GapAfter(moving, path, exact.travelled, still), 0.0, slack);
      EXPECT_GE(exact.travelled, bullet.travelled - slack);
      EXPECT_LE(GapAfter(moving, path, bullet.travelled, still), PxCapsuleCast::kTouchTolerance + slack);
      EXPECT_GT(exact.normal.dot(bullet.normal), 0.99f);
    }
    EXPECT_GT(touches, 100);
    EXPECT_LE(differ, 2);
  }
}

// A triangle of a mesh, grown by the mesh's margin.
struct STriangle {
  btVector3 corners[3];
  btScalar margin;
};

// The convex cast against a mesh of that one triangle, as the controllers'
// sweeps make it (no penetration allowed).
SCast BulletCast(const PxCapsuleCast::SCore& moving, const btVector3& path, const STriangle& triangle) {
  SBulletCapsule mover(moving);
  btTriangleMesh triangles;
  triangles.addTriangle(triangle.corners[0], triangle.corners[1], triangle.corners[2]);
  btBvhTriangleMeshShape mesh(&triangles, true);
  mesh.setMargin(triangle.margin);
  btCollisionObject object;
  object.setCollisionShape(&mesh);
  btTransform to = mover.pose;
  to.setOrigin(mover.pose.getOrigin() + path);
  btCollisionWorld::ClosestConvexResultCallback result(mover.pose.getOrigin(), to.getOrigin());
  btCollisionWorld::objectQuerySingle(&mover.shape, mover.pose, to, &object, &mesh, object.getWorldTransform(), result,
                                      0);
  SCast cast;
  cast.touched = result.hasHit();
  if (cast.touched) {
    cast.travelled = result.m_closestHitFraction * path.length();
    cast.normal = result.m_hitNormalWorld.normalized();
  }
  return cast;
}

PxCapsuleCast::EResult ExactCast(const PxCapsuleCast::SCore& moving, const btVector3& path, const STriangle& triangle,
                                 SCast& cast, PxCapsuleCast::STouch& touch) {
  const PxCapsuleCast::EResult result =
      PxCapsuleCast::castTriangle(moving, path, triangle.corners, triangle.margin, touch);
  cast.touched = result == PxCapsuleCast::EResult::eTouch;
  if (cast.touched) {
    cast.travelled = touch.fraction * path.length();
    cast.normal = touch.normal;
  }
  return result;
}

// The distance from a point to the triangle: to its foot on the plane
// where that lies inside, else to the nearest edge.
double PointToTriangle(const btVector3& point, const STriangle& triangle) {
  const btVector3* c = triangle.corners;
  const btVector3 normal = (c[1] - c[0]).cross(c[2] - c[0]).normalized();
  const btScalar height = normal.dot(point - c[0]);
  const btVector3 foot = point - normal * height;
  bool inside = true;
  double nearest = 1e30;
  for (int i = 0; i < 3; ++i) {
    const btVector3& from = c[i];
    const btVector3& to = c[(i + 1) % 3];
    inside = inside && (to - from).cross(foot - from).dot(normal) >= 0;
    nearest = std::min(nearest, PxCapsuleCast::coreDistance(Core(point, point, 0), Core(from, to, 0)));
  }
  return inside ? std::fabs(height) : nearest;
}

// The gap between the capsule and the grown triangle. The distance from a
// point moving along the core to the triangle is convex, so a ternary
// search finds its least: a check that does not rest on the cast's own
// closest points.
double GapTo(const PxCapsuleCast::SCore& moving, const STriangle& triangle) {
  auto at = [&](double s) {
    return PointToTriangle(moving.a + (moving.b - moving.a) * static_cast<btScalar>(s), triangle);
  };
  double low = 0.0;
  double high = 1.0;
  for (int i = 0; i < 60; ++i) {
    const double one = low + (high - low) / 3.0;
    const double two = high - (high - low) / 3.0;
    if (at(one) < at(two)) {
      high = two;
    } else {
      low = one;
    }
  }
  return at(0.5 * (low + high)) - moving.radius - triangle.margin;
}

struct STriangleCase {
  const char* name;
  PxCapsuleCast::SCore moving;
  btVector3 path;
  STriangle triangle;
  PxCapsuleCast::EResult result;
  // The distance travelled to the touch, where known in closed form.
  double travelled;
};

// A floor under the fighter, a wall ahead of it (+x), in map units.
const STriangle kFloor{{btVector3(-100, 0, -100), btVector3(-100, 0, 100), btVector3(100, 0, 0)}, 0.04f};
const STriangle kWall{{btVector3(60, -10, -100), btVector3(60, 200, 0), btVector3(60, -10, 100)}, 0.04f};
// A step's edge running along z at height 20, x 40, its top away from +x.
const STriangle kStepTop{{btVector3(40, 20, -100), btVector3(40, 20, 100), btVector3(140, 20, 0)}, 0.0f};

const STriangleCase kTriangleCases[] = {
    {"falling onto the floor", Upright(0, 0, 30, 70, 19.364f), btVector3(0, -20, 0), kFloor, kTouch,
     30.0 - 19.364 - 0.04},
    {"falling, too little to reach the floor", Upright(0, 0, 30, 70, 19.364f), btVector3(0, -10, 0), kFloor, kMiss, 0},
    {"walking into the wall", kFighter, btVector3(50, 0, 0), kWall, kTouch, 60.0 - 19.364 - 0.04},
    {"walking into the wall obliquely", kFighter, btVector3(50, 0, 30), kWall, kTouch, -1},
    {"walking away from the wall", kFighter, btVector3(-30, 0, 0), kWall, kMiss, 0},
    {"walking along the floor it stands on", Upright(0, 0, 19.364f + 0.04f + 0.0005f, 70, 19.364f), btVector3(20, 0, 5),
     kFloor, kMiss, 0},
    {"standing on the floor, pressed down", Upright(0, 0, 19.364f + 0.04f + 0.0005f, 70, 19.364f), btVector3(0, -5, 0),
     kFloor, kTouch, 0.0},
    {"walking into a step's edge", Upright(0, 0, 5, 70, 19.364f), btVector3(40, 0, 0), kStepTop, kTouch, 40.0 - 19.364},
    {"a foot onto a step's edge", Upright(20 + 5, 0, 40, 70, 19.364f), btVector3(0, -40, 0), kStepTop, kTouch,
     40.0 - 20.0 - std::sqrt(19.364 * 19.364 - (40.0 - 25.0) * (40.0 - 25.0))},
    {"the core through the triangle", Upright(0, 0, -20, 70, 19.364f), btVector3(10, 0, 0), kFloor, kUnsure, 0},
};

TEST(CapsuleTriangleCast, AgreesWithTheConvexCastCaseByCase) {
  for (const STriangleCase& c : kTriangleCases) {
    SCOPED_TRACE(c.name);
    PxCapsuleCast::STouch touch;
    SCast exact;
    ASSERT_EQ(ExactCast(c.moving, c.path, c.triangle, exact, touch), c.result);
    if (c.result == kUnsure) continue;
    const SCast bullet = BulletCast(c.moving, c.path, c.triangle);
    ASSERT_EQ(bullet.touched, exact.touched);
    if (!exact.touched) continue;
    if (c.travelled >= 0.0) {
      EXPECT_NEAR(exact.travelled, c.travelled, 1e-4);
    }
    EXPECT_NEAR(exact.travelled, bullet.travelled, kTravelTolerance);
    EXPECT_GT(exact.normal.dot(bullet.normal), 0.999f);
    EXPECT_LT(exact.normal.dot(c.path), 0.0f);
    const btVector3 shift = c.path.normalized() * static_cast<btScalar>(exact.travelled);
    EXPECT_NEAR(GapTo(Core(c.moving.a + shift, c.moving.b + shift, c.moving.radius), c.triangle), 0.0, 1e-3);
    // The point lies on the grown triangle's surface: as far from the
    // moved core as the capsule's radius.
    EXPECT_NEAR(
        PxCapsuleCast::coreDistance(Core(touch.point, touch.point, 0), Core(c.moving.a + shift, c.moving.b + shift, 0)),
        c.moving.radius, 1e-3);
  }
}

// Random capsules near random triangles, in the sizes of the game's
// capsules and of the demo map's (1/64 of them): where both touch, the
// exact touch lies on the surface, no later than the cast's, and the cast's
// lies within its tolerance of the surface.
TEST(CapsuleTriangleCast, AgreesWithTheConvexCastOnRandomPairs) {
  std::mt19937 random(58);
  for (float scale : {1.0f, 1.0f / 64.0f}) {
    CRandomShapes shapes(random, scale);
    int touches = 0;
    int differ = 0;
    for (int i = 0; i < 2000; ++i) {
      const btVector3 at = shapes.Place();
      const btVector3 second = at + shapes.Place();
      const btVector3 third = at + shapes.Place();
      const STriangle triangle{{at, second, third}, i % 2 == 0 ? 0.0f : 0.04f * scale};
      const btVector3 from = shapes.Place();
      const PxCapsuleCast::SCore moving = Core(from, from + kUp * shapes.Size() * 3.0f, shapes.Size());
      const btVector3 path = shapes.Direction() * (120.0f * scale);
      SCast exact;
      PxCapsuleCast::STouch touch;
      const PxCapsuleCast::EResult result = ExactCast(moving, path, triangle, exact, touch);
      if (result == kUnsure || GapTo(moving, triangle) <= PxCapsuleCast::kTouchTolerance) continue;
      const SCast bullet = BulletCast(moving, path, triangle);
      touches += exact.touched ? 1 : 0;
      // Where they differ, the move only grazes the triangle.
      if (exact.touched != bullet.touched) {
        ++differ;
        continue;
      }
      if (!exact.touched) continue;
      SCOPED_TRACE(i);
      const double slack = 1e-4 * (1.0 + 200.0 * scale);
      auto gapAfter = [&](double travelled) {
        const btVector3 shift = path.normalized() * static_cast<btScalar>(travelled);
        return GapTo(Core(moving.a + shift, moving.b + shift, moving.radius), triangle);
      };
      EXPECT_NEAR(gapAfter(exact.travelled), 0.0, slack);
      EXPECT_GE(exact.travelled, bullet.travelled - slack);
      EXPECT_LE(gapAfter(bullet.travelled), PxCapsuleCast::kTouchTolerance + slack);
      EXPECT_GT(exact.normal.dot(bullet.normal), 0.99f);
    }
    EXPECT_GT(touches, 100);
    EXPECT_LE(differ, 2);
  }
}

}  // namespace
