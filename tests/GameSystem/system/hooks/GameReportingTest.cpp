// Reminders, leaderboards, achievements and analytics events through a
// platform double, over my record and the record catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/config/STestSettings.h"
#include "GameSystem/src/system/hooks/CGameReporting.h"

namespace {

// Stands in for the platform and writes each call down as one line of text in a single list, so a
// test can check the order of calls as well as their arguments. Percentages are cut to whole
// numbers.
class CReportPlatform : public CRecordingPlatform {
 public:
  void CancelLocalNotifications() override { m_Lines.push_back("cancel"); }
  void ScheduleLocalNotification(const char* text, int32_t delay) override {
    m_Lines.push_back(std::string("notify ") + text + " " + std::to_string(delay));
  }
  void ReportAchievement(const char* id, double percent) override {
    m_Lines.push_back(std::string("achievement ") + id + " " + std::to_string(static_cast<int>(percent)));
  }
  void ReportScore(const char* board, int32_t score) override {
    m_Lines.push_back(std::string("score ") + board + " " + std::to_string(score));
  }
  std::vector<std::string> m_Lines;
};

class GameReportingTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    g_GameNeighbours.platform = &m_platform;
    // The settings are global, so they are reset here and again in TearDown; a test that changes
    // them cannot affect the next one.
    g_TestSettings = STestSettings();
    // Full power, nothing pending: no reminder but the upgrade's.
    m_pMine->m_Role.m_nPower = g_RecordServerConfig.m_nPowerMax;
  }
  void TearDown() override {
    g_TestSettings = STestSettings();
    RecordTest::TearDown();
  }
  // The delays of the reminders with the text key.
  std::vector<int32_t> Delays(const char* key) {
    std::vector<SNotificationRecord> records;
    // Reads the collected reminders before any filtering, so negative delays show up here although
    // they are never scheduled.
    CGameReporting::CollectLocalNotifications(&records);
    std::vector<int32_t> delays;
    for (const SNotificationRecord& record : records) {
      if (record.m_sText == key) delays.push_back(record.m_nDelay);
    }
    return delays;
  }
  CReportPlatform m_platform;
  CGameReporting m_reporting;
};

// The delay is the running countdown plus a full interval for each further recovery. At 150 power
// five recoveries of 10 are needed: 300 + 4 * 1200 = 5100. A countdown of 0 counts as a whole
// interval, hence 1200 at 195.
TEST_F(GameReportingTest, PowerRemindersCountTheRecoveriesStillNeeded) {
  g_FormulaConstants.n_UserReviveStaminaInterval = 1200;
  g_FormulaConstants.n_UserPerReviveStaminaValue = 10;
  const struct {
    int32_t power;
    float countdown;
    int32_t delay;
  } cases[] = {{195, 300.0f, 300}, {195, 0.0f, 1200}, {150, 300.0f, 5100}};
  for (const auto& c : cases) {
    m_pMine->m_Role.m_nPower = c.power;
    m_pMine->m_Role.m_fPowerCountdown = c.countdown;
    EXPECT_EQ(Delays("GAME_UI_GLOBAL_NOTIFY_STAMINA_REVIVE_OK"), std::vector<int32_t>{c.delay}) << c.power;
  }
}

