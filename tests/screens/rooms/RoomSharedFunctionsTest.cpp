// The small shared functions of the report, lobby and room screens: the
// days-hours-minutes text, the TV-channel test, the level record's defaults
// and the achievement toast on the real director.
#include <gtest/gtest.h>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/goods/CExcelIcon.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "GameSystem/src/tables/progress/CExcelAchievement.h"
#include "GameSystem/src/text/CExcelString.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/labels/TimeSplit.h"
#include "tests/GameSystem/support/TableTestFiles.h"
#include "tests/GameSystem/system/GameSystemFixture.h"
#include "tests/screens/support/CEventLog.h"
#include "tests/screens/support/CSnsShellPlatform.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace room_shared_test {

// Works on small tables written for these tests and on a reporting log instead of the real
// service. The tables and the log are members of the fixture, so the global pointers to them are
// withdrawn in TearDown(), before the members are destroyed.
class RoomSharedFunctionsTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // A fatal assertion in the base set-up leaves only that function, so it has to be asked for
    // here before its results are used.
    if (HasFatalFailure()) return;
    m_kit->texts["GAME_UI_ITEM_LAB_MY_TIME_DHM"] = "%dd %dh %dm";
    m_kit->texts["GAME_UI_MP_REPORT_MSG_ACHIEVEMENT_TITLE"] = "Done: %s";
    m_kit->texts["GAME_UI_GLOBAL_LAB_COINS"] = "Coins";
    m_kit->texts["GAME_UI_GLOBAL_LAB_EXP"] = "EXP";
    WriteSolid("GameUI_icon_Achievement.png", screens_test::kPanelGreen);
    // Achievement 2101 gives coins only. 2102 gives credits 1, pop 2, coins 3 and exp 4, all
    // different, so a mixed-up column shows in the text. There is no row 2999, which a test below
    // relies on.
    Add("Achievement.txt",
        new CExcelAchievement(0, m_Files.WriteRows("Achievement.txt", {
            {"AchievementID", "Note", "Group", "Text", "Target", "Points", "Credits", "Pop", "Coins", "Exp",
             "NameTextID", "Order", "IconID"},
            {"1", "defaults", "0", "", "1", "0", "0", "0", "0", "0", "0", "0", "1"},
            {"2101", "coins only", "1", "", "1", "5", "0", "0", "500", "0", "15101", "1", "201"},
            {"2102", "every reward", "1", "", "1", "5", "1", "2", "3", "4", "15101", "2", "201"},
        }).c_str(), nullptr));
    // Icon 201 names the picture written above; icon 1 names one that is not written here.
    Add("Icon.txt", new CExcelIcon(0, m_Files.WriteRows("Icon.txt", {
        {"IconID", "Note", "File", "Ext", "Atlas", "V5", "V6", "V7", "V8", "V9", "V10", "V11", "V12", "V13"},
        {"1", "placeholder", "icon_unknown", "png", "icons", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
        {"201", "medal", "GameUI_icon_Achievement", "png", "icons", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    }).c_str(), nullptr));
    // The string table is registered under the current language code, not under its file name.
    // Text 15101 is the name both achievements share.
    Add(GameSystem()->GetLanguageCode(), new CExcelString(0, m_Files.WriteRows("String.txt", {
        {"id", "text", "text2"},
        {"1", "Zorvo", "Zorvo"},
        {"15101", "Quartermaster", "Quartermaster"},
    }).c_str(), nullptr));
    SetRecordTables(&m_Tables);
    m_pSavedReporting = g_GameNeighbours.reporting;
    g_GameNeighbours.reporting = &m_Events;
    // Saved here but not replaced: a test that needs a platform sets its own, and TearDown() puts
    // this one back.
    m_pSavedPlatform = g_GameNeighbours.platform;
  }
  void TearDown() override {
    ScreensTest::TearDown();
    SetRecordTables(nullptr);
    g_GameNeighbours.reporting = m_pSavedReporting;
    g_GameNeighbours.platform = m_pSavedPlatform;
  }
  // The assertion ends this helper, not the SetUp() that calls it, so the remaining tables are
  // still added after a failure.
  void Add(const char* name, CTableBase* table) { ASSERT_EQ(m_Tables.AddTable(name, table), 1) << name; }
  // The toast on the running scene, or null.
  static CGameUI_popMessage* Toast() {
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    // Looks at the scene's direct children and returns the first toast in child order, so a toast
    // left over from an earlier step would hide a newer one behind it.
    for (unsigned i = 0; scene != nullptr && i < scene->getChildren()->count(); ++i) {
      if (auto* toast = dynamic_cast<CGameUI_popMessage*>(scene->getChildren()->objectAtIndex(i))) return toast;
    }
    return nullptr;
  }

  TableTestFiles m_Files;
  CTableMng m_Tables;
  // Collects the reported events as text lines; clear it before a step whose events are to be
  // compared exactly.
  CEventLog m_Events;
  IGameReporting* m_pSavedReporting = nullptr;
  IGamePlatformBridge* m_pSavedPlatform = nullptr;
};

