// The battle scene's banners over a headless director: achievement and
// quest banners read from tables written by the table writer, the sliding
// notice reached by the kill notice through the battle HUD, their texts,
// sounds, analytics and slides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSaveQuestInfo.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/progress/CExcelAchievement.h"
#include "GameSystem/src/tables/goods/CExcelIcon.h"
#include "GameSystem/src/tables/progress/CExcelQuest.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/text/CExcelString.h"
#include "UI/src/hud/CBattleHud.h"
#include "UI/src/widgets/CGameUI_BattleBanners.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "ai/room/CPlayerLifeServices.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "tests/GameSystem/support/TableTestFiles.h"
#include "tests/screens/support/CEventLog.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace {

using cocos2d::CCDirector;
using cocos2d::CCLayer;
using screens_test::ScreensTest;

// Builds a quest row from three given cells, id, note and name text id, and pads the other
// nineteen with "0", so it is as wide as the 22-column quest header in SetUp.
std::vector<std::string> QuestRow(const std::string& id, const std::string& nameText) {
  std::vector<std::string> row = {id, "quest", nameText};
  row.resize(22, "0");
  return row;
}

// The front label of a banner (the one over its shadow), or "".
std::string TextOf(CCLayer* banner) {
  // A missing or childless banner reads as "", so a text comparison fails with a message instead
  // of stopping the run on a null pointer.
  if (banner == nullptr || banner->getChildren() == nullptr) return "";
  cocos2d::CCArray* children = banner->getChildren();
  for (unsigned int i = 0; i < children->count(); ++i) {
    // The cast skips children that are not labels, and the z order of 100 then tells the front
    // label from the shadow, which may hold the same text.
    auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i));
    if (label != nullptr && label->getZOrder() == 100) return label->getString();
  }
  return "";
}

