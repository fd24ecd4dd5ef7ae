#include <gtest/gtest.h>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/functions/FastJoin.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/IFightEndPlayer.h"
#include "ai/rules/RecordingCompetitionHost.h"

namespace {

using Events = CCompetitionRulesBase::SettlementEvents;

// Rules whose level, time and result the test sets.
class CSettlingRules : public CCompetitionRulesBase {
 public:
  SLevelInfoDesc& Level() { return m_LevelDesc; }
  void SetTotalTime(float seconds) { m_fTotalTime = seconds; }
};

class CRecordingFightEndPlayer : public IFightEndPlayer {
 public:
  SBattleStatistics* GetStatistics() override { return &m_Statistics; }
  void AddBattleCoins(int32_t coins, int kind) override { m_Paid.push_back({4000 + kind, coins}); }
  void AddBattlePop(int32_t pop, int kind) override { m_Paid.push_back({1000 + kind, pop}); }
  bool CarriesEquipmentOfKind(int kind) override { return kind == m_nCarried; }

  SBattleStatistics m_Statistics;
  Events m_Paid;  // (4000 + coin kind or 1000 + pop kind, amount)
  int m_nCarried = -1;
};

class SettlementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_SavedFormula = g_FormulaConstants;
    m_SavedSettings = g_GameSettings;
    g_FormulaConstants.n_BaseScore = 100;
    g_FormulaConstants.n_ReviveScore = 10;
    g_FormulaConstants.n_PassTimeScore = 30;
    g_FormulaConstants.n_ComboKillScore = 10;
    g_FormulaConstants.n_HeadshotScore = 1;
    g_FormulaConstants.n_Param_A = 75;
    g_FormulaConstants.n_Param_B = 50;
    g_FormulaConstants.n_Param_C = 25;
    g_GameSettings.f_HttpMP_Faied_GetRewardScale = 0.5f;
    g_GameSettings.f_SocketMP_FastInRoom_GetRewardScale = 0.25f;
    g_GameSettings.n_FirstChapterFinalLevelID = 11100;
    m_Rules.SetHost(&m_Host);
    SLevelInfoDesc& level = m_Rules.Level();
    level.m_nLevelId = 11001;
    level.m_nCompetitionMode = 4;
    level.m_nColumn24 = 201;  // reward coins
    level.m_nColumn25 = 41;   // reward pop
    level.m_nReviveAllowance = 1;
    level.m_nParTime = 300;
    level.m_nComboTarget = 3;
    level.m_fHeadshotRatioTarget = 0.5f;
    SetCampaignRun(kResultMet, 1, 200.0f, 3, 10, 5);
    SetFastJoin(false);
  }
  void TearDown() override {
    g_FormulaConstants = m_SavedFormula;
    g_GameSettings = m_SavedSettings;
    SetFastJoin(false);
  }
  void SetCampaignRun(int32_t result, int32_t revives, float seconds, int32_t combo, int32_t kills, int32_t heads) {
    m_Host.m_nGameMode = 101;
    m_Rules.SetResultCode(result);
    m_Rules.SetTotalTime(seconds);
    SBattleStatistics& s = m_Player.m_Statistics;
    s.m_nRevives = revives;
    s.m_nBestCombo = combo;
    s.m_nKills = kills;
    s.m_nHeadshotKills = heads;
  }
  // A versus fight of the mode that the local (red) player won or lost.
  void SetVersus(int32_t mode, bool won) {
    m_Host.m_nGameMode = mode;
    m_Host.m_nLocalTeam = kTeamRed;
    m_Rules.SetRoundResult(won ? kRoundRedWon : kRoundBlueWon, true);
  }

  SFormulaConstants m_SavedFormula;
  SGameSettings m_SavedSettings;
  CallList m_Calls;
  CRecordingCompetitionHost m_Host{&m_Calls};
  CSettlingRules m_Rules;
  CRecordingFightEndPlayer m_Player;
  SWebSavePlayerData m_Mine;
};