TEST_F(RoomSharedFunctionsTest, RemainingTimeCountsWholeDaysHoursAndMinutes) {
  // 90061 s is 86400 + 3600 + 60 + 1, so one of each with the odd second dropped. 86399 s is one
  // second short of a day, and a negative time reads as zero.
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{90061, "1d 1h 1m"}, {59, "0d 0h 0m"}, {86399, "0d 23h 59m"}, {-5, "0d 0h 0m"}};
  for (const auto& c : cases) EXPECT_EQ(FormatRemainingTimeDHM(c.seconds), c.text) << c.seconds;
}

TEST_F(RoomSharedFunctionsTest, OnlyTheExactTVChannelNameCounts) {
  shell_test::CSnsShellPlatform platform;
  g_GameNeighbours.platform = &platform;
  // One character too many, another letter case and an empty name must each fail: the comparison
  // is exact, not by prefix.
  const struct {
    const char* channel;
    bool tv;
  } cases[] = {{"CHANNEL_Android_DozIro_TV", true},
               {"CHANNEL_Android_DozIro_TV2", false},
               {"channel_android_doziro_tv", false},
               {"", false}};
  for (const auto& c : cases) {
    platform.channel = c.channel;
    EXPECT_EQ(IsDozIroTVChannel(), c.tv) << c.channel;
  }
  // Without a platform the answer is false. This also lets go of the local object before it leaves
  // its scope.
  g_GameNeighbours.platform = nullptr;
  EXPECT_FALSE(IsDozIroTVChannel());
}

TEST_F(RoomSharedFunctionsTest, AResetLevelRecordHoldsItsDefaults) {
  SLevelInfoDesc level;
  // Each field gets a value other than its default, so a field that Reset() leaves out is noticed.
  level.m_nLevelId = 301;
  level.m_nPlayerLimit = 12;
  level.m_nRequiredExp = 40;
  level.m_fHeadshotRatioTarget = 0.1f;
  level.m_Pairs[2][2] = {7, 8};
  level.m_ClientAvailability = {1, 0};
  level.Reset();
  EXPECT_EQ(level.m_nLevelId, -1);
  EXPECT_EQ(level.m_nPlayerLimit, 1);
  EXPECT_EQ(level.m_nRequiredExp, 1);
  EXPECT_FLOAT_EQ(level.m_fHeadshotRatioTarget, 0.8f);
  // Checks the whole grid, not just the pair changed above.
  for (const auto& group : level.m_Pairs) {
    for (const SLevelInfoDesc::SPair& pair : group) {
      EXPECT_EQ(pair.m_nFirst, -1);
      EXPECT_EQ(pair.m_nSecond, 0);
    }
  }
  EXPECT_EQ(level.m_ClientAvailability.size(), 2u) << "the list is left as it was";
}