// Owns the tables, the reporting log and the battle HUD and lends them to the game's globals for
// one test. The previous reporting and HUD pointers are kept so that TearDown can put them back.
class BattleBannersTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    WriteSolid("GameUI_icon_Achievement.png", screens_test::kPanelGreen);
    const std::vector<std::string> achievementHeader = {"AchievementID", "Note", "Group", "Text", "Target",
                                                        "Points",        "Credits", "Pop", "Coins", "Exp",
                                                        "NameTextID",    "Order", "IconID"};
    // Credits, Pop, Coins and Exp are the seventh to tenth cells. Row 2001 has zeros there, 2002
    // has 100, 0, -5 and 50, and 2003 starts at the smallest shown reward, 1. They share name text
    // 15001 and icon 201.
    Add("Achievement.txt", new CExcelAchievement(0, m_files.WriteRows("Achievement.txt", {
        achievementHeader,
        {"1", "defaults", "0", "", "1", "0", "0", "0", "0", "0", "0", "0", "1"},
        {"2001", "no rewards", "1", "", "1", "5", "0", "0", "0", "0", "15001", "1", "201"},
        {"2002", "some rewards", "1", "", "1", "5", "100", "0", "-5", "50", "15001", "2", "201"},
        {"2003", "all rewards", "1", "", "1", "5", "1", "2", "3", "4", "15001", "3", "201"},
    }).c_str(), nullptr));
    // Icon 201 names the picture written at the top of SetUp, so an achievement that finds its own
    // icon adds nothing to the kit's list of missing files.
    Add("Icon.txt", new CExcelIcon(0, m_files.WriteRows("Icon.txt", {
        {"IconID", "Note", "File", "Ext", "Atlas", "V5", "V6", "V7", "V8", "V9", "V10", "V11", "V12", "V13"},
        {"1", "placeholder", "icon_unknown", "png", "icons", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
        {"201", "medal", "GameUI_icon_Achievement", "png", "icons", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
    }).c_str(), nullptr));
    std::vector<std::string> questHeader = {"QuestID", "Note", "NameText"};
    questHeader.resize(22, "P");
    // The two quest lists use different ids and name texts, 3001 with 15002 here and 4001 with
    // 15003 below, so the banner's text tells which list was read.
    Add("QuestMain.txt", new CExcelQuest(0, m_files.WriteRows("QuestMain.txt", {
        questHeader, QuestRow("1", "-1"), QuestRow("3001", "15002")}).c_str(), nullptr));
    Add("QuestDaily.txt", new CExcelQuest(0, m_files.WriteRows("QuestDaily.txt", {
        questHeader, QuestRow("1", "-1"), QuestRow("4001", "15003")}).c_str(), nullptr));
    // The string table is registered under the current language code, not its file name. Text
    // 15001 carries a "%s" of its own, to show that a name put into a title is not formatted a
    // second time.
    Add(GameSystem()->GetLanguageCode(), new CExcelString(0, m_files.WriteRows("String.txt", {
        {"id", "text", "text2"},
        {"1", "Zorvo", "Zorvo"},
        {"15001", "Sharp %s Shooter", "Sharp %s Shooter"},
        {"15002", "Supply Run", "Supply Run"},
        {"15003", "Daily Drill", "Daily Drill"},
    }).c_str(), nullptr));
    SetRecordTables(&m_tables);
    m_kit->texts["GAME_UI_MP_REPORT_MSG_ACHIEVEMENT_TITLE"] = "Done: %s";
    m_kit->texts["GAME_UI_MP_REPORT_MSG_QUEST_TITLE"] = "Quest: %s";
    m_kit->texts["GAME_UI_GLOBAL_LAB_CREDIS"] = "Credits";
    m_kit->texts["GAME_UI_GLOBAL_LAB_POP"] = "Pop";
    m_kit->texts["GAME_UI_GLOBAL_LAB_COINS"] = "Coins";
    m_kit->texts["GAME_UI_GLOBAL_LAB_EXP"] = "EXP";
    m_pSavedReporting = g_GameNeighbours.reporting;
    g_GameNeighbours.reporting = &m_reporting;
    m_pSavedHud = g_GameNeighbours.hud;
    g_GameNeighbours.hud = &m_hud;
    // -1 stands for no quest waiting. The value is global and outlives the fixture, so it is reset
    // before and after every test here; a leftover id would bring up a banner in the first frame.
    SetLastCompletedQuest(-1);
  }
  void TearDown() override {
    // The base fixture goes first, while the tables, log and HUD are still in place. The globals
    // are cleared or restored afterwards, because they point at members that die with this
    // fixture.
    ScreensTest::TearDown();
    SetLastCompletedQuest(-1);
    SetRecordTables(nullptr);
    g_GameNeighbours.reporting = m_pSavedReporting;
    g_GameNeighbours.hud = m_pSavedHud;
  }
  void Add(const char* name, CTableBase* table) { ASSERT_EQ(m_tables.AddTable(name, table), 1) << name; }

  // Pushes the battle scene and returns its first child, which must be the GameUI_fightScene layer
  // since the cast is unchecked. The frame is needed because pushScene just queues the scene.
  // Sounds and missing files from the opening are dropped, so a test sees its own.
  GameUI_fightScene* Push() {
    cocos2d::CCScene* scene = GameUI_fightScene::scene();
    EXPECT_NE(scene, nullptr);
    CCDirector::sharedDirector()->pushScene(scene);
    Frame(1.0 / 60);
    m_kit->sounds.clear();
    m_kit->missing.clear();
    return static_cast<GameUI_fightScene*>(scene->getChildren()->objectAtIndex(0));
  }

  TableTestFiles m_files;
  CTableMng m_tables;
  CEventLog m_reporting;
  CBattleHud m_hud;
  IGameReporting* m_pSavedReporting = nullptr;
  IHudInput* m_pSavedHud = nullptr;
};

// A reward is appended as name, plus sign and number when it is at least 1. For 2002 the pop of 0
// and the coins of -5 drop out, which leaves " Credits+100 EXP+50" after the title.
TEST_F(BattleBannersTest, TheAchievementTextNamesOnlyRewardsOfAtLeastOne) {
  const struct {
    int32_t id;
    const char* text;
  } cases[] = {{2001, "Done: Sharp %s Shooter"},
               {2002, "Done: Sharp %s Shooter Credits+100 EXP+50"},
               {2003, "Done: Sharp %s Shooter Credits+1 Pop+2 Coins+3 EXP+4"}};
  GameUI_fightScene* scene = Push();
  CGameUI_BattleBanners* banners = scene->GetBanners();
  for (const auto& c : cases) {
    banners->ShowAchievementBanner(c.id);
    EXPECT_EQ(TextOf(banners->GetAchievementBanner()), c.text) << c.id;
  }
  // No frame runs between the three calls, yet every banner has its own sound and its own
  // analytics line, in call order.
  EXPECT_EQ(m_kit->sounds, std::vector<std::string>(3, "ui_achievement.ogg"));
  EXPECT_EQ(m_reporting.m_Lines, (std::vector<std::string>{"role_achievement|2001", "role_achievement|2002",
                                                           "role_achievement|2003"}));
  // Its own icon from the icon table, not the fallback picture.
  EXPECT_EQ(m_kit->missing, std::vector<std::string>{});
}

