/*
 * Drives a capsule character controller through walking, falling, crouching and jumping moves on
 * small cooked meshes, then checks where it stands, which collision flags it returns and which
 * hits it reports. The fixture puts a floor into a scene and creates a controller manager. Tests
 * add boxes or ramps, make a controller from a foot position and step it with Walk, which carries
 * the fall speed from one call to the next. Controllers made from the fixture's description share
 * one hit log unless a test sets another callback. Expected positions follow from the capsule's
 * sizes and contact offset.
 */
#include <cmath>
#include <vector>

#include "PhysicsWorld.h"

namespace {

constexpr float kStep = 0.033333335f;
// Lengths are 64 units to the metre, so gravity is -627.2 units per second squared, and a run of 5
// m/s covers 320 / 30 = 10.67 units a frame.
constexpr float kGravity = -9.8f * 64.0f;
constexpr float kPi = 3.14159265f;
// The fighter's capsule: 108.864 tall, radius 19.264, step offset 31.36.
constexpr float kRadius = 19.264f;
constexpr float kHeight = 108.864f - 2.0f * kRadius;
constexpr float kStepOffset = 31.36f;
// The gap the controller keeps from what it touches. Stopping positions include it: against a face
// at x = 200 the centre ends at 200 - 19.264 - 0.1 = 180.636.
constexpr float kContactOffset = 0.1f;
// Running at 5 m/s.
constexpr float kRunPerFrame = 5.0f * 64.0f * kStep;

// Triangles of boxes and slopes, front faces outward, cooked into one mesh.
struct SMeshBuilder {
  std::vector<float> points;
  std::vector<uint32_t> indices;

  // Corners must run counter-clockwise as seen from the front, because both triangles (0 1 2 and 0
  // 2 3) take their facing from that order. Corners are not shared between quads, so base is
  // simply the number of points already stored.
  void Quad(const PxVec3& a, const PxVec3& b, const PxVec3& c, const PxVec3& d) {
    const uint32_t base = static_cast<uint32_t>(points.size() / 3);
    for (const PxVec3& p : {a, b, c, d}) points.insert(points.end(), {p.x, p.y, p.z});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  void Box(const PxVec3& lo, const PxVec3& hi) {
    Quad({lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z});  // top
    Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});  // bottom
    Quad({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, lo.y, lo.z});  // -z
    Quad({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});  // +z
    Quad({lo.x, lo.y, lo.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {lo.x, hi.y, lo.z});  // -x
    Quad({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});  // +x
  }
  // A slope rising along +x from the floor at x0 by `degrees`, `length` along x,
  // across z in [-w, w], closed by a wall at its high end.
  void Ramp(float x0, float degrees, float length, float w) {
    // The rise follows from the run: 60 degrees over 60 units gives 60 * 1.732 = 103.9. The box
    // behind starts where the slope ends and has the same height, so its top is a 200 long landing
    // for a capsule that gets up.
    const float top = length * std::tan(degrees * kPi / 180.0f);
    Quad({x0, 0, -w}, {x0, 0, w}, {x0 + length, top, w}, {x0 + length, top, -w});
    Box({x0 + length, 0, -w}, {x0 + length + 200, top, w});
  }
  PxTriangleMeshDesc Desc() const { return MeshDesc(points, indices); }
};

// Keeps what moves report.
class CHitLog : public PxUserControllerHitReport {
 public:
  // Hits are copied in the order they arrive, so back() is the latest touch. Nothing empties the
  // log between moves; a test that wants the hits of one stretch has to clear it first.
  void onShapeHit(const PxControllerShapeHit& hit) override { shapes.push_back(hit); }
  void onControllerHit(const PxControllersHit& hit) override { controllers.push_back(hit); }
  void onObstacleHit(const PxControllerObstacleHit&) override { ++obstacles; }

  std::vector<PxControllerShapeHit> shapes;
  std::vector<PxControllersHit> controllers;
  int obstacles = 0;
};

class CapsuleController : public PhysicsWorld {
 protected:
  // The base goes first because the manager needs its foundation. The fall speed is reset here as
  // well as at its declaration, since one test calls TearDown and SetUp again on the same fixture
  // object for each of its cases.
  void SetUp() override {
    PhysicsWorld::SetUp();
    m_manager = PxCreateControllerManager(*m_foundation);
    m_fallSpeed = 0.0f;
    AddStatic(Cook(m_floor.Desc()));
  }
  void TearDown() override {
    // The manager goes before the base tears down the world its controllers stand in.
    if (m_manager != nullptr) m_manager->release();
    PhysicsWorld::TearDown();
  }