// The campaign appraisal against the level's targets (base 100).
TEST_F(SettlementTest, TheCampaignAppraisalScoresAgainstTheTargets) {
  struct SCase {
    const char* name;
    int32_t result, revives;
    float seconds;
    int32_t combo, kills, heads, rating;
  };
  const SCase cases[] = {
      {"clean run", kResultMet, 1, 300.9f, 3, 10, 5, 5},
      {"one extra revive: 90", kResultMet, 2, 200.0f, 3, 10, 5, 4},
      {"60 s over: one step, 70", kResultMet, 1, 360.0f, 3, 10, 5, 3},
      {"61 s over: two steps, 40", kResultMet, 1, 361.0f, 3, 10, 5, 2},
      {"combo two short: 80", kResultMet, 1, 200.0f, 1, 10, 5, 4},
      {"head shots 0.3 short: 97", kResultMet, 1, 200.0f, 3, 10, 2, 4},
      {"no kills: ratio 0, 95", kResultMet, 1, 200.0f, 3, 0, 0, 4},
      {"everything short: below 25", kResultMet, 5, 500.0f, 0, 1, 0, 1},
      {"lost", kResultLost, 0, 10.0f, 9, 10, 10, 0},
      {"dead", kResultLocalDead, 0, 10.0f, 9, 10, 10, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetCampaignRun(c.result, c.revives, c.seconds, c.combo, c.kills, c.heads);
    EXPECT_EQ(m_Rules.AppraisePassLevel(m_Player.m_Statistics), c.rating);
  }
  SetVersus(202, true);
  EXPECT_EQ(m_Rules.AppraisePassLevel(m_Player.m_Statistics), 5);
  SetVersus(202, false);
  EXPECT_EQ(m_Rules.AppraisePassLevel(m_Player.m_Statistics), 1);
}

// A lost campaign level rates 0: nothing is paid, only quest 101 advances
// (and the carried equipment's), and a lost chapter final finishes nothing.
TEST_F(SettlementTest, ALostCampaignLevelPaysNothingAndOnlyCountsTheFight) {
  m_Rules.Level().m_nLevelId = 11100;
  SetCampaignRun(kResultLost, 0, 100.0f, 3, 10, 5);
  m_Player.m_nCarried = 1;
  Events quests;
  m_Rules.GetSettlementQuests(0, &m_Player, &quests);
  EXPECT_EQ(quests, (Events{{101, 0}, {304, 1}}));
  Events achievements;
  m_Rules.GetSettlementAchievements(0, m_Mine, &achievements);
  EXPECT_TRUE(achievements.empty());
  m_Rules.SettleFightEnd(&m_Mine, &m_Player);
  EXPECT_TRUE(m_Player.m_Paid.empty());
  EXPECT_EQ(m_Player.m_Statistics.m_nGrade, 0);
  EXPECT_EQ(m_Mine.m_anBattleScratch[0], 11100);
  EXPECT_EQ(m_Mine.m_anBattleScratch[1], 0);
}

// A met chapter final sets the chapter's achievement whatever its rating;
// a best run also counts 39 to 43, quests 200 and 201.
TEST_F(SettlementTest, AMetChapterFinalFinishesTheChapter) {
  m_Rules.Level().m_nLevelId = 11100;
  Events achievements;
  m_Rules.GetSettlementAchievements(3, m_Mine, &achievements);
  EXPECT_EQ(achievements, (Events{{31, 1}}));
  achievements.clear();
  m_Rules.GetSettlementAchievements(5, m_Mine, &achievements);
  EXPECT_EQ(achievements, (Events{{39, 1}, {40, 1}, {41, 1}, {42, 1}, {43, 1}, {31, 1}}));
  Events quests;
  m_Rules.GetSettlementQuests(5, &m_Player, &quests);
  EXPECT_EQ(quests, (Events{{200, 0}, {201, 11100}, {101, 0}}));
}

// A campaign best run pays the level's coins (kind 4) and pop (kind 1) and
// keeps the better level result.
TEST_F(SettlementTest, ACampaignRunPaysTheLevelAndKeepsTheBetterResult) {
  m_Mine.SetLevelRecord(0, 11001, 4, 2);
  m_Rules.SettleFightEnd(&m_Mine, &m_Player);
  EXPECT_EQ(m_Player.m_Paid, (Events{{4004, 201}, {1001, 41}}));
  ASSERT_NE(m_Mine.GetLevelRecord(11001), nullptr);
  EXPECT_EQ(m_Mine.GetLevelRecord(11001)->m_nGrade, 5);
  EXPECT_EQ(m_Mine.GetLevelRecord(11001)->m_nTimesToday, 2);
  SetCampaignRun(kResultMet, 3, 200.0f, 3, 10, 5);
  m_Rules.SettleFightEnd(&m_Mine, &m_Player);
  EXPECT_EQ(m_Mine.GetLevelRecord(11001)->m_nGrade, 5);
  EXPECT_EQ(m_Player.m_Statistics.m_nGrade, 4);
}

// Losses pay scaled rewards: an arena loss by the arena scale, a lost
// real-time match by the fast-join scale only when quick-started (the flag
// is then cleared).
TEST_F(SettlementTest, LossesPayScaledRewards) {
  struct SCase {
    const char* name;
    int32_t mode;
    bool won, fastJoin;
    int32_t coins, pop;
    bool fastJoinAfter;
  };
  const SCase cases[] = {
      {"arena loss", 202, false, false, 100, 20, false},
      {"arena loss, quick-started", 203, false, true, 100, 20, true},
      {"arena win", 202, true, false, 201, 41, false},
      {"real-time loss", 301, false, false, 201, 41, false},
      {"quick-started real-time loss", 301, false, true, 50, 10, false},
      {"quick-started real-time win", 302, true, true, 201, 41, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetVersus(c.mode, c.won);
    SetFastJoin(c.fastJoin);
    m_Player.m_Paid.clear();
    m_Rules.SettleFightEnd(&m_Mine, &m_Player);
    EXPECT_EQ(m_Player.m_Paid, (Events{{4004, c.coins}, {1001, c.pop}}));
    EXPECT_EQ(IsFastJoin(), c.fastJoinAfter);
  }
  // Outside the paying modes the pop stays with the level.
  SetVersus(1, true);
  m_Player.m_Paid.clear();
  m_Rules.SettleFightEnd(&m_Mine, &m_Player);
  EXPECT_EQ(m_Player.m_Paid, (Events{{4004, 201}}));
}

// A won arena challenge adds pop for the opponent's level, once.
TEST_F(SettlementTest, AWonChallengePaysForTheOpponentsLevel) {
  g_GameSettings.n_HttpChallengeWinGetPop_ParamA = 30;
  g_GameSettings.n_HttpChallengeWinGetPop_ParamB = 1000;
  SetVersus(201, true);
  // The first count-down remembers the opponent's level; later rounds keep it.
  m_Host.m_nOpponentLevel = 4;
  m_Rules.OnEnterCountDown();
  m_Host.m_nOpponentLevel = 9;
  m_Rules.OnEnterCountDown();
  EXPECT_EQ(m_Rules.GetOpponentLevel(), 4);
  m_Rules.SettleFightEnd(&m_Mine, &m_Player);
  EXPECT_EQ(m_Player.m_Paid, (Events{{4004, 201}, {1001, 41}, {1003, 1270}}));
  EXPECT_EQ(m_Rules.GetOpponentLevel(), 0);
  Events quests;
  m_Rules.GetSettlementQuests(5, &m_Player, &quests);
  EXPECT_EQ(quests, (Events{{203, 4}, {206, 0}, {101, 0}}));
}

// The fight-stat block: flag, kills, deaths, head shots, the outcome in
// the versus modes and the better best combo of the mode.
TEST_F(SettlementTest, TheFightStatBlockTakesTheFight) {
  m_Mine.m_FightEndStat.m_nTies = 9;
  m_Mine.m_Stats.m_aBlocks[SWebSaveStatInfo::kMultiFight].m_nMaxCombo = 7;
  SBattleStatistics& s = m_Player.m_Statistics;
  s.m_nKills = 6;
  s.m_nDeaths = 2;
  s.m_nHeadshotKills = 3;
  s.m_nBestCombo = 4;
  SetVersus(301, false);
  m_Rules.FillFightStat(&m_Mine, &m_Player);
  const SFightStat& block = m_Mine.m_FightEndStat;
  EXPECT_EQ(block.m_nCount, 1);
  EXPECT_EQ(block.m_nKills, 6);
  EXPECT_EQ(block.m_nDeaths, 2);
  EXPECT_EQ(block.m_nHeadshots, 3);
  EXPECT_EQ(block.m_nLosses, 1);
  EXPECT_EQ(block.m_nWins + block.m_nTies, 0);
  EXPECT_EQ(block.m_nMaxCombo, 7);
  SetVersus(302, true);
  m_Rules.FillFightStat(&m_Mine, &m_Player);
  EXPECT_EQ(block.m_nWins, 0);
  EXPECT_EQ(block.m_nMaxCombo, 0);
  m_Rules.FillFightStat(nullptr, &m_Player);
}

}  // namespace
