// A fighter's capsule controller made through the physics world walks the
// cooked demo map: three rooms in a row along +x joined by doors 2.4 wide
// and 2.6 high on the walls x = 10 and x = 18. The demo map is drawn with
// one unit to the metre, so the capsule, its offsets and gravity take the
// fighter's sizes divided by 64.
#include <gtest/gtest.h>

#include "Actor/src/physics/PhysXWorld.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "support/Quietly.h"

namespace {

using physx::PxControllerFlag;
using physx::PxControllerFlags;

constexpr float kScale = 1.0f / 64.0f;
constexpr float kRadius = 19.264f * kScale;
constexpr float kHeight = (108.864f - 2 * 19.264f) * kScale;
constexpr float kContactOffset = 0.1f * kScale;
constexpr float kGravity = -9.8f;
constexpr float kRunPerFrame = 5.0f * kPxStepTime;

class DemoMapController : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::GetEngine()->Init(-1, 1, 1, 0, 16);
    ASSERT_EQ(InitPhysX(), 0);
    int loaded = 0;
    Quietly([&] { loaded = m_map.LoadFromFile(ZORVO_CONTENT_DIR "/demo.bmap3d"); });
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(CreatePxScene(), 0);
    ASSERT_EQ(m_map.CookPhysics(GetPxPhysics(), GetPxCooking(), GetPxScene()), 1);
  }
  void TearDown() override { ShutdownPhysX(); }

  // A controller standing at (x, 0, z), made as the fighter's is.
  physx::PxController* Stand(float x, float z) {
    physx::PxCapsuleControllerDesc desc;
    desc.position = physx::PxExtendedVec3(x, 0.5 * kHeight + kRadius + 0.01 * kScale, z);
    desc.upDirection = physx::PxVec3(0, 1, 0);
    desc.slopeLimit = 0.707f;
    desc.contactOffset = kContactOffset;
    desc.stepOffset = 31.36f * kScale;
    desc.callback = GetControllerHitReport();
    desc.material = GetPxDefaultMaterial();
    desc.radius = kRadius;
    desc.height = kHeight;
    return CreatePxController(desc);
  }

  // Frames of running along `dir` with gravity; the flags of all of them.
  PxControllerFlags Run(physx::PxController& controller, const physx::PxVec3& dir, int frames) {
    PxControllerFlags seen = 0;
    float fall = 0.0f;
    for (int i = 0; i < frames; ++i) {
      const physx::PxVec3 step = dir.getNormalized() * kRunPerFrame;
      const float dy = fall * kPxStepTime + 0.5f * kGravity * kPxStepTime * kPxStepTime;
      const PxControllerFlags flags =
          controller.move(physx::PxVec3(step.x, dy, step.z), 0.0001f * kScale, kPxStepTime, physx::PxControllerFilters());
      fall = (flags & PxControllerFlag::eCOLLISION_DOWN) != 0 ? 0.0f : fall + kGravity * kPxStepTime;
      seen |= flags;
    }
    return seen;
  }

  Engine::CBspSceneManager m_map;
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

TEST_F(DemoMapController, WalkingPlusXPassesTheDoorAndStopsBesideIt) {
  for (const SWalk& walk : kWalks) {
    physx::PxController* controller = Stand(7.0f, walk.z);
    ASSERT_NE(controller, nullptr) << walk.name;
    const PxControllerFlags seen = Run(*controller, walk.dir, 45);
    const physx::PxExtendedVec3 centre = controller->getPosition();
    EXPECT_NEAR(controller->getFootPosition().y, 0.0, 0.01) << walk.name;
    EXPECT_NE(controller->getCollisionFlags() & PxControllerFlag::eCOLLISION_DOWN, 0) << walk.name;
    if (walk.passes) {
      EXPECT_GT(centre.x, 11.0) << walk.name;
    } else {
      EXPECT_NEAR(centre.x, 10.0 - kRadius - kContactOffset, 0.01) << walk.name;
      EXPECT_NE(seen & PxControllerFlag::eCOLLISION_SIDES, 0) << walk.name;
    }
    if (walk.dir.z != 0.0f) {
      EXPECT_NE(seen & PxControllerFlag::eCOLLISION_SIDES, 0) << walk.name;
    }
    controller->release();
  }
}

TEST_F(DemoMapController, ControllersNeedASceneAndGoWithIt) {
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

}  // namespace