  PxCapsuleControllerDesc Desc(const PxVec3& foot) const {
    PxCapsuleControllerDesc desc;
    desc.radius = kRadius;
    desc.height = kHeight;
    // The position is the capsule's centre, so the foot is raised by 35.168 + 19.264, and by 0.01
    // more to start just clear of the ground. That clearance is less than the contact offset,
    // which is why tests first let the controller settle for a few frames.
    desc.position = PxExtendedVec3(foot.x, foot.y + 0.5 * kHeight + kRadius + 0.01, foot.z);
    // The limit is the cosine of the steepest walkable angle, here 45 degrees. A 30 degree ramp
    // (0.866) is within it, a 60 degree one (0.5) is not.
    desc.slopeLimit = 0.707f;
    desc.contactOffset = kContactOffset;
    desc.stepOffset = kStepOffset;
    desc.material = m_material;
    // The cast is needed because this method is const while the controller calls non-const methods
    // of the log.
    desc.callback = const_cast<CHitLog*>(&m_hits);
    return desc;
  }
  PxCapsuleController* Make(const PxVec3& foot, float stepOffset = kStepOffset) {
    PxCapsuleControllerDesc desc = Desc(foot);
    desc.stepOffset = stepOffset;
    auto* controller = static_cast<PxCapsuleController*>(m_manager->createController(*m_physics, m_scene, desc));
    // An ASSERT cannot be used in a function that returns a value, so a failed creation is
    // recorded here and the null is still returned.
    EXPECT_NE(controller, nullptr);
    return controller;
  }
  // A failed ASSERT leaves just this helper: the test is marked as failed but goes on without the
  // mesh.
  void AddMesh(const SMeshBuilder& mesh) { ASSERT_NE(AddStatic(Cook(mesh.Desc())), nullptr); }

  // Frames of the game's move: a horizontal velocity and gravity acting on a
  // vertical speed that the ground resets. Returns the flags of each frame
  // or'ed together.
  PxControllerFlags Walk(PxController& controller, const PxVec3& perFrame, int frames) {
    PxControllerFlags seen = 0;
    for (int i = 0; i < frames; ++i) {
      // Even from rest this is 0.5 * -627.2 / 900 = -0.35, so a standing capsule is pressed down
      // every frame and goes on reporting the ground. Without that push a level move would have
      // nothing below to touch.
      const float dy = m_fallSpeed * kStep + 0.5f * kGravity * kStep * kStep;
      const PxControllerFlags flags =
          controller.move(PxVec3(perFrame.x, dy, perFrame.z), 0.0001f, kStep, PxControllerFilters());
      // The speed outlives the call, so many calls of one frame fall just like one call of many
      // frames. In the air it grows by 20.9 a frame, making the second step of a fall -1.05.
      m_fallSpeed = (flags & PxControllerFlag::eCOLLISION_DOWN) != 0 ? 0.0f : m_fallSpeed + kGravity * kStep;
      seen |= flags;
    }
    return seen;
  }

  PxControllerManager* m_manager = nullptr;
  CHitLog m_hits;
  float m_fallSpeed = 0.0f;
};

TEST_F(CapsuleController, IsPlacedByItsCentreWithTheFootBelowByHalfItsHeightAndItsOffsets) {
  PxCapsuleController* controller = Make(PxVec3(0, 0, 0));
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->getType(), PxControllerShapeType::eCAPSULE);
  EXPECT_NEAR(controller->getPosition().y, 54.442, 1e-4);
  // The foot lies below the contact offset too: 54.442 - 54.532 = -0.09, slightly under the floor
  // until the first move settles it.
  EXPECT_NEAR(controller->getFootPosition().y, 54.442 - (0.5 * kHeight + kRadius + kContactOffset), 1e-4);
  EXPECT_FLOAT_EQ(controller->getStepOffset(), kStepOffset);
  EXPECT_EQ(m_manager->getNbControllers(), 1u);
  EXPECT_EQ(m_manager->getController(0), controller);
  EXPECT_EQ(m_manager->getController(1), nullptr);

