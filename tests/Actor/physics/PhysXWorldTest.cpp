/*
 * Drives the one physics world behind the free functions of PhysXWorld.h: bringing it up and down,
 * making and refusing scenes, stepping by a fixed time and logging errors. That state is global,
 * so the fixture brings the world up before each test and takes it down afterwards. While a scene
 * exists, a frame fetches the results of the last step before it asks for the next. InitPhysX and
 * CreatePxScene return 0 on success, whereas the map and config loaders return 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actor/src/physics/MyPxErrorCallback.h"
#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/config/CGameConfigReader.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoStream.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "support/Quietly.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);

class PhysXWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::GetEngine()->Init(-1, 1, 1, 0, 16);
    ASSERT_EQ(InitPhysX(), 0);
  }
  void TearDown() override {
    ShutdownPhysX();
    // Runs even when an ASSERT leaves the test early, so replaced creators do not carry over into
    // the next test.
    SetPhysXCreators(nullptr);
  }
};

TEST_F(PhysXWorldTest, FramesOfAFiftiethStepOnTheSecondAndFourthOnly) {
  ASSERT_EQ(CreatePxScene(), 0);
  // Time adds up to 0.02, then 0.04, which pays for a step; the rest plus 0.02 is too little, plus
  // 0.04 is enough. The pattern 0, 1, 0, 1 holds only for a step time above 0.03 and up to 0.04.
  std::vector<int> steps;
  for (int frame = 0; frame < 4; ++frame) {
    FetchPxResults();
    steps.push_back(StepPxScene(0.02f));
  }
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(GetPxScene()->getTimestamp(), 2u);
  EXPECT_NEAR(GetPxStepAccumulator(), 0.08f - 2 * kPxStepTime, 1e-6f);
  // A slow frame is worked off one step per frame.
  FetchPxResults();
  EXPECT_EQ(StepPxScene(0.1f), 1);
  FetchPxResults();
  EXPECT_EQ(StepPxScene(0.0f), 1);
  // Leaving with a step pending fetches it first.
  ReleasePxScene();
  EXPECT_EQ(GetPxScene(), nullptr);
}

TEST_F(PhysXWorldTest, WithoutASceneStepsAreCountedAndASecondSceneIsRefused) {
  EXPECT_EQ(StepPxScene(0.04f), 1);
  EXPECT_EQ(StepPxScene(0.01f), 0);
  ASSERT_EQ(CreatePxScene(), 0);
  physx::PxScene* first = GetPxScene();
  EXPECT_EQ(CreatePxScene(), kFail);
  EXPECT_EQ(GetPxScene(), first);
  // The refused call must not leave a second scene behind in the physics object.
  EXPECT_EQ(GetPxPhysics()->getNbScenes(), 1u);
  ASSERT_NE(GetPxDefaultMaterial(), nullptr);
  EXPECT_FLOAT_EQ(GetPxDefaultMaterial()->getStaticFriction(), 0.5f);
  EXPECT_FLOAT_EQ(GetPxDefaultMaterial()->getRestitution(), 0.1f);
}

// Takes the foundation as an argument, so by the time it fails there is already an object for
// InitPhysX to undo.
physx::PxCooking* NoCooking(uint32_t, physx::PxFoundation&, const physx::PxCookingParams&) { return nullptr; }

TEST_F(PhysXWorldTest, InitAndShutdownRepeatAndAFailedInitLeavesNothingBehind) {
  EXPECT_EQ(InitPhysX(), 0);  // already up
  ShutdownPhysX();
  EXPECT_EQ(GetPxPhysics(), nullptr);
  ShutdownPhysX();
  const SPhysXCreators failing = {physx::PxCreateFoundation, physx::PxCreatePhysics, NoCooking};
  SetPhysXCreators(&failing);
  EXPECT_EQ(InitPhysX(), kFail);
  EXPECT_EQ(IsPhysXInitialised(), 0);
  EXPECT_EQ(GetPxPhysics(), nullptr);
  EXPECT_EQ(GetPxCooking(), nullptr);
  EXPECT_EQ(CreatePxScene(), kFail);
  SetPhysXCreators(nullptr);
  ASSERT_EQ(InitPhysX(), 0);
  EXPECT_EQ(CreatePxScene(), 0);
  ShutdownPhysX();  // takes the scene with it
  EXPECT_EQ(GetPxScene(), nullptr);
  EXPECT_EQ(InitPhysX(), 0);
}

TEST_F(PhysXWorldTest, ErrorsOfThePhysicsLayerBecomeOneLogLine) {
  MyPxErrorCallback callback;
  const std::string log = Quietly([&] { callback.reportError(physx::PxErrorCode::eINVALID_PARAMETER, "bad", "x.cpp", 7); });
  EXPECT_EQ(log, "PhysX: code = 4, message = bad, file = x.cpp, line = 7\n");
}

TEST_F(PhysXWorldTest, ASphereOverTheCookedDemoMapFallsWithTheConfiguredGravityAndSleepsOnTheFloor) {
  Engine::CStream config;
  ASSERT_EQ(config.LoadFromFile(ZORVO_CONTENT_DIR "/Game.xml"), 1);
  int read = 0;
  Quietly([&] { read = LoadConfig_GameParams(&config); });
  ASSERT_EQ(read, 1);
  const float gravity = g_GameSettings.m_vGlobalGravity.y;
  ASSERT_FLOAT_EQ(gravity, -9.8f * 64.0f);

  Engine::CBspSceneManager map;
  int loaded = 0;
  Quietly([&] { loaded = map.LoadFromFile(ZORVO_CONTENT_DIR "/demo.bmap3d"); });
  ASSERT_EQ(loaded, 1);
  ASSERT_EQ(CreatePxScene(), 0);
  physx::PxScene* scene = GetPxScene();
  ASSERT_EQ(map.CookPhysics(GetPxPhysics(), GetPxCooking(), scene), 1);
  EXPECT_EQ(scene->getGravity().y, gravity);

  // In the third room (x 18..30, floor y 0, ceiling 5).
  const float radius = 1.5f, top = 3.4f;
  // The ball's top starts at 3.4 + 1.5 = 4.9, just under the ceiling.
  physx::PxRigidDynamic* ball = GetPxPhysics()->createRigidDynamic(physx::PxTransform(physx::PxVec3(24, top, 0)));
  ASSERT_NE(ball->createShape(physx::PxSphereGeometry(radius), *GetPxDefaultMaterial()), nullptr);
  // Mass and inertia are worked out from the attached shapes, so the sphere has to be there first.
  ASSERT_TRUE(physx::PxRigidBodyExt::updateMassAndInertia(*ball, 0.1f));
  int owner = 0;
  ball->userData = &owner;
  scene->addActor(*ball);

  // A step's results stay pending until the next fetch, so one more FetchPxResults follows the
  // last frame before the ball is read.
  auto frame = [] {
    FetchPxResults();
    StepPxScene(kPxStepTime);
  };
  frame();
  frame();
  FetchPxResults();
  // Gravity is added to the velocity before the position moves: the two steps fall 1 and 2 times g
  // * dt * dt, 3 in all.
  EXPECT_NEAR(ball->getLinearVelocity().y, 2 * gravity * kPxStepTime, 1e-2f);
  EXPECT_NEAR(ball->getGlobalPose().p.y, top + 3 * gravity * kPxStepTime * kPxStepTime, 1e-3f);
  for (int i = 0; i < 300 && !ball->isSleeping(); ++i) frame();
  FetchPxResults();
  EXPECT_TRUE(ball->isSleeping());
  EXPECT_NEAR(ball->getGlobalPose().p.y, radius, 0.1f);
  EXPECT_NEAR(ball->getGlobalPose().p.x, 24.0f, 0.1f);

  // The ray starts below the ceiling and meets the resting ball at about y = 3, before the floor.
  physx::PxRaycastHit hit;
  ASSERT_TRUE(scene->raycastSingle(physx::PxVec3(24, 4.9f, 0), physx::PxVec3(0, -1, 0), 10,
                                   physx::PxSceneQueryFlag::eDISTANCE, hit));
  EXPECT_EQ(hit.actor->userData, &owner);
  // Releases the scene while the local map is still alive; TearDown runs only after the map is
  // destroyed.
  ReleasePxScene();
}

}  // namespace