TEST_F(BattleBannersTest, AnUnknownAchievementShowsNothing) {
  GameUI_fightScene* scene = Push();
  scene->GetBanners()->ShowAchievementBanner(2999);
  EXPECT_EQ(scene->GetBanners()->GetAchievementBanner(), nullptr);
  EXPECT_TRUE(m_kit->sounds.empty());
  EXPECT_TRUE(m_reporting.m_Lines.empty());
}

TEST_F(BattleBannersTest, ASecondBannerWithinFiveSecondsReplacesTheFirstAndRunsItsOwnSlide) {
  GameUI_fightScene* scene = Push();
  CGameUI_BattleBanners* banners = scene->GetBanners();
  const float width = scene->getContentSize().width;
  banners->ShowAchievementBanner(2001);
  CCLayer* first = banners->GetAchievementBanner();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getParent(), scene);
  EXPECT_EQ(first->getZOrder(), 100);
  // Replacing the banner takes it off the scene, which could free it. The extra reference keeps
  // the pointer readable for the parent and action checks below.
  first->retain();
  Run(1.0);
  EXPECT_LT(first->getPositionX(), width);

  banners->ShowAchievementBanner(2002);
  CCLayer* second = banners->GetAchievementBanner();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(first->numberOfRunningActions(), 0u);
  first->release();
  EXPECT_FLOAT_EQ(second->getPositionX(), width);
  // The second banner is still up 4.8 s after its start and gone at 5.2 s. Had the first one's
  // timer, begun 1 s earlier, stayed alive, it would have ended the second at about 4 s.
  Run(4.8);
  EXPECT_EQ(banners->GetAchievementBanner(), second);
  Run(0.4);
  EXPECT_EQ(banners->GetAchievementBanner(), nullptr);
}

TEST_F(BattleBannersTest, QuestsOfEitherListShowTheirNameAndAnUnknownQuestNothing) {
  GameUI_fightScene* scene = Push();
  CGameUI_BattleBanners* banners = scene->GetBanners();
  banners->ShowQuestBanner(3999);
  EXPECT_EQ(banners->GetQuestBanner(), nullptr);
  EXPECT_TRUE(m_kit->sounds.empty());

  banners->ShowQuestBanner(4001);
  EXPECT_EQ(TextOf(banners->GetQuestBanner()), "Quest: Daily Drill");
  // The quest completed in battle is shown by the next frame and consumed.
  SetLastCompletedQuest(3001);
  Frame(1.0 / 60);
  EXPECT_EQ(TextOf(banners->GetQuestBanner()), "Quest: Supply Run");
  EXPECT_EQ(GetLastCompletedQuest(), -1);
  // The two sounds belong to the daily quest and the one completed in battle; the unknown id 3999
  // added none.
  EXPECT_EQ(m_kit->sounds, std::vector<std::string>(2, "3d_body_explode0.ogg"));
  // Banners of different kinds stand together.
  banners->ShowAchievementBanner(2001);
  EXPECT_NE(banners->GetQuestBanner(), nullptr);
}

TEST_F(BattleBannersTest, AKillNoticeShowsNamesAsWrittenAndANewOneStartsOver) {
  CPlayerLifeServices life(nullptr);
  // No battle scene: nothing to show on.
  life.ShowKillHint("nobody");
  EXPECT_FALSE(m_hud.HasBattleScene());
  EXPECT_TRUE(m_kit->sounds.empty());

  GameUI_fightScene* scene = Push();
  CGameUI_BattleBanners* banners = scene->GetBanners();
  life.ShowKillHint("Ada%s%n killed %x%d");
  CCLayer* first = banners->GetSlideNotice();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TextOf(first), "Ada%s%n killed %x%d");
  EXPECT_EQ(m_kit->sounds, std::vector<std::string>{"ui_slide.ogg"});
  Run(1.0);
  first->retain();
  life.ShowKillHint("Bob killed Cy");
  EXPECT_EQ(first->getParent(), nullptr);
  first->release();
  EXPECT_FLOAT_EQ(banners->GetSlideNotice()->getPositionX(), scene->getContentSize().width);
  // An empty text is ignored and leaves the current notice up.
  life.ShowKillHint("");
  EXPECT_EQ(TextOf(banners->GetSlideNotice()), "Bob killed Cy");
  // Counted from the second notice, it is present at 4.4 s and gone at 4.6 s. A timer left over
  // from the first, 1 s older, would have removed it at about 3.5 s.
  Run(4.4);
  EXPECT_NE(banners->GetSlideNotice(), nullptr);
  Run(0.2);
  EXPECT_EQ(banners->GetSlideNotice(), nullptr);
}

}  // namespace
