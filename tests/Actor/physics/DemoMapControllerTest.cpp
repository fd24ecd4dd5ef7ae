// A fighter's capsule controller made through the physics world walks the
// cooked demo map: three rooms in a row along +x joined by doors 2.4 m wide
// and 2.6 m high on the walls x = 10 m and x = 18 m. The demo map is drawn
// with one unit to the metre; the walks run on it as cooked, with the
// fighter's sizes, offsets and gravity divided by 64, and on the depot map,
// the same rooms cooked in map units, with the fighter as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Actor/src/physics/PhysXWorld.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "platform/physics/controller/PxControllerSweep.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "support/Quietly.h"

namespace {

using physx::PxControllerFlag;
using physx::PxControllerFlags;

// Map units to the metre of the map as walked.
class DemoMapController : public ::testing::TestWithParam<float> {
 protected:
  void SetUp() override {
    Engine::GetEngine()->Init(-1, 1, 1, 0, 16);
    ASSERT_EQ(InitPhysX(), 0);
    m_metre = GetParam();
    int loaded = 0;
    const char* path = m_metre == 1.0f ? ZORVO_CONTENT_DIR "/demo.bmap3d" : ZORVO_CONTENT_DIR "/depot.bmap3d";
    Quietly([&] { loaded = m_map.LoadFromFile(path); });
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(CreatePxScene(), 0);
    ASSERT_EQ(m_map.CookPhysics(GetPxPhysics(), GetPxCooking(), GetPxScene()), 1);
  }
  void TearDown() override { ShutdownPhysX(); }

  // The fighter's lengths (map units) in the units of the map as walked.
  float Fighter(float length) const { return length * m_metre / 64.0f; }
  float Radius() const { return Fighter(19.264f); }
  float ContactOffset() const { return Fighter(0.1f); }

  // A controller standing at (x, 0, z) metres, made as the fighter's is.
  physx::PxController* Stand(float x, float z) {
    physx::PxCapsuleControllerDesc desc;
    desc.radius = Radius();
    desc.height = Fighter(108.864f) - 2.0f * desc.radius;
    desc.position = physx::PxExtendedVec3(x * m_metre, 0.5 * desc.height + desc.radius + Fighter(0.01f), z * m_metre);
    desc.upDirection = physx::PxVec3(0, 1, 0);
    desc.slopeLimit = 0.707f;
    desc.contactOffset = ContactOffset();
    desc.stepOffset = Fighter(31.36f);
    desc.callback = GetControllerHitReport();
    desc.material = GetPxDefaultMaterial();
    return CreatePxController(desc);
  }

  // Frames of running along `dir` with gravity; the flags of all of them.
  PxControllerFlags Run(physx::PxController& controller, const physx::PxVec3& dir, int frames) {
    const float gravity = -9.8f * m_metre;
    const physx::PxVec3 step = dir.getNormalized() * (5.0f * m_metre * kPxStepTime);
    PxControllerFlags seen = 0;
    float fall = 0.0f;
    for (int i = 0; i < frames; ++i) {
      const float dy = fall * kPxStepTime + 0.5f * gravity * kPxStepTime * kPxStepTime;
      const PxControllerFlags flags = controller.move(physx::PxVec3(step.x, dy, step.z), Fighter(0.0001f), kPxStepTime,
                                                      physx::PxControllerFilters());
      fall = (flags & PxControllerFlag::eCOLLISION_DOWN) != 0 ? 0.0f : fall + gravity * kPxStepTime;
      seen |= flags;
    }
    return seen;
  }

