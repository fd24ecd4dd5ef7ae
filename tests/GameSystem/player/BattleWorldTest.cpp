/*
 * Checks how CBattleWorld picks revive points, what creating its subsystems does to its state, and
 * what it answers when its neighbours are not there. Plant and Choose reduce a revive point to its
 * x coordinate, so a result names the point chosen. Creating the revive point subsystem acts as
 * the reset between battles, while the player manager is a real object that the caller has to
 * release and delete.
 */
#include "GameSystem/src/player/CBattleWorld.h"

#include <gtest/gtest.h>

#include <memory>

#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

namespace {

class BattleWorldTest : public ::testing::Test {
 protected:
  void Plant(int32_t id, float x, int32_t team) {
    const float position[3] = {x, 0.0f, 0.0f};
    // The facing follows from the id, so it tells which point was chosen: point 2 faces 1.0.
    m_world.AddRevivePoint(id, position, 0.5f * static_cast<float>(id), team);
  }
  // The x of the chosen point, -1 when none.
  float Choose(int32_t team, int32_t seat) {
    // No test plants a point at -1, so this value cannot be mistaken for a hit.
    float position[3] = {-1.0f, -1.0f, -1.0f};
    float facing = 0.0f;
    return m_world.ChooseRevivePoint(team, seat, position, &facing) ? position[0] : -1.0f;
  }
  CBattleWorld m_world;
};

TEST_F(BattleWorldTest, ChoosesARevivePointOfTheTeamBySeat) {
  EXPECT_EQ(Choose(1, 0), -1.0f);
  Plant(1, 100.0f, 1);
  Plant(2, 200.0f, 2);
  Plant(3, 300.0f, 1);
  Plant(4, 400.0f, 3);
  // Seats wrap around the points of the team: team 1 has two, so seat 2 is back at the first, and
  // with the single point of team 2 seat 5 still gets 200.
  struct {
    int32_t team, seat;
    float x;
  } const cases[] = {
      {1, 0, 100.0f}, {1, 1, 300.0f}, {1, 2, 100.0f}, {2, 5, 200.0f},
      // A team without points takes the single points.
      {4, 0, 400.0f},
  };
  for (const auto& c : cases) EXPECT_EQ(Choose(c.team, c.seat), c.x) << c.team << " " << c.seat;
  // Any seat: one of the team's.
  for (int i = 0; i < 20; ++i) {
    // Seat -1 leaves the choice open, so both points of team 1 are accepted; repeating it gives a
    // point of another team a chance to show up.
    const float x = Choose(1, -1);
    EXPECT_TRUE(x == 100.0f || x == 300.0f) << x;
  }
  float position[3];
  float facing = 0.0f;
  ASSERT_TRUE(m_world.ChooseRevivePoint(2, 0, position, &facing));
  EXPECT_FLOAT_EQ(facing, 1.0f);
}

TEST_F(BattleWorldTest, ANewBattleForgetsThePointsAndMakesThePlayerManager) {
  Plant(1, 100.0f, 3);
  const float minimum[3] = {0, 0, 0};
  const float maximum[3] = {1, 1, 1};
  m_world.AddReviveArea(2, minimum, maximum, 7);
  // Null is the expected result here and no failure: the call makes no object but empties both the
  // points and the areas.
  EXPECT_EQ(m_world.CreateSubsystem(IBattleSubsystem::kRevivePoints, nullptr), nullptr);
  EXPECT_TRUE(m_world.GetRevivePoints().empty());
  EXPECT_TRUE(m_world.GetReviveAreas().empty());

  std::unique_ptr<IBattleSubsystem> players(m_world.CreateSubsystem(IBattleSubsystem::kPlayerManager, nullptr));
  ASSERT_NE(players, nullptr);
  EXPECT_EQ(CPlayerManager::GetSingleton(), players.get());
  // Without the fighter's battle a player cannot be built, nor a bot
  // without a battle that makes them.
  SPlayerInit init;
  EXPECT_FALSE(m_world.CreatePlayer(init, CPlayerManager::kLocalPlayerActor));
  EXPECT_FALSE(m_world.CreatePlayer(init, CPlayerManager::kAIPlayerActor));
  int32_t team = 0;
  EXPECT_FALSE(m_world.GetLocalPlayerTeam(&team));
  // Release comes before the deletion; after both, the singleton must no longer point at the dead
  // manager.
  players->Release();
  players.reset();
  EXPECT_EQ(CPlayerManager::GetSingleton(), nullptr);
}

TEST_F(BattleWorldTest, WithoutASceneThereIsNoCamera) {
  m_world.CreateMainCamera(nullptr, nullptr);
  EXPECT_EQ(m_world.GetMainCamera(), nullptr);
  EXPECT_EQ(m_world.GetGameCamera(), nullptr);
  // The global the players use must stay null as well, not just the world's own getters.
  EXPECT_EQ(g_PlayerNeighbours.camera, nullptr);
}

}  // namespace