  // Its actor stands in the scene: a kinematic body with an upright capsule.
  PxRigidDynamic* actor = controller->getActor();
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(actor->getScene(), m_scene);
  EXPECT_NE(actor->getRigidDynamicFlags() & PxRigidDynamicFlag::eKINEMATIC, 0);
  // A capsule shape lies along its local x axis, so standing upright means the actor's rotation
  // turns x into up.
  EXPECT_NEAR(actor->getGlobalPose().q.rotate(PxVec3(1, 0, 0)).y, 1.0f, 1e-5f);

  // A shrink keeps the centre: the foot rises by half the change.
  const PxExtendedVec3 centre = controller->getPosition();
  ASSERT_TRUE(controller->setHeight(kHeight - 25.6f));
  EXPECT_EQ(controller->getPosition(), centre);
  EXPECT_NEAR(controller->getFootPosition().y, -0.09 + 12.8, 1e-4);
  // A refused height must leave the old one in place, which the next line checks.
  EXPECT_FALSE(controller->setHeight(-1.0f));
  EXPECT_FLOAT_EQ(controller->getHeight(), kHeight - 25.6f);

  ASSERT_TRUE(controller->setFootPosition(PxExtendedVec3(5, 10, 5)));
  EXPECT_NEAR(controller->getFootPosition().y, 10.0, 1e-4);
  EXPECT_NEAR(actor->getGlobalPose().p.x, 5.0f, 1e-5f);

  // Counted before the release, which must take the controller's own actor out of the scene with
  // it.
  const uint32_t actors = m_scene->getNbActors();
  controller->release();
  EXPECT_EQ(m_scene->getNbActors(), actors - 1);
  EXPECT_EQ(m_manager->getNbControllers(), 0u);
}

TEST_F(CapsuleController, DescriptionsOutOfRangeAreRefusedWithAReport) {
  struct SCase {
    const char* name;
    void (*spoil)(PxCapsuleControllerDesc&);
  };
  const SCase cases[] = {
      {"zero radius", [](PxCapsuleControllerDesc& d) { d.radius = 0; }},
      {"negative height", [](PxCapsuleControllerDesc& d) { d.height = -1; }},
      {"no material", [](PxCapsuleControllerDesc& d) { d.material = nullptr; }},
      {"zero up", [](PxCapsuleControllerDesc& d) { d.upDirection = PxVec3(); }},
      {"slope limit above 1", [](PxCapsuleControllerDesc& d) { d.slopeLimit = 1.5f; }},
      {"zero contact offset", [](PxCapsuleControllerDesc& d) { d.contactOffset = 0; }},
      {"step above the capsule", [](PxCapsuleControllerDesc& d) { d.stepOffset = 200; }},
      {"position not finite", [](PxCapsuleControllerDesc& d) { d.position.y = std::nan(""); }},
      {"constrained climbing",
       [](PxCapsuleControllerDesc& d) { d.climbingMode = PxCapsuleClimbingMode::eCONSTRAINED; }},
  };
  // Each case spoils one field of an otherwise valid description, so a refusal can be put down to
  // that field. The errors are cleared every time, or the report of the case before would satisfy
  // the check.
  for (const SCase& c : cases) {
    PxCapsuleControllerDesc desc = Desc(PxVec3());
    c.spoil(desc);
    m_errors.Clear();
    EXPECT_EQ(m_manager->createController(*m_physics, m_scene, desc), nullptr) << c.name;
    EXPECT_TRUE(m_errors.Saw("not valid")) << c.name;
  }
  EXPECT_EQ(m_manager->createController(*m_physics, nullptr, Desc(PxVec3())), nullptr);
  // Refused creations must not leave anything registered with the manager.
  EXPECT_EQ(m_manager->getNbControllers(), 0u);
}

struct SClimb {
  const char* name;
  // Ignored when slope is above zero, which is what selects the ramp.
  float stepHeight;  // a box step, or with `slope` a ramp of that many degrees
  float slope;
  float stepOffset;
  bool climbs;
};

