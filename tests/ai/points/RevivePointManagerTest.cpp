// The revive and spawn points: reservation, fighters near a point, seats,
// the overrun spawn area of the versus modes, and the battle world's
// planting handed to the manager.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/CBattleWorld.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/IBattleSubsystem.h"
#include "ai/points/CBattleServices.h"
#include "ai/points/CRevivePointManager.h"
#include "support/Quietly.h"
#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/system/GameNeighbourDoubles.h"

namespace {

constexpr int32_t kCampaign = 101;
constexpr int32_t kTeamMode = 201;

class RevivePointManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_GameSettings = SGameSettings();
    g_GameSettings.f_RevivePointCheckRadius = 64.0f;
    std::srand(7);
    m_points.SetFighterSource([this](std::vector<CRevivePointManager::SFighter>* out) { *out = m_fighters; });
  }
  void TearDown() override { g_GameSettings = SGameSettings(); }

  // Points id, id + 1, ... along x, 10 m apart, at y 0.
  void AddPoints(int team, int32_t firstId, int count) {
    for (int i = 0; i < count; ++i) {
      const float x = 640.0f * static_cast<float>(firstId + i);
      if (team == 3) {
        m_points.AddSinglePoint(firstId + i, x, 0.0f, 0.0f, 0.0f);
      } else {
        m_points.AddTeamPoint(firstId + i, x, 0.0f, 0.0f, 0.0f, team);
      }
    }
  }
  void Stand(float x, float y, float z, int team, bool dead = false) {
    CRevivePointManager::SFighter fighter;
    fighter.m_afPosition[0] = x;
    fighter.m_afPosition[1] = y;
    fighter.m_afPosition[2] = z;
    fighter.m_nTeam = team;
    fighter.m_bDead = dead;
    m_fighters.push_back(fighter);
  }
  int32_t Reserve(int32_t gameMode, int32_t competition, int32_t team, int32_t seat) {
    const SRevivePoint* point = m_points.ReservePointFor(gameMode, competition, team, seat);
    return point != nullptr ? point->m_nId : -1;
  }

  CRevivePointManager m_points;
  std::vector<CRevivePointManager::SFighter> m_fighters;
};

TEST_F(RevivePointManagerTest, ThreeSpawnsAtOnceGetThreePoints) {
  AddPoints(3, 1, 3);
  std::set<int32_t> chosen;
  for (int i = 0; i < 3; ++i) chosen.insert(Reserve(kCampaign, 0, 2, -1));
  EXPECT_EQ(chosen, (std::set<int32_t>{1, 2, 3}));
  for (const SRevivePoint& point : m_points.GetSinglePoints()) EXPECT_FLOAT_EQ(point.m_fTimer, 3.0f);
  // A fourth finds them all reserved and takes the first.
  EXPECT_EQ(Reserve(kCampaign, 0, 2, -1), 1);
}