TEST_F(GameReportingTest, OnlyRemindersStillToComeAreScheduled) {
  // No pending upgrade: a negative delay, collected but not scheduled.
  m_pMine->m_Role.m_nUpgradeEndTime = 0;
  ASSERT_EQ(Delays("GAME_UI_GLOBAL_NOTIFY_COIN_UPGRADE_SEND_OK").size(), 1u);
  EXPECT_LT(Delays("GAME_UI_GLOBAL_NOTIFY_COIN_UPGRADE_SEND_OK")[0], 0);
  // Equipment: the sooner of a gun in 600 s and armour in 60 s; a licence apart.
  SWebSaveGunInfo gun = Made<SWebSaveGunInfo>(100, 1);
  gun.m_nEffectiveTime = static_cast<int32_t>(m_clock.m_nNow + 600);
  m_pMine->AddGun(gun);
  SWebSaveArmorInfo armor = Made<SWebSaveArmorInfo>(200, 2);
  armor.m_nEffectiveTime = static_cast<int32_t>(m_clock.m_nNow + 60);
  m_pMine->m_Armor.push_back(armor);
  SWebSaveEquipBaseInfo licence = Made<SWebSaveEquipBaseInfo>(700, 3);
  licence.m_nEffectiveTime = static_cast<int32_t>(m_clock.m_nNow + 30);
  m_pMine->m_Licences.push_back(licence);
  // A hero ranking of 0 reminds of nothing.
  m_pMine->m_Stats.m_nHeroRank = 0;
  // The reward time lies ahead, so only the ranking of 0 keeps this reminder out of the lines
  // expected below.
  g_RecordServerConfig.m_nHeroRewardTime = m_clock.m_nNow + 99;
  m_reporting.ScheduleLocalNotifications();
  // The cancel comes first, so reminders from an earlier round are dropped before the new ones are
  // added. Gun and armour share one reminder at 60 s, and the licence gets its own at 30 s under
  // the same text key.
  EXPECT_EQ(m_platform.m_Lines,
            (std::vector<std::string>{"cancel", "notify GAME_UI_GLOBAL_NOTIFY_UAV_LICENCE_SEND_OK 60",
                                      "notify GAME_UI_GLOBAL_NOTIFY_UAV_LICENCE_SEND_OK 30"}));
  // With a ranking above 0 the same reward time now yields its reminder, 99 s ahead.
  m_pMine->m_Stats.m_nHeroRank = 3;
  g_RecordServerConfig.m_nArenaCooldownEnd = m_clock.m_nNow + 45;
  EXPECT_EQ(Delays("GAME_UI_GLOBAL_NOTIFY_HERO_TOP_OPEN"), std::vector<int32_t>{99});
  EXPECT_EQ(Delays("GAME_UI_GLOBAL_NOTIFY_ARENA_CHALLENGE_CD_OK"), std::vector<int32_t>{45});
}

TEST_F(GameReportingTest, AchievementsReportTheirShareOfTheTarget) {
  // Achievement 44 has target 1, 20 target 2, 8 target 5.
  m_pMine->m_Achievements.UpdateProgress(20, 1);
  // Progress 9 of 5 would be 180 percent; the report is held at 100. Progress 1 of 2 gives 50.
  m_pMine->m_Achievements.UpdateProgress(8, 9);
  m_reporting.ReportAchievement(20);
  m_reporting.ReportAchievement(8);
  m_reporting.ReportAchievement(2);  // no row of its own: skipped
  EXPECT_EQ(m_platform.m_Lines, (std::vector<std::string>{"achievement ach20 50", "achievement ach8 100"}));
}

TEST_F(GameReportingTest, AchievementProgressThreeOfFourIsSeventyFivePercent) {
  TableTestFiles files;
  CTableMng tables;
  // Column 0 holds the ID, column 3 the name sent to the platform and column 4 the target.
  // Progress 3 of 4 is therefore reported as "four" with 75.
  RecordCatalogue::Add<CExcelAchievement>(&files, &tables, "Achievement.txt",
                                          WideRows(13, {{{0, "ID"}},
                                                        {{0, "1"}, {3, "one"}, {4, "1"}},
                                                        {{0, "5"}, {3, "four"}, {4, "4"}},
                                                        {{0, "6"}, {3, "zero"}, {4, "0"}}}));
  SetRecordTables(&tables);
  m_pMine->m_Achievements.UpdateProgress(5, 3);
  m_pMine->m_Achievements.UpdateProgress(6, 3);
  m_reporting.ReportAchievement(5);
  m_reporting.ReportAchievement(6);  // a target of 0 has no share
  // The shared tables must point back at the fixture's before the local ones go out of scope, or
  // later lookups would use a destroyed object.
  SetRecordTables(&m_mng);
  EXPECT_EQ(m_platform.m_Lines, (std::vector<std::string>{"achievement four 75"}));
}

// Index 4 names a leaderboard, while 5 and -1 fall outside the range and send nothing. An event
// goes out as often as the test settings say, three times by default, and the return value is that
// count. A null parameter is sent as empty text.
TEST_F(GameReportingTest, LeaderboardsByIndexAndEventsSentSoManyTimes) {
  m_reporting.ReportLeaderboardScore(4, 12);
  m_reporting.ReportLeaderboardScore(5, 13);
  m_reporting.ReportLeaderboardScore(-1, 14);
  EXPECT_EQ(m_platform.m_Lines, (std::vector<std::string>{"score zorq_singleplayer_scores 12"}));
  EXPECT_EQ(m_reporting.LogAnalyticsEvent("buy", "gun"), 3);
  g_TestSettings.n_LogEventTimes = 2;
  EXPECT_EQ(m_reporting.LogAnalyticsEvent("quit", nullptr), 2);
  EXPECT_EQ(m_platform.m_Events, (std::vector<std::string>{"buy|gun", "buy|gun", "buy|gun", "quit|", "quit|"}));
}

}  // namespace