const SClimb kClimbs[] = {
    {"a 19.2 step", 19.2f, 0, kStepOffset, true},
    {"a 40 step", 40.0f, 0, kStepOffset, false},
    {"a 19.2 step at step offset 0.001", 19.2f, 0, 0.001f, false},
    {"a 30 degree ramp", 0, 30, kStepOffset, true},
    {"a 30 degree ramp at step offset 0.001", 0, 30, 0.001f, true},
    {"a 60 degree ramp", 0, 60, kStepOffset, false},
};

TEST_F(CapsuleController, WithoutASlopeLimitSteepRampsAreWalkedButWallsStillStop) {
  SMeshBuilder mesh;
  mesh.Ramp(100, 60, 60, 200);
  mesh.Box({300, 0, -200}, {350, 300, 200});
  AddMesh(mesh);
  PxCapsuleControllerDesc desc = Desc(PxVec3());
  desc.slopeLimit = 0.0f;
  PxController* controller = m_manager->createController(*m_physics, m_scene, desc);
  ASSERT_NE(controller, nullptr);
  // Two frames to settle, then 40 frames that would cover 427 units. That is more than enough to
  // reach the wall at 300, so the end position shows the stop and not the length of the walk.
  Walk(*controller, PxVec3(), 2);
  Walk(*controller, PxVec3(kRunPerFrame, 0, 0), 40);
  // Up the ramp, over its top and on to the wall.
  EXPECT_NEAR(controller->getFootPosition().y, 60.0 * std::sqrt(3.0), 0.1);
  EXPECT_NEAR(controller->getPosition().x, 300.0 - kRadius - kContactOffset, 0.1);
  EXPECT_NE(controller->getCollisionFlags() & PxControllerFlag::eCOLLISION_SIDES, 0);
}

TEST_F(CapsuleController, ClimbsStepsUpToItsStepOffsetAndSlopesWithinItsLimit) {
  for (const SClimb& c : kClimbs) {
    // Every case needs an empty world. This ends the set-up made by the framework or by the
    // previous case; the last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
    SMeshBuilder mesh;
    if (c.slope > 0) {
      mesh.Ramp(100, c.slope, 150, 200);
    } else {
      mesh.Box({100, 0, -200}, {400, c.stepHeight, 200});
    }
    AddMesh(mesh);
    PxCapsuleController* controller = Make(PxVec3(0, 0, 0), c.stepOffset);
    ASSERT_NE(controller, nullptr);
    Walk(*controller, PxVec3(), 3);  // settles on the floor
    ASSERT_NE(controller->getCollisionFlags() & PxControllerFlag::eCOLLISION_DOWN, 0) << c.name;
    EXPECT_NEAR(controller->getFootPosition().y, 0.0, 0.1) << c.name;

    // 20 frames cover at most about 213 units, which ends before the ramp's top at 250 and the
    // box's end at 400. A successful climb is therefore measured while still on the slope or the
    // step.
    const PxControllerFlags seen = Walk(*controller, PxVec3(kRunPerFrame, 0, 0), 20);
    const double foot = controller->getFootPosition().y;
    const double x = controller->getPosition().x;
    if (c.climbs) {
      EXPECT_GT(x, 150.0) << c.name;
      const double expected = c.slope > 0 ? (x - 100) * std::tan(c.slope * kPi / 180) : c.stepHeight;
      // On a slope the capsule rests on its rounded bottom, a little above
      // the surface under its axis (by r (1 / cos a - 1)).
      EXPECT_NEAR(foot, expected, c.slope > 0 ? 0.2 * kRadius : 0.1) << c.name;
      EXPECT_NE(controller->getCollisionFlags() & PxControllerFlag::eCOLLISION_DOWN, 0) << c.name;
    } else {
      EXPECT_LT(x, 100.0) << c.name;
      EXPECT_NEAR(foot, 0.0, 0.1) << c.name;
      // The flags of the whole walk are used for the sides, since the touch may have come in any
      // frame, while the ground must be there in the last one.
      EXPECT_NE(seen & PxControllerFlag::eCOLLISION_SIDES, 0) << c.name;
      EXPECT_NE(controller->getCollisionFlags() & PxControllerFlag::eCOLLISION_DOWN, 0) << c.name;
    }
  }
}

