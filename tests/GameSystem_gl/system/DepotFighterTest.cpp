// The depot level through the game system with the offline room and the
// battle's neighbours: the local fighter stands at the blue revive point,
// the game camera sits on its eye, and it walks forward through its own
// operations while the battle frames run; the view is read back.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/CBattleWorld.h"
#include "GameSystem/src/player/camera/CCamera.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "tests/support/CHeadlessGL.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr float kMetre = 64.0f;

class DepotFighterTest : public DepotBattleTest {
 protected:
  DepotFighterTest() : DepotBattleTest(kWidth, kHeight) {}
  void Frames(int n, bool forward) {
    for (int i = 0; i < n; ++i) {
      if (forward) CActorPlayer::GetLocalPlayer()->MoveByAxes(0.0f, -1.0f);
      m_battle->System().Update(kFrame);
    }
  }
  static bool HasClear(const std::vector<uint8_t>& pixels) {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
      if (pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 255) return true;
    }
    return false;
  }
};

TEST_F(DepotFighterTest, TheFighterWalksForwardAndTheCameraSeesFromItsEye) {
  CActorPlayer* fighter = CActorPlayer::GetLocalPlayer();
  ASSERT_NE(fighter, nullptr);
  CPlayerManager* players = CPlayerManager::GetSingleton();
  ASSERT_NE(players, nullptr);
  EXPECT_EQ(players->GetLocalPlayer(), fighter);
  // Offline fighters are blue.
  EXPECT_EQ(players->GetBlueTeamAliveCount(), 1);
  EXPECT_EQ(players->GetRedTeamCount(), 0);
  // At the blue revive point, facing +x down the rooms.
  EXPECT_NEAR(fighter->GetPositionRef()[0], 2.0f * kMetre, 1.0f);
  EXPECT_NEAR(fighter->GetPositionRef()[2], 0.0f, 1.0f);
  float view[3];
  fighter->GetViewDirection(view);
  EXPECT_NEAR(view[0], 1.0f, 1e-3f);
  EXPECT_EQ(m_neighbours.GetLocalPlayer(), fighter);
  EXPECT_EQ(m_neighbours.GetPlayerByUid(m_neighbours.GetPlayerUid(fighter)), fighter);
  EXPECT_EQ(m_neighbours.GetRulesType(), 2);

  Frames(3, false);
  auto* world = dynamic_cast<CBattleWorld*>(g_GameNeighbours.battleWorld);
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->GetCamera(), nullptr);
  EXPECT_EQ(g_PlayerNeighbours.camera, world->GetCamera());
  EXPECT_EQ(m_battle->State()->GetCamera(), world->GetMainCamera());
  float eye[3];
  ASSERT_EQ(fighter->GetDummyWorldPosition(Engine::HashName("Camera"), eye), 1);
  const float* seen = world->GetCamera()->GetPosition();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(seen[i], eye[i], 1.0f) << i;
  float eyeAsked[3];
  float looking[3];
  ASSERT_TRUE(m_neighbours.GetLocalPlayerEye(eyeAsked, looking));
  EXPECT_NEAR(eyeAsked[1], eye[1], 1e-3f);
  const std::vector<uint8_t> before = m_battle->Draw(*m_gl);
  EXPECT_FALSE(HasClear(before));

  // A second and a half forward: past the middle of the first room.
  Frames(45, true);
  fighter->StopMoving(true);
  Frames(2, false);
  EXPECT_GT(fighter->GetPositionRef()[0], 6.0f * kMetre);
  EXPECT_NEAR(fighter->GetPositionRef()[2], 0.0f, 1.0f);
  ASSERT_EQ(fighter->GetDummyWorldPosition(Engine::HashName("Camera"), eye), 1);
  seen = world->GetCamera()->GetPosition();
  EXPECT_NEAR(seen[0], eye[0], 1.0f);
  const std::vector<uint8_t> after = m_battle->Draw(*m_gl);
  EXPECT_FALSE(HasClear(after));
  int changed = 0;
  for (size_t i = 0; i + 3 < before.size(); i += 4) changed += before[i] != after[i] || before[i + 1] != after[i + 1];
  EXPECT_GT(changed, kWidth * kHeight / 10);
}

}  // namespace