  Engine::CBspSceneManager m_map;
  float m_metre = 1.0f;
};

struct SWalk {
  const char* name;
  float z;
  physx::PxVec3 dir;
  bool passes;
};

const SWalk kWalks[] = {
    {"through the door", 0.0f, {1, 0, 0}, true},
    {"beside the door", 2.5f, {1, 0, 0}, false},
    {"slanting along the wall into the doorway", -2.5f, {1, 0, 0.5f}, true},
};

TEST_P(DemoMapController, WalkingPlusXPassesTheDoorAndStopsBesideIt) {
  for (const SWalk& walk : kWalks) {
    physx::PxController* controller = Stand(7.0f, walk.z);
    ASSERT_NE(controller, nullptr) << walk.name;
    const PxControllerFlags seen = Run(*controller, walk.dir, 45);
    const physx::PxExtendedVec3 centre = controller->getPosition();
    EXPECT_NEAR(controller->getFootPosition().y, 0.0, 0.01 * m_metre) << walk.name;
    EXPECT_NE(controller->getCollisionFlags() & PxControllerFlag::eCOLLISION_DOWN, 0) << walk.name;
    if (walk.passes) {
      EXPECT_GT(centre.x, 11.0 * m_metre) << walk.name;
    } else {
      EXPECT_NEAR(centre.x, 10.0 * m_metre - Radius() - ContactOffset(), 0.01 * m_metre) << walk.name;
      EXPECT_NE(seen & PxControllerFlag::eCOLLISION_SIDES, 0) << walk.name;
    }
    if (walk.dir.z != 0.0f) {
      EXPECT_NE(seen & PxControllerFlag::eCOLLISION_SIDES, 0) << walk.name;
    }
    controller->release();
  }
}

TEST_P(DemoMapController, ControllersNeedASceneAndGoWithIt) {
  ASSERT_NE(Stand(5.0f, 0.0f), nullptr);
  physx::PxScene* scene = GetPxScene();
  const uint32_t actors = scene->getNbActors();
  ASSERT_NE(Stand(5.0f, 2.0f), nullptr);
  EXPECT_EQ(scene->getNbActors(), actors + 1);
  // The scene takes the controllers still alive with it.
  ReleasePxScene();
  EXPECT_EQ(Stand(5.0f, 0.0f), nullptr);
  ASSERT_EQ(CreatePxScene(), 0);
  EXPECT_NE(Stand(5.0f, 0.0f), nullptr);
  EXPECT_NE(GetControllerHitReport(), nullptr);
  EXPECT_EQ(GetPxControllerHitReport(), GetControllerHitReport());
}

// A crowd of 48 capsules round a point of the first room, most running at
// it (some of them into the walls), every fifth standing still, in a fresh
// world each time: where each one is after every frame, and its flags.
std::vector<double> CrowdTrack(float metre, bool shortcuts, bool exactCapsules = true) {
  physx::PxControllerSweep::setShortcuts(shortcuts);
  physx::PxControllerSweep::setExactCapsules(exactCapsules);
  std::vector<double> track;
  Engine::CBspSceneManager map;
  int loaded = 0;
  Quietly([&] { loaded = map.LoadFromFile(metre == 1.0f ? ZORVO_CONTENT_DIR "/demo.bmap3d" : ZORVO_CONTENT_DIR "/depot.bmap3d"); });
  if (loaded != 1 || InitPhysX() != 0 || CreatePxScene() != 0 ||
      map.CookPhysics(GetPxPhysics(), GetPxCooking(), GetPxScene()) != 1) {
    return track;
  }
  const float fighter = metre / 64.0f;
  std::vector<physx::PxController*> crowd;
  for (int i = 0; i < 48; ++i) {
    const float ring = 1.0f + 0.7f * static_cast<float>(i / 12);
    const float angle = 6.2831853f * static_cast<float>(i % 12) / 12.0f + 0.2f * static_cast<float>(i / 12);
    physx::PxCapsuleControllerDesc desc;
    desc.radius = 19.264f * fighter * (i % 3 == 0 ? 1.3f : 1.0f);
    desc.height = 108.864f * fighter - 2.0f * desc.radius;
    desc.position = physx::PxExtendedVec3((5.0f + ring * std::cos(angle)) * metre,
                                          0.5 * desc.height + desc.radius + 0.01 * fighter,
                                          ring * std::sin(angle) * metre);
    desc.slopeLimit = 0.707f;
    desc.contactOffset = 0.1f * fighter;
    desc.stepOffset = 31.36f * fighter;
    desc.callback = GetControllerHitReport();
    desc.material = GetPxDefaultMaterial();
    crowd.push_back(CreatePxController(desc));
    if (crowd.back() == nullptr) return {};
  }
  std::vector<float> fall(crowd.size(), 0.0f);
  const float gravity = -9.8f * metre;
  for (int frame = 0; frame < 40; ++frame) {
    for (size_t i = 0; i < crowd.size(); ++i) {
      const physx::PxExtendedVec3 at = crowd[i]->getPosition();
      // The last ring runs outwards, into the walls.
      const float sign = i >= 36 ? -1.0f : 1.0f;
      physx::PxVec3 run(sign * static_cast<float>(5.0 * metre - at.x), 0.0f, sign * static_cast<float>(-at.z));
      run = i % 5 == 4 ? physx::PxVec3(0, 0, 0) : run.getNormalized() * (5.0f * metre * kPxStepTime);
      run.y = fall[i] * kPxStepTime + 0.5f * gravity * kPxStepTime * kPxStepTime;
      const PxControllerFlags flags = crowd[i]->move(run, 0.0001f * fighter, kPxStepTime, physx::PxControllerFilters());
      fall[i] = (flags & PxControllerFlag::eCOLLISION_DOWN) != 0 ? 0.0f : fall[i] + gravity * kPxStepTime;
      const physx::PxExtendedVec3 now = crowd[i]->getPosition();
      track.insert(track.end(), {now.x, now.y, now.z, static_cast<double>(flags)});
    }
    StepPxScene(kPxStepTime);
    FetchPxResults();
  }
  ShutdownPhysX();
  physx::PxControllerSweep::setShortcuts(true);
  physx::PxControllerSweep::setExactCapsules(true);
  return track;
}

// The crowd did press: many moves were stopped at the side.
int SideStops(const std::vector<double>& track) {
  int sides = 0;
  for (size_t i = 3; i < track.size(); i += 4) {
    sides += (static_cast<int>(track[i]) & PxControllerFlag::eCOLLISION_SIDES) != 0 ? 1 : 0;
  }
  return sides;
}

// On the demo map as cooked and on the depot map in map units, capsules
// meeting capsules by the convex cast as the world's sweep does.
TEST(DemoMapCrowd, EndsWhereItWouldWithEverySweepMadeInFull) {
  Engine::GetEngine()->Init(-1, 1, 1, 0, 16);
  for (float metre : {1.0f, 64.0f}) {
    SCOPED_TRACE(metre);
    const std::vector<double> full = CrowdTrack(metre, false);
    const std::vector<double> cut = CrowdTrack(metre, true, false);
    ASSERT_EQ(full.size(), 48u * 40u * 4u);
    ASSERT_EQ(cut.size(), full.size());
    size_t first = full.size();
    for (size_t i = 0; i < full.size() && first == full.size(); ++i) first = full[i] != cut[i] ? i : first;
    EXPECT_EQ(first, full.size()) << "frame " << first / (48 * 4) << ", capsule " << first / 4 % 48;
    EXPECT_GT(SideStops(full), 48 * 10);
  }
}

// The crowd's feet after the last frame, in map units above the floor.
std::vector<double> LastFeet(const std::vector<double>& track, float metre) {
  const double foot = (54.432 + 0.1) * metre / 64.0;
  std::vector<double> feet;
  for (size_t i = 39 * 48 * 4; i < track.size(); i += 4) feet.push_back(track[i + 1] - foot);
  return feet;
}

// Capsules meeting capsules and the map's triangles by the exact sweep: the
// convex cast stops up to its tolerance (a thousandth of a map unit) short
// of a touch, farther at a slant, so the two crowds part by about that much
// across the floor. Each capsule ends within it, and after every frame all
// but a few are within twice it (a slanting slide gone the other way for a
// frame, or a slide along a wall the cast keeps its tolerance off); none
// strays by a quarter of its radius. Upward they part by more where the crowd was made
// sunk into the floor beside a neighbour it overlaps: the exact sweep lets
// the first step lift such a capsule onto the floor.
TEST(DemoMapCrowd, EndsNearWhereItWouldWithCapsulesSweptExactly) {
  Engine::GetEngine()->Init(-1, 1, 1, 0, 16);
  constexpr double kTolerance = 1e-3;
  for (float metre : {1.0f, 64.0f}) {
    SCOPED_TRACE(metre);
    const std::vector<double> full = CrowdTrack(metre, false);
    const std::vector<double> exact = CrowdTrack(metre, true);
    ASSERT_EQ(full.size(), 48u * 40u * 4u);
    ASSERT_EQ(exact.size(), full.size());
    const double sunk = 0.09 * metre / 64.0;
    int beyond = 0;
    int flagsDiffer = 0;
    for (size_t i = 0; i < full.size(); i += 4) {
      const double across = std::max(std::fabs(full[i] - exact[i]), std::fabs(full[i + 2] - exact[i + 2]));
      const double up = exact[i + 1] - full[i + 1];
      const size_t frame = i / (48 * 4);
      const size_t capsule = i / 4 % 48;
      beyond += across > 2.0 * kTolerance ? 1 : 0;
      flagsDiffer += full[i + 3] != exact[i + 3] ? 1 : 0;
      EXPECT_LT(across, 0.25 * 19.264 * metre / 64.0) << "frame " << frame << ", capsule " << capsule;
      EXPECT_GT(up, -kTolerance) << "frame " << frame << ", capsule " << capsule;
      EXPECT_LT(up, sunk + 0.02 * metre / 64.0) << "frame " << frame << ", capsule " << capsule;
      if (frame == 39) {
        EXPECT_LE(across, kTolerance) << "capsule " << capsule;
      }
    }
    EXPECT_LE(beyond, 48 * 40 / 200);
    EXPECT_LE(flagsDiffer, 48 * 40 / 200);
    EXPECT_GT(SideStops(exact), 48 * 10);
  }
}

// The crowd is made with its feet 0.09 fighter units into the floor, many
// capsules overlapping a neighbour. Each running one's first step lifts it
// and sets it down on the floor; the convex cast stopped the step of some beside the
// neighbour they overlap, by the sign of an error in its normal, and left
// them sunk for good.
TEST(DemoMapCrowd, StandsOnTheFloorBesideTheNeighboursItOverlaps) {
  Engine::GetEngine()->Init(-1, 1, 1, 0, 16);
  for (float metre : {1.0f, 64.0f}) {
    SCOPED_TRACE(metre);
    const std::vector<double> feet = LastFeet(CrowdTrack(metre, true), metre);
    ASSERT_EQ(feet.size(), 48u);
    // Those standing still take no step and stay where they were made.
    for (size_t i = 0; i < feet.size(); ++i) {
      if (i % 5 != 4) {
        EXPECT_GT(feet[i], -1e-4 * metre) << "capsule " << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AsCookedAndInMapUnits, DemoMapController, ::testing::Values(1.0f, 64.0f));

}  // namespace