TEST_F(CapsuleController, WalkingDownStepsWithinItsStepOffsetKeepsItOnTheGround) {
  SMeshBuilder mesh;
  // Two drops of 19.2 each, both below the step offset of 31.36, with the last one ending on the
  // floor at x = 200.
  mesh.Box({-200, 0, -200}, {100, 38.4f, 200});
  mesh.Box({100, 0, -200}, {200, 19.2f, 200});
  AddMesh(mesh);
  PxCapsuleController* controller = Make(PxVec3(0, 38.4f, 0));
  Walk(*controller, PxVec3(), 2);
  for (int frame = 0; frame < 25; ++frame) {
    // One frame per call, because the or'ed flags of a longer walk would hide a single frame in
    // the air.
    EXPECT_NE(Walk(*controller, PxVec3(kRunPerFrame, 0, 0), 1) & PxControllerFlag::eCOLLISION_DOWN, 0) << frame;
  }
  EXPECT_GT(controller->getPosition().x, 250.0);
  EXPECT_NEAR(controller->getFootPosition().y, 0.0, 0.1);
}

TEST_F(CapsuleController, WalkingOffALedgeHigherThanItsStepOffsetFalls) {
  SMeshBuilder mesh;
  mesh.Box({-200, 0, -200}, {100, 100, 200});
  AddMesh(mesh);
  PxCapsuleController* controller = Make(PxVec3(0, 100, 0));
  Walk(*controller, PxVec3(), 2);
  int airborne = 0;
  for (int frame = 0; frame < 40; ++frame) {
    // Counts the frames without ground. A drop of 100 takes about 0.56 s, or 17 frames, so the
    // bound of 5 is loose and 40 frames leave time to land.
    airborne += (Walk(*controller, PxVec3(kRunPerFrame, 0, 0), 1) & PxControllerFlag::eCOLLISION_DOWN) == 0;
  }
  EXPECT_GE(airborne, 5);
  EXPECT_NEAR(controller->getFootPosition().y, 0.0, 0.1);
}

TEST_F(CapsuleController, CrouchingAndStandingUpKeepTheFeetOnTheFloor) {
  PxCapsuleController* controller = Make(PxVec3(0, 0, 0));
  Walk(*controller, PxVec3(), 2);
  const float change = 108.864f - 83.264f;
  // The height changes about the centre; the move puts the feet back.
  ASSERT_TRUE(controller->setHeight(kHeight - change));
  // Shrinking by 25.6 lifts the foot by 12.8, and this move lowers the centre by the same amount,
  // so it must meet the floor.
  EXPECT_NE(controller->move(PxVec3(0, -0.5f * change, 0), 0.0001f, kStep, PxControllerFilters()) &
                PxControllerFlag::eCOLLISION_DOWN,
            0);
  EXPECT_NEAR(controller->getFootPosition().y, 0.0, 0.1);
  ASSERT_TRUE(controller->setHeight(kHeight));
  // Growing back pushes the foot 12.8 into the floor before the move lifts it out. No flag may be
  // set: the overlap at the start must neither count as a touch nor hold back the sideways part.
  EXPECT_EQ(controller->move(PxVec3(kRunPerFrame, 0.5f * change, 0), 0.0001f, kStep, PxControllerFilters()), 0);
  EXPECT_NEAR(controller->getFootPosition().y, 0.0, 0.1);
  EXPECT_NEAR(controller->getPosition().x, kRunPerFrame, 1e-3);
}