TEST_F(RevivePointManagerTest, EveryPointBlockedGivesTheFirst) {
  AddPoints(1, 4, 3);
  // A fighter within 1 m of each point (y is raised 12.8 above the waypoint).
  for (int i = 0; i < 3; ++i) Stand(640.0f * static_cast<float>(4 + i) + 60.0f, 12.8f, 0.0f, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Reserve(kTeamMode, 0, 1, -1), 4);
  // With radius 0 nobody blocks: the next reservation takes another point.
  g_GameSettings.f_RevivePointCheckRadius = 0.0f;
  for (SRevivePoint* point : {m_points.FindPoint(4), m_points.FindPoint(5), m_points.FindPoint(6)}) {
    point->m_fTimer = -1.0f;
  }
  std::set<int32_t> chosen;
  for (int i = 0; i < 3; ++i) chosen.insert(Reserve(kTeamMode, 0, 1, -1));
  EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(RevivePointManagerTest, ALivingMonsterOfTheOtherSideKeepsAFighterFromItsPoint) {
  AddPoints(3, 1, 3);
  CallList calls;
  CRecordingBattle battle(&calls);
  battle.m_bAIManager = true;
  // On point 2 an enemy; on point 1 a dead one; on point 3 one of the
  // fighter's own side.
  CTestLiving enemy(GAMEOBJ_TYPE_MONSTER);
  CTestLiving corpse(GAMEOBJ_TYPE_MONSTER);
  CTestLiving friendly(GAMEOBJ_TYPE_MONSTER);
  const struct {
    CTestLiving* monster;
    int32_t point;
    int team;
  } placed[] = {{&enemy, 2, kCampEvil}, {&corpse, 1, kCampEvil}, {&friendly, 3, kCampBlue}};
  for (const auto& p : placed) {
    const float at[3] = {640.0f * static_cast<float>(p.point) + 20.0f, 12.8f, 0.0f};
    p.monster->SetPosition(at);
    p.monster->SetTeam(p.team);
    battle.m_Monsters.push_back(p.monster);
  }
  corpse.SetLivingFlags(static_cast<uint8_t>(corpse.GetLivingFlags() | CLivingObj::kFlagDead));
  ASSERT_TRUE(corpse.IsDead());
  g_GameNeighbours.battle = &battle;
  std::set<int32_t> chosen;
  for (int i = 0; i < 12; ++i) {
    chosen.insert(Reserve(kCampaign, 0, kCampBlue, -1));
    for (const SRevivePoint& point : m_points.GetSinglePoints()) m_points.FindPoint(point.m_nId)->m_fTimer = -1.0f;
  }
  g_GameNeighbours.battle = nullptr;
  EXPECT_EQ(chosen, (std::set<int32_t>{1, 3}));
}

TEST_F(RevivePointManagerTest, OnlyALivingFighterOfTheOtherSideKeepsOneFromAPoint) {
  AddPoints(3, 1, 3);
  // On point 1 a dead enemy, on point 2 a living one, on point 3 a team
  // mate: points 1 and 3 stay free to a blue fighter.
  const struct {
    int32_t point;
    int team;
    bool dead;
  } placed[] = {{1, kCampRed, true}, {2, kCampRed, false}, {3, kCampBlue, false}};
  for (const auto& p : placed) Stand(640.0f * static_cast<float>(p.point) + 20.0f, 12.8f, 0.0f, p.team, p.dead);
  std::set<int32_t> chosen;
  for (int i = 0; i < 12; ++i) {
    chosen.insert(Reserve(kCampaign, 0, kCampBlue, -1));
    for (const SRevivePoint& point : m_points.GetSinglePoints()) m_points.FindPoint(point.m_nId)->m_fTimer = -1.0f;
  }
  EXPECT_EQ(chosen, (std::set<int32_t>{1, 3}));
}

TEST_F(RevivePointManagerTest, SeatsShareTheirTeamsPointsInPairs) {
  AddPoints(2, 10, 4);
  AddPoints(3, 20, 2);
  struct SCase {
    int32_t competition, seat, id;
  } const cases[] = {{0, 0, 10}, {0, 1, 11}, {0, 2, 11}, {0, 3, 12}, {0, 4, 12}, {0, 5, 13},
                     // Death match seats take the single point of their index.
                     {100, 0, 20}, {100, 1, 21}};
  for (const SCase& c : cases) {
    EXPECT_EQ(Reserve(kTeamMode, c.competition, 2, c.seat), c.id) << c.competition << " seat " << c.seat;
  }
}

TEST_F(RevivePointManagerTest, ASeatPastTheListChoosesFreely) {
  AddPoints(1, 30, 3);
  m_points.FindPoint(30)->m_fTimer = 3.0f;
  m_points.FindPoint(31)->m_fTimer = 3.0f;
  EXPECT_EQ(Reserve(kTeamMode, 0, 1, 5), 32);
  // No list of that kind: nothing, and the outputs stay.
  float position[3] = {1.0f, 2.0f, 3.0f};
  float facing = 9.0f;
  EXPECT_EQ(Reserve(kTeamMode, 0, 7, 0), -1);
  EXPECT_EQ(Reserve(kTeamMode, 0, 2, -1), -1);
  EXPECT_FALSE(m_points.GetRevivePoint(position, &facing, 1, 0)) << "no level design";
  EXPECT_FLOAT_EQ(position[0], 1.0f);
  EXPECT_FLOAT_EQ(facing, 9.0f);
}

// Every living red fighter stands outside the red area and two blue
// fighters inside it: a red fighter is placed at a blue point.
TEST_F(RevivePointManagerTest, AnOverrunRedAreaSendsRedToBluePoints) {
  AddPoints(1, 40, 2);
  AddPoints(2, 50, 2);
  const float minimum[3] = {-100.0f, -100.0f, -100.0f};
  const float maximum[3] = {100.0f, 100.0f, 100.0f};
  const float elsewhere[3] = {5000.0f, 0.0f, 0.0f};
  m_points.AddTeamArea(1, minimum, maximum, 9);
  m_points.AddTeamArea(1, elsewhere, elsewhere, 10);  // a team has one area
  ASSERT_EQ(m_points.GetAreas().size(), 1u);
  Stand(5000.0f, 0.0f, 0.0f, 1);
  Stand(5100.0f, 0.0f, 0.0f, 1);
  Stand(0.0f, 0.0f, 0.0f, 1, true);  // dead: not counted
  Stand(10.0f, 0.0f, 0.0f, 2);
  Stand(-10.0f, 0.0f, 0.0f, 2);
  const int32_t id = Reserve(kTeamMode, 10, 1, -1);
  EXPECT_TRUE(id == 50 || id == 51) << id;
  EXPECT_EQ(m_points.SwapTeamIfBaseTaken(kTeamMode, 2), 1);
  EXPECT_EQ(m_points.SwapTeamIfBaseTaken(kTeamMode, 3), 3);
  // Outside the versus modes, and in other competition modes, teams keep
  // their own points.
  EXPECT_EQ(m_points.SwapTeamIfBaseTaken(kCampaign + 1, 1), 1);
  const int32_t own = Reserve(kTeamMode, 1, 1, -1);
  EXPECT_TRUE(own == 40 || own == 41) << own;
  // Red holds its area with more inside than blue: nothing swaps.
  m_fighters.clear();
  for (int i = 0; i < 3; ++i) Stand(0.0f, 0.0f, 0.0f, 1);
  Stand(0.0f, 0.0f, 0.0f, 2);
  Stand(5000.0f, 0.0f, 0.0f, 2);
  EXPECT_EQ(m_points.SwapTeamIfBaseTaken(kTeamMode, 1), 1);
}

TEST_F(RevivePointManagerTest, ReservationsEndAfterThreeSecondsOnTheHost) {
  AddPoints(3, 1, 2);
  ASSERT_NE(Reserve(kCampaign, 0, 2, -1), -1);
  const SRevivePoint* held = m_points.GetSinglePoints()[0].m_fTimer > 0.0f ? &m_points.GetSinglePoints()[0]
                                                                          : &m_points.GetSinglePoints()[1];
  for (int i = 0; i < 89; ++i) m_points.Update(1.0f / 30.0f);
  EXPECT_GT(held->m_fTimer, 0.0f);
  m_points.Update(1.0f / 30.0f);
  m_points.Update(1.0f / 30.0f);
  EXPECT_FLOAT_EQ(held->m_fTimer, -1.0f);
}

TEST_F(RevivePointManagerTest, PointsLookedUpByIdAndLogged) {
  AddPoints(1, 3, 2);
  AddPoints(2, 3, 1);
  AddPoints(3, 8, 1);
  float position[3] = {};
  float facing = 0.0f;
  ASSERT_TRUE(m_points.GetPointById(3, position, &facing));
  EXPECT_EQ(m_points.FindPoint(3)->m_nTeam, 1) << "red before blue";
  EXPECT_FLOAT_EQ(position[1], 12.8f);
  EXPECT_FALSE(m_points.GetPointById(99, position, &facing));
  const std::string log = Quietly([&] {
    m_points.LogTeamPoints();
    m_points.LogSinglePoints();
  });
  EXPECT_NE(log.find("红队出生点数量为2，路点ID为[3，4，]"), std::string::npos) << log;
  EXPECT_NE(log.find("蓝队出生点数量为1，路点ID为[3，]"), std::string::npos) << log;
  EXPECT_NE(log.find("红队出生区域数量为0"), std::string::npos) << log;
  EXPECT_NE(log.find("单人复活点1个"), std::string::npos) << log;
}

// The battle world makes the manager through the services for the revive
// slot and plants into it; its choice goes to the manager.
TEST(RevivePointPlantingTest, TheBattleWorldPlantsIntoTheManager) {
  CBattleWorld world;
  CBattleServices services;
  g_PlayerNeighbours.services = &services;
  std::unique_ptr<IBattleSubsystem> slot(world.CreateSubsystem(IBattleSubsystem::kRevivePoints, nullptr));
  CRevivePointManager* manager = CRevivePointManager::GetSingleton();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(slot.get(), static_cast<IBattleSubsystem*>(manager));
  EXPECT_EQ(g_PlayerNeighbours.revivePoints, static_cast<IRevivePoints*>(manager));
  manager->SetFighterSource([](std::vector<CRevivePointManager::SFighter>*) {});
  const float at[3] = {64.0f, 0.0f, 128.0f};
  const float minimum[3] = {0.0f, 0.0f, 0.0f};
  world.AddRevivePoint(5, at, 1.5f, 3);
  world.AddRevivePoint(6, at, 0.5f, 2);
  world.AddReviveArea(2, minimum, at, 11);
  EXPECT_TRUE(world.GetRevivePoints().empty());
  ASSERT_EQ(manager->GetSinglePoints().size(), 1u);
  ASSERT_EQ(manager->GetBluePoints().size(), 1u);
  EXPECT_EQ(manager->GetAreas().size(), 1u);
  EXPECT_FLOAT_EQ(manager->GetSinglePoints()[0].m_afPosition[1], 12.8f);
  float position[3] = {};
  float facing = 0.0f;
  EXPECT_FALSE(world.ChooseRevivePoint(2, 0, position, &facing)) << "no level design loaded";
  slot.reset();
  EXPECT_EQ(g_PlayerNeighbours.revivePoints, nullptr);
  g_PlayerNeighbours.services = nullptr;
}

}  // namespace