TEST_F(RoomSharedFunctionsTest, AnAchievementShowsItsTitleRewardsAndIcon) {
  // These two labels are needed by the achievement with every reward. A reward of zero is left out
  // of the text, so 2101 reads "Coins+500" and nothing more.
  m_kit->texts["GAME_UI_GLOBAL_LAB_CREDIS"] = "Credits";
  m_kit->texts["GAME_UI_GLOBAL_LAB_POP"] = "Pops";
  const struct {
    int32_t id;
    const char* text;
  } cases[] = {{2101, "Done: Quartermaster Coins+500"}, {2102, "Done: Quartermaster Credits+1 Pops+2 Coins+3 EXP+4"}};
  for (const auto& c : cases) {
    // Without this the second round would find the first achievement's event in the list as well.
    m_Events.m_Lines.clear();
    EXPECT_EQ(ShowAchievementPop(c.id, nullptr, nullptr, 0, 2.0f, kPopPlacementMiddle), c.id);
    CGameUI_popMessage* toast = Toast();
    ASSERT_NE(toast, nullptr);
    EXPECT_STREQ(toast->GetTextLabel()->getString(), c.text);
    EXPECT_NE(toast->GetPicture(), nullptr);
    EXPECT_EQ(m_kit->missing, std::vector<std::string>{}) << "its own icon";
    EXPECT_EQ(m_Events.m_Lines, std::vector<std::string>{"role_achievement|" + std::to_string(c.id)});
    // Toast() returns the first one it meets, so this one has to go before the next achievement is
    // shown.
    toast->removeFromParentAndCleanup(true);
  }
}

TEST_F(RoomSharedFunctionsTest, AnUnreadableAchievementOrNonePendingShowsNothing) {
  // No row has this id, so the result is negative and no toast is built.
  EXPECT_LT(ShowAchievementPop(2999, nullptr, nullptr, 0, 2.0f, kPopPlacementMiddle), 0);
  EXPECT_EQ(Toast(), nullptr);
  // No logged-in record: nothing is pending.
  EXPECT_LT(ShowNextAchievementPop(nullptr, nullptr, 0, 2.0f, kPopPlacementMiddle), 1);
  EXPECT_EQ(Toast(), nullptr);
}

// The counting sound on the process's game system with a recording output.
class CountingSoundTest : public GameSystemTest {
 protected:
  void SetUp() override {
    GameSystemTest::SetUp();
    // The counting-sound functions take no game system, so the fixture's own has to be the
    // process's one before they are called.
    UseProcessGameSystem();
    WriteTones(m_Sounds, {"ui_number.ogg", "pop.wav"});
  }
  void TearDown() override {
    // Stopped while the game system is still in place; the rest is undone in the reverse order of
    // the set-up.
    StopCountingSound();
    LeaveProcessGameSystem();
    GameSystemTest::TearDown();
  }
  // The voices bound to a buffer and playing, and how many of them loop.
  int Playing(int* looping) {
    int playing = 0;
    *looping = 0;
    // Goes over every voice of the output, whoever started it. A voice marked as looping counts as
    // such only while it plays.
    for (int voice = 0; voice < m_pOutput->GetVoiceCount(); ++voice) {
      const platform::SRecordedVoice& v = m_pOutput->GetVoice(voice);
      playing += v.playing ? 1 : 0;
      *looping += v.playing && v.looping ? 1 : 0;
    }
    return playing;
  }

  TempFolder m_Sounds{"counting-sounds"};
};

TEST_F(CountingSoundTest, TwoStartsPlayOneLoopAndASecondStopLeavesOtherSoundsAlone) {
  int looping = 0;
  StartCountingSound();
  // The second start must not take another voice, so there is still one playing and one looping.
  StartCountingSound();
  EXPECT_EQ(Playing(&looping), 1);
  EXPECT_EQ(looping, 1);
  EXPECT_TRUE(IsCountingSoundPlaying());

  StopCountingSound();
  EXPECT_EQ(Playing(&looping), 0);
  EXPECT_FALSE(IsCountingSoundPlaying());
  // Another sound may take the freed voice: the second stop must not end it.
  ASSERT_FALSE(PlaySound(Engine::HashName("pop.wav"), 0, 1, -1.0f, 1, 0).IsNull());
  // Nothing is counting any more, so this call must leave the voices alone; the one still playing
  // is pop.wav.
  StopCountingSound();
  EXPECT_EQ(Playing(&looping), 1);
}

}  // namespace room_shared_test