TEST_F(CapsuleController, FallingItTouchesNothingBelowUntilItLands) {
  PxCapsuleController* controller = Make(PxVec3(0, 150, 0));
  std::vector<int> down;
  for (int frame = 0; frame < 30; ++frame) {
    down.push_back((Walk(*controller, PxVec3(), 1) & PxControllerFlag::eCOLLISION_DOWN) != 0);
  }
  // 150 units take about 0.7 s of fall: about 21 frames in the air.
  int firstDown = 0;
  while (firstDown < 30 && down[firstDown] == 0) ++firstDown;
  // A capsule that never lands leaves firstDown at 30 and fails the upper bound.
  EXPECT_GE(firstDown, 18);
  EXPECT_LE(firstDown, 23);
  for (int frame = firstDown; frame < 30; ++frame) EXPECT_EQ(down[frame], 1) << frame;
  EXPECT_NEAR(controller->getFootPosition().y, 0.0, 0.1);
  EXPECT_FALSE(m_hits.shapes.empty());
  EXPECT_NEAR(m_hits.shapes.back().worldNormal.y, 1.0f, 1e-3f);
  EXPECT_EQ(m_hits.shapes.back().controller, controller);
  EXPECT_EQ(m_hits.shapes.back().actor->getType(), PxActorType::eRIGID_STATIC);
  EXPECT_TRUE(m_hits.shapes.back().triangleIndex == 0 || m_hits.shapes.back().triangleIndex == 1);
}

TEST_F(CapsuleController, AJumpIntoACeilingTouchesUp) {
  SMeshBuilder mesh;
  mesh.Box({-200, 150, -200}, {200, 160, 200});
  AddMesh(mesh);
  PxCapsuleController* controller = Make(PxVec3(0, 0, 0));
  // The top starts near 108.9, so a rise of 100 would pass the underside at 150. The flags are
  // compared as a whole: up must be set and nothing else.
  const PxControllerFlags flags = controller->move(PxVec3(0, 100, 0), 0.0001f, kStep, PxControllerFilters());
  EXPECT_EQ(flags, PxControllerFlag::eCOLLISION_UP);
  EXPECT_NEAR(controller->getPosition().y + 0.5 * kHeight + kRadius + kContactOffset, 150.0, 0.1);
}

TEST_F(CapsuleController, AWallStopsItAndADiagonalMoveSlidesAlongIt) {
  SMeshBuilder mesh;
  mesh.Box({200, 0, -300}, {260, 200, 300});
  AddMesh(mesh);
  PxCapsuleController* controller = Make(PxVec3(0, 0, 0));
  Walk(*controller, PxVec3(), 2);
  EXPECT_NE(Walk(*controller, PxVec3(kRunPerFrame, 0, 0), 30) & PxControllerFlag::eCOLLISION_SIDES, 0);
  EXPECT_NEAR(controller->getPosition().x, 200.0 - kRadius - kContactOffset, 0.1);
  EXPECT_NEAR(controller->getPosition().z, 0.0, 1e-3);

  const PxControllerFlags flags = Walk(*controller, PxVec3(kRunPerFrame, 0, kRunPerFrame), 10);
  EXPECT_NE(flags & PxControllerFlag::eCOLLISION_SIDES, 0);
  EXPECT_NEAR(controller->getPosition().x, 200.0 - kRadius - kContactOffset, 0.1);
  // The wall takes away the x part alone; all ten frames of z, 106.7 units, must remain.
  EXPECT_NEAR(controller->getPosition().z, 10 * kRunPerFrame, 1.0);
  EXPECT_NEAR(controller->getFootPosition().y, 0.0, 0.1);

  // Filter words that the wall's query words lack let the move through it.
  const PxFilterData other(0, 0, 0, 2048);
  EXPECT_EQ(controller->move(PxVec3(100, 0, 0), 0.0001f, kStep, PxControllerFilters(&other)), 0);
  // From 180.636 the move ends at 280.636, which is 20.6 past the wall's far face at 260 and so
  // clear of it by more than radius and contact offset. The move back can then run into that face
  // from outside.
  EXPECT_GT(controller->getPosition().x, 250.0);
  const PxFilterData world(0, 0, 0, 1024);
  EXPECT_NE(controller->move(PxVec3(-100, 0, 0), 0.0001f, kStep, PxControllerFilters(&world)) &
                PxControllerFlag::eCOLLISION_SIDES,
            0);
}

// Logs the shape hits of the outer move; the first one moves the controller
// into the wall again from within the report, sliding the other way.
class CMovingAgain : public PxUserControllerHitReport {
 public:
  void onShapeHit(const PxControllerShapeHit& hit) override {
    // Hits of the nested move come to this same object. They are dropped so that outer holds the
    // touches of the outer move alone and can be compared with a run that had no nested move.
    if (m_bInside) return;
    outer.push_back(hit);
    if (!again) return;
    // Cleared before the move, so one report starts one nested move and no more.
    again = false;
    m_bInside = true;
    hit.controller->move(PxVec3(kRunPerFrame, -1, -2 * kRunPerFrame), 0.0001f, kStep, PxControllerFilters());
    m_bInside = false;
  }
  void onControllerHit(const PxControllersHit&) override {}
  void onObstacleHit(const PxControllerObstacleHit&) override {}

