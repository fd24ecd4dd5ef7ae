// The exact capsule-against-capsule sweep against Bullet's own convex cast
// of the same two capsules, which the controllers' sweeps used before.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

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

// Many random pairs near each other, in the sizes of the game's capsules
// and of the demo map's (1/64 of them).
TEST(CapsuleCast, AgreesWithTheConvexCastOnRandomPairs) {
  std::mt19937 random(57);
  for (float scale : {1.0f, 1.0f / 64.0f}) {
    std::uniform_real_distribution<float> place(-80.0f * scale, 80.0f * scale);
    std::uniform_real_distribution<float> size(5.0f * scale, 30.0f * scale);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int touches = 0;
    int differ = 0;
    for (int i = 0; i < 2000; ++i) {
      const bool upright = i % 2 == 0;
      auto axis = [&] { return upright ? kUp : btVector3(unit(random), unit(random), unit(random)); };
      const btVector3 at(place(random), place(random), place(random));
      const PxCapsuleCast::SCore still = Core(at, at + axis() * size(random) * 3.0f, size(random));
      const btVector3 from(place(random), place(random), place(random));
      const PxCapsuleCast::SCore moving = Core(from, from + axis() * size(random) * 3.0f, size(random));
      const btVector3 path = btVector3(unit(random), upright ? 0.3f * unit(random) : unit(random), unit(random)) *
                             (120.0f * scale);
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

}  // namespace
