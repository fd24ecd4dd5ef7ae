/*
 * Checks the free functions that look up the running battle, its rules, the local seat and the
 * server clock, along with small conversions for modes, levels and versions. The tests set public
 * fields of the fixture's doubles, or create a real battle state, and then ask the functions.
 * Absent objects must give null, false, 0 or -1 rather than a crash. Random picks are made exact
 * by a list of draws installed as the global random source.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

// Draws given in turn.
class CDrawList : public Engine::IRandomSource {
 public:
  // Construction replaces the global random source and destruction sets it to null, whichever
  // source was there before. The list must not be empty, because Next takes its index modulo the
  // size.
  explicit CDrawList(std::vector<int32_t> draws) : m_Draws(std::move(draws)) { Engine::SetRandomSource(this); }
  ~CDrawList() override { Engine::SetRandomSource(nullptr); }
  int32_t Next() override { return m_Draws[m_nNext++ % m_Draws.size()]; }

 private:
  std::vector<int32_t> m_Draws;
  size_t m_nNext = 0;
};

using BattleAccessorsTest = LivingTest;

TEST_F(BattleAccessorsTest, InTheLobbyEveryLookupIsAbsent) {
  InstallAll();
  EXPECT_FALSE(IsInBattle());
  EXPECT_EQ(GetBattleState(), nullptr);
  EXPECT_EQ(GetLevelDesign(), nullptr);
  EXPECT_EQ(GetCurrentCamera(), nullptr);
  EXPECT_EQ(GetCurrentSceneManager(), nullptr);
  EXPECT_EQ(GetSceneCamera(), nullptr);
  EXPECT_FALSE(IsTrainingRules());
  EXPECT_FALSE(IsRulesNotPlaying());
  EXPECT_FALSE(IsBattleInputEnabled());
  EXPECT_EQ(PickRandomTargetMonster(), -1);
  EXPECT_EQ(GetUI3DPlayerState(), &m_preview);
  // With the neighbours cleared there is no preview and no room to ask, so the lookups below fall
  // back to null, -1, false and 0.
  g_GameNeighbours = SGameNeighbours();
  EXPECT_EQ(GetUI3DPlayerState(), nullptr);
  EXPECT_EQ(GetLocalSeatArea(), -1);
  EXPECT_FALSE(IsRealTimeNetGameRunning());
  EXPECT_EQ(GetAppMinorVersion(), 0);
}

TEST_F(BattleAccessorsTest, InABattleTheStateItsDesignAndSceneAreFound) {
  // Creating the state does not make it current; the scene manager is found only after
  // SetCurrentState.
  Quietly([&] { ASSERT_EQ(m_system->CreateGameState(), 1); });
  EXPECT_EQ(GetCurrentSceneManager(), nullptr);  // not current yet
  ASSERT_EQ(m_system->GetStateManager()->SetCurrentState(CGameSystem::kBattleStateName), 1);
  EXPECT_TRUE(IsInBattle());
  ASSERT_NE(GetBattleState(), nullptr);
  EXPECT_EQ(GetLevelDesign(), GetBattleState()->GetLevelDesign());
  EXPECT_EQ(GetCurrentSceneManager(), GetBattleState()->GetSceneManager());
  EXPECT_NE(GetSceneCamera(), nullptr);
  EXPECT_EQ(GetCurrentCamera(), GetBattleState()->GetCamera());
}

TEST_F(BattleAccessorsTest, InputNeedsPlayingRulesAnUnpausedGameAndNoScreenOnTop) {
  InstallAll();
  StartRunning();
  Quietly([&] { ASSERT_EQ(m_system->CreateGameState(), 1); });
  // Each condition for input is broken alone while the others hold: first the rules state, then a
  // blocking screen, then the pause.
  m_battle.m_nRulesType = 5;
  m_battle.m_nRulesState = 2;  // count-down
  EXPECT_FALSE(IsBattleInputEnabled());
  EXPECT_TRUE(IsRulesNotPlaying());
  m_battle.m_nRulesState = 3;
  EXPECT_TRUE(IsBattleInputEnabled());
  EXPECT_FALSE(IsRulesNotPlaying());
  m_ui.m_bInputBlocked = true;
  EXPECT_FALSE(IsBattleInputEnabled());
  m_ui.m_bInputBlocked = false;
  Quietly([&] { m_system->Pause(); });
  EXPECT_FALSE(IsBattleInputEnabled());
  EXPECT_TRUE(IsCompetitionType(5));
  EXPECT_FALSE(IsCompetitionType(0));
  EXPECT_FALSE(IsTrainingRules());
  m_battle.m_nRulesType = 0;
  EXPECT_TRUE(IsTrainingRules());
}

TEST_F(BattleAccessorsTest, TheSeatAreaIsThreePlusTheSeat) {
  g_GameNeighbours.room = &m_room;
  // Seats 0 to 11 are valid and map to 3 to 14, for example 11 + 3 = 14. The rows -1 and 12 lie
  // just outside and give -1.
  const struct { int seat, area; } rows[] = {{-1, -1}, {0, 3}, {11, 14}, {12, -1}};
  for (const auto& row : rows) {
    m_room.m_nLocalSeat = row.seat;
    EXPECT_EQ(GetLocalSeatArea(), row.area) << row.seat;
  }
}

TEST_F(BattleAccessorsTest, TheServerClockKeepsItsOffset) {
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  SetServerTime(now + 3600);
  // The tolerance of two seconds allows the clock to tick between the calls.
  EXPECT_NEAR(double(GetServerTime()), double(now + 3600), 2.0);
  // A second call replaces the offset instead of adding to it, or the clock would still be an hour
  // ahead. It also leaves the server clock level with the local one.
  SetServerTime(now);
  EXPECT_NEAR(double(GetServerTime()), double(now), 2.0);
}

TEST_F(BattleAccessorsTest, ATargetMonsterIsDrawnAmongThoseOfTheLevelsId) {
  InstallAll();
  SLevelInfoDesc level;
  level.m_nTargetMonsterId = 3005;
  m_battle.m_pRulesLevel = &level;
  m_battle.m_bAIManager = true;
  EXPECT_EQ(PickRandomTargetMonster(), -1);
  CTestLiving* other = Make();
  CTestLiving* first = Make();
  CTestLiving* second = Make();
  m_battle.m_Monsters = {other, first, second};
  // Only two of the three monsters carry the level's id. Without that filter the draw of 0 would
  // pick the first entry, whose id is 7.
  m_battle.m_MonsterIds = {{other, 7}, {first, 3005}, {second, 3005}};
  EXPECT_TRUE(IsLevelTargetMonster(3005));
  EXPECT_FALSE(IsLevelTargetMonster(7));
  // The lowest and the highest draw must reach the first and the last match.
  CDrawList draws({0, 2147483647});
  EXPECT_EQ(PickRandomTargetMonster(), int32_t(first->GetCRID()));
  EXPECT_EQ(PickRandomTargetMonster(), int32_t(second->GetCRID()));
}

TEST_F(BattleAccessorsTest, TheUniformDrawCoversItsRangeWithoutOverflow) {
  // With two indices the split lies between 1073741823 and 1073741824, so each index gets half of
  // the 2^31 possible draws. The top draw must still give 1, not 2.
  CDrawList draws({0, 1073741823, 1073741824, 2147483647});
  EXPECT_EQ(PickUniformIndex(0, 1), 0);
  EXPECT_EQ(PickUniformIndex(0, 1), 0);
  EXPECT_EQ(PickUniformIndex(0, 1), 1);
  EXPECT_EQ(PickUniformIndex(0, 1), 1);
  // This list takes over as the random source from here on.
  CDrawList wide({2147483647});
  // The range spans all 2^32 values of an int32_t, so its width does not fit in 32 bits.
  EXPECT_EQ(PickUniformIndex(-2147483647 - 1, 2147483647), 2147483647);
  EXPECT_EQ(PickUniformIndex(4, 4), 4);
  // A reversed range returns its first bound.
  EXPECT_EQ(PickUniformIndex(5, 4), 5);
}

TEST_F(BattleAccessorsTest, ModesAndSmallConversions) {
  EXPECT_TRUE(IsMPCompetitionModeOpen(100));
  EXPECT_FALSE(IsMPCompetitionModeOpen(206));
  EXPECT_FALSE(IsMPCompetitionModeOpen(105));
  g_GameSettings.b_MP_CompetitionMode_VIP_Open = 1;
  EXPECT_TRUE(IsMPCompetitionModeOpen(105));
  std::vector<int> list = {42};
  // An unknown mode empties the caller's list, so the 42 must not remain.
  GetCompetitionModeList(999, &list);
  EXPECT_TRUE(list.empty());
  GetCompetitionModeList(302, &list);
  EXPECT_EQ(list, (std::vector<int>{1, 5, 4}));
  GetCompetitionModeList(101, &list);
  EXPECT_EQ(list, (std::vector<int>{2, 1, 5, 3, 9, 12, 6}));
  // Brackets are ten levels wide and start at 1: 39 / 10 + 1 = 4, while 40 already gives 5. The
  // cap is the bracket times ten, so 45 gives 50.
  EXPECT_EQ(LevelBracket(39), 4);
  EXPECT_EQ(LevelBracket(40), 5);
  EXPECT_EQ(LevelBracket(0), 1);
  EXPECT_EQ(LevelBracketCap(0), 10);
  EXPECT_EQ(LevelBracketCap(45), 50);
  // The product is 2592000000, more than a 32-bit int can hold.
  EXPECT_EQ(DaysToSeconds(30000), int64_t{30000} * 86400);
  m_platform.m_sVersion = "1.25.3";
  EXPECT_EQ(GetAppMinorVersion(), 25);
  // A version without a second part has the minor version 0.
  m_platform.m_sVersion = "7";
  EXPECT_EQ(GetAppMinorVersion(), 0);
}

TEST_F(BattleAccessorsTest, ARealTimeGameRunsWhileLoggedInOutsideOtherBattles) {
  g_GameNeighbours.room = &m_room;
  m_room.m_bLoggedIn = true;
  // Being logged in is enough while no battle state exists; once there is one, the game mode
  // decides as well.
  EXPECT_TRUE(IsRealTimeNetGameRunning());
  Quietly([&] { ASSERT_EQ(m_system->CreateGameState(), 1); });
  m_system->SetGameMode(CGameSystem::kModeCampaign);
  EXPECT_FALSE(IsRealTimeNetGameRunning());
  m_system->SetGameMode(CGameSystem::kModeMultiPlayerCooperation);
  EXPECT_TRUE(IsRealTimeNetGameRunning());
}

}  // namespace