  std::vector<PxControllerShapeHit> outer;
  bool again = false;

 private:
  bool m_bInside = false;
};

TEST_F(CapsuleController, AReportThatMovesTheControllerAgainStillHearsEveryTouchOfItsMove) {
  SMeshBuilder mesh;
  mesh.Box({200, 0, -300}, {260, 200, 300});
  AddMesh(mesh);
  CMovingAgain report;
  PxCapsuleControllerDesc desc = Desc(PxVec3(150, 0, 0));
  desc.callback = &report;
  PxController* controller = m_manager->createController(*m_physics, m_scene, desc);
  ASSERT_NE(controller, nullptr);
  const PxExtendedVec3 start = controller->getPosition();
  // Settling touches the floor and is reported too, so the log is cleared and the nested move
  // armed after it; armed earlier, the settling would use it up. The log is returned as a copy,
  // which keeps the first run's hits when the second clears them.
  auto intoTheWall = [&](bool again) {
    controller->setPosition(start);
    Walk(*controller, PxVec3(), 2);
    report.outer.clear();
    report.again = again;
    // From x = 150 this aims for 182, past the stop at 180.636, and also 1 down, so one move
    // touches both wall and floor.
    controller->move(PxVec3(3 * kRunPerFrame, -1, kRunPerFrame), 0.0001f, kStep, PxControllerFilters());
    return report.outer;
  };
  const std::vector<PxControllerShapeHit> plain = intoTheWall(false);
  const std::vector<PxControllerShapeHit> moved = intoTheWall(true);
  ASSERT_GE(plain.size(), 2u);
  ASSERT_EQ(moved.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(moved[i].shape, plain[i].shape);
    // Exact equality is meant: both runs start from the same position, so the nested move must not
    // change even the last bit of a later hit.
    EXPECT_EQ(moved[i].worldPos.x, plain[i].worldPos.x);
    EXPECT_EQ(moved[i].worldPos.y, plain[i].worldPos.y);
    EXPECT_EQ(moved[i].worldPos.z, plain[i].worldPos.z);
    EXPECT_EQ(moved[i].worldNormal.x, plain[i].worldNormal.x);
    EXPECT_EQ(moved[i].length, plain[i].length);
  }
}

TEST_F(CapsuleController, BodiesAndOtherCapsulesStopItAndAreReported) {
  PxCapsuleController* walker = Make(PxVec3(0, 0, 0));
  PxCapsuleController* other = Make(PxVec3(150, 0, 0));
  Walk(*walker, PxVec3(), 2);
  Walk(*walker, PxVec3(kRunPerFrame, 0, 0), 20);
  // The other controller is met at 0.8 of its radius, the scale the ray and ball tests also find
  // on the actor: 150 - 19.264 - 0.1 - 15.411 = 115.2.
  EXPECT_NEAR(walker->getPosition().x, 150.0 - kRadius - kContactOffset - kRadius * 0.8, 0.5);
  ASSERT_FALSE(m_hits.controllers.empty());
  EXPECT_EQ(m_hits.controllers.back().controller, walker);
  EXPECT_EQ(m_hits.controllers.back().other, other);
  EXPECT_NE(walker->getCollisionFlags() & PxControllerFlag::eCOLLISION_SIDES, 0);

  // Moves that look at static shapes only pass it.
  PxControllerFilters staticOnly(nullptr, PxSceneQueryFilterFlag::eSTATIC);
  walker->move(PxVec3(100, 0, 0), 0.0001f, kStep, staticOnly);
  EXPECT_GT(walker->getPosition().x, 150.0);

  // A resting box stops it too.
  PxRigidDynamic* box = m_physics->createRigidDynamic(PxTransform(PxVec3(400, 20, 0)));
  // Half sizes, so the box stands on the floor and is 40 high, above the step offset: it has to
  // block and cannot be stepped on. Its near face is at 380.
  ASSERT_NE(box->createShape(PxBoxGeometry(20, 20, 60), *m_material), nullptr);
  m_scene->addActor(*box);
  m_hits.shapes.clear();
  Walk(*walker, PxVec3(kRunPerFrame, 0, 0), 30);
  EXPECT_NEAR(walker->getPosition().x, 380.0 - kRadius - kContactOffset, 0.5);
  bool sawBox = false;
  for (const PxControllerShapeHit& hit : m_hits.shapes) sawBox = sawBox || hit.actor == box;
  EXPECT_TRUE(sawBox);
  EXPECT_EQ(m_hits.obstacles, 0);
}

