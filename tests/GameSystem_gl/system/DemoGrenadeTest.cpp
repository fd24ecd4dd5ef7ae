#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Actor/src/physics/PhysXWorld.h"
#include "Actor/src/world/CActorEffectEntity.h"
#include "Actor/src/world/CBombObj.h"
#include "Actor/src/world/CDynamicObjManager.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "Actor/src/world/SBombObjInit.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "GameSystem_gl/system/DemoBattle.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "tests/support/CHeadlessGL.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr int32_t kDemoGrenade = 40004;
constexpr float kFrame = 1.0f / 30.0f;
// The demo grenade's sphere (the row's 0.0015625 m).
constexpr float kRadius = 0.1f;

// The demo battle with grenades thrown into its first room (nobody throws
// them yet: the thrower is none). They fall, roll and come to rest on the
// floor; the battle draws them there.
TEST(DemoGrenadeTest, GrenadesThrownInTheDemoLevelComeToRestOnItsFloorAndAreDrawnThere) {
  auto gl = StartDemoBattleGL(kWidth, kHeight);
  ASSERT_NE(gl, nullptr);
  CallList calls;
  CRecordingRoom room(&calls);
  room.m_nLocalSeat = 0;  // bombs take ids of this device's seat
  g_GameNeighbours.room = &room;
  std::string log;
  std::unique_ptr<CDemoBattle> battle = CDemoBattle::Load(kWidth, kHeight, &log);
  ASSERT_NE(battle, nullptr) << log;
  CGameState* state = battle->State();
  CDynamicObjManager* dynamics = CDynamicObjManager::GetSingleton();
  ASSERT_NE(dynamics, nullptr);
  // The battle made its world-object managers and filled the effect pools.
  ASSERT_NE(CEffectEntitySystem::GetSingleton(), nullptr);
  EXPECT_FALSE(CEffectEntitySystem::GetSingleton()->GetPool(16).empty());
  EXPECT_NE(CEffectEntitySystem::GetSingleton()->GetPool(16).front()->IsLoaded(), 0);

  // Three throws across the first room (x 0..10, z -4..4, 4 high).
  const float starts[3][3] = {{2.0f, 1.5f, -1.5f}, {3.0f, 1.2f, 0.0f}, {4.0f, 1.8f, 1.5f}};
  const float ways[3][3] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.6f, -0.8f}};
  std::vector<CBombObj*> grenades;
  for (int i = 0; i < 3; ++i) {
    SBombObjInit init;
    init.m_nItemID = kDemoGrenade;
    init.m_nDummyID = 5;
    for (int k = 0; k < 3; ++k) {
      init.m_vPos[k] = starts[i][k];
      init.m_vDir[k] = ways[i][k];
    }
    init.m_fSpeed = 1.0f;
    init.m_fLifeTime = 60.0f;  // they stay for the test
    init.m_nEquipID = kDemoGrenade;
    CBombObj* grenade = nullptr;
    Quietly([&] { grenade = dynamics->CreateBomb(&init, -1); });
    ASSERT_NE(grenade, nullptr) << i;
    EXPECT_EQ(grenade->GetType(), GAMEOBJ_TYPE_BOMB);
    EXPECT_GE(grenade->GetCRID(), kCRIDSeatBase);
    ASSERT_NE(grenade->GetBody(), nullptr);
    grenades.push_back(grenade);
  }
  // The battle's frames: the previous step fetched, the battle updated, one
  // fixed physics step issued.
  for (int frame = 0; frame < 150; ++frame) {
    FetchPxResults();
    state->Update(kFrame);
    StepPxScene(kFrame);
  }
  FetchPxResults();
  state->Update(kFrame);
  for (size_t i = 0; i < grenades.size(); ++i) {
    const float* at = grenades[i]->GetPositionRef();
    EXPECT_TRUE(grenades[i]->GetBody()->isSleeping()) << i;
    // On the floor (y = 0), within Bullet's resting distance of a sphere
    // this small.
    EXPECT_GT(at[1], kRadius - 0.02f) << i;
    EXPECT_LT(at[1], kRadius + 0.06f) << i;
    EXPECT_GT(at[0], 0.0f) << i;
    EXPECT_LT(at[0], 10.0f) << i;
    EXPECT_GT(at[2], -4.0f) << i;
    EXPECT_LT(at[2], 4.0f) << i;
    EXPECT_FALSE(grenades[i]->IsDead()) << i;
  }

  // Seen from close by, the first grenade covers the middle of the frame;
  // hidden, the floor shows there instead.
  const float* target = grenades[0]->GetPositionRef();
  Engine::CCamera3D* camera = state->GetCamera();
  ASSERT_NE(camera, nullptr);
  camera->SetPerspective(60.0f, float(kWidth) / kHeight, 0.05f, 100.0f);
  camera->SetPosition(target[0] - 0.6f, target[1] + 0.3f, target[2]);
  camera->SetDirection(0.6f, -0.3f, 0.0f);
  camera->SetUp(0.0f, 1.0f, 0.0f);
  const std::vector<uint8_t> withGrenades = battle->Draw(*gl);
  for (CBombObj* grenade : grenades) grenade->SetVisible(false);
  const std::vector<uint8_t> floorOnly = battle->Draw(*gl);
  // The map everywhere without them; around the middle, the first grenade.
  const SPixel middle = gl->ReadPixel(kWidth / 2, kHeight / 2);
  EXPECT_FALSE(middle.r > 200 && middle.g < 40 && middle.b > 200) << middle;
  int changed = 0;
  for (int y = kHeight / 2 - 8; y <= kHeight / 2 + 8; ++y) {
    for (int x = kWidth / 2 - 8; x <= kWidth / 2 + 8; ++x) {
      const size_t i = 4 * (size_t(y) * kWidth + x);
      changed += withGrenades[i] != floorOnly[i] || withGrenades[i + 1] != floorOnly[i + 1] ||
                 withGrenades[i + 2] != floorOnly[i + 2];
    }
  }
  EXPECT_GT(changed, 20);
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  battle.reset();
  g_GameNeighbours = SGameNeighbours();
}

}  // namespace