TEST_F(CapsuleController, UnmaskedRaysFindItsActorAndMaskedRaysPassIt) {
  PxCapsuleController* controller = Make(PxVec3(0, 0, 0));
  int owner = 0;
  controller->getActor()->userData = &owner;
  const PxVec3 origin(-300, 50, 0);
  PxRaycastHit hit;
  ASSERT_TRUE(m_scene->raycastSingle(origin, PxVec3(1, 0, 0), 600, PxSceneQueryFlag::eDISTANCE, hit));
  EXPECT_EQ(hit.actor->userData, &owner);
  // The ray meets the straight side of the actor's capsule, whose radius is 0.8 * 19.264 = 15.41,
  // at a distance of about 284.6.
  EXPECT_NEAR(hit.distance, 300.0f - 0.8f * kRadius, 0.1f);
  // The world's rays carry filter words the capsule lacks.
  const PxSceneQueryFilterData world(PxFilterData(0, 0, 0, 1024));
  EXPECT_FALSE(m_scene->raycastSingle(origin, PxVec3(1, 0, 0), 600, PxSceneQueryFlag::eDISTANCE, hit, world));
}

TEST_F(CapsuleController, AFallingBallRestsOnItsCapsule) {
  PxCapsuleController* controller = Make(PxVec3(0, 0, 0));
  PxRigidDynamic* ball = m_physics->createRigidDynamic(PxTransform(PxVec3(0, 200, 0)));
  ASSERT_NE(ball->createShape(PxSphereGeometry(5.0f), *m_material), nullptr);
  m_scene->addActor(*ball);
  // Three seconds, enough for the drop and for coming to rest. The ball starts exactly above the
  // axis, as it has to balance on a rounded top. Results are fetched, waiting for them, before the
  // next step may begin.
  for (int i = 0; i < 90; ++i) {
    m_scene->simulate(kStep);
    m_scene->fetchResults(true);
  }
  // The actor's top is 54.442 + 0.8 * 54.432 = 98.0, so the ball's centre should rest near 103.
  const float top = static_cast<float>(controller->getPosition().y) + 0.8f * (0.5f * kHeight + kRadius);
  EXPECT_NEAR(ball->getGlobalPose().p.y, top + 5.0f, 1.0f);
}

TEST_F(CapsuleController, MovesThatAreNotFiniteAreRefusedAndSizesOutOfRangeIgnored) {
  PxCapsuleController* controller = Make(PxVec3(0, 0, 0));
  const PxExtendedVec3 before = controller->getPosition();
  m_errors.Clear();
  // One bad component refuses the whole move: no flags, no change of position, and a report.
  EXPECT_EQ(controller->move(PxVec3(std::nanf(""), 0, 0), 0.0001f, kStep, PxControllerFilters()), 0);
  EXPECT_EQ(controller->getPosition(), before);
  EXPECT_TRUE(m_errors.Saw("not finite"));
  EXPECT_FALSE(controller->setPosition(PxExtendedVec3(0, INFINITY, 0)));
  controller->setStepOffset(-1.0f);
  // The setter returns nothing to check, so a refused value shows only in the old one still being
  // there.
  EXPECT_FLOAT_EQ(controller->getStepOffset(), kStepOffset);
  controller->setStepOffset(0.001f);
  EXPECT_FLOAT_EQ(controller->getStepOffset(), 0.001f);
  EXPECT_FALSE(controller->setClimbingMode(PxCapsuleClimbingMode::eCONSTRAINED));
}

}  // namespace
