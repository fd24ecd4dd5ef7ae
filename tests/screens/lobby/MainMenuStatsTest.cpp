// The main menu's statistics panel read back from its labels: values of my
// record's statistics, "-" for what is not there.
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/goods/CExcelMerchandise.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/CGameUI_Scene_Mainmenu_Chart.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace main_menu_stats_test {

using cocos2d::CCLabelTTF;

constexpr int64_t kMyUid = 4242;

std::vector<std::vector<int>> g_ShopsOpened;
cocos2d::CCScene* BuildShopScene(const SScreenArgs& args) {
  g_ShopsOpened.push_back({args.values[0], args.values[1]});
  return cocos2d::CCScene::create();
}

class MainMenuStatsTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    SetMenuNeighbours(&m_Bar);
    m_Store.Init();
    GameUI_freshGuide::GetSharedInstance()->SetGuideStep(33);
  }
  void TearDown() override {
    ScreensTest::TearDown();
    ClearScreenBuilders();
    SetRecordTables(nullptr);
    SetMenuNeighbours(nullptr);
    CGameUI_Scene_Mainmenu_Chart::ResetProcessFlags();
    GameUI_freshGuide::GetSharedInstance()->ResetStep();
  }

  SWebSaveStatInfo& MyStats() {
    m_Store.AddPlayerData(kMyUid, true);
    return m_Store.GetMyOnlinePlayerDataPtr()->m_Stats;
  }
  // The value shown on the row of the name key (the test kit shows keys).
  std::string ValueOf(const char* nameKey) {
    cocos2d::CCNode* panel = m_pMenu != nullptr ? m_pMenu->GetStatsPanel() : nullptr;
    if (panel == nullptr) return "(no panel)";
    std::vector<CCLabelTTF*> labels;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(panel->getChildren(), child) {
      if (auto* label = dynamic_cast<CCLabelTTF*>(child)) labels.push_back(label);
    }
    // The arena and versus rows line up: the value is the nearest one to the right on the name's line.
    for (CCLabelTTF* name : labels) {
      if (std::string(name->getString()) != nameKey) continue;
      CCLabelTTF* nearest = nullptr;
      for (CCLabelTTF* value : labels) {
        if (value->getAnchorPoint().x != 1 || value->getPositionY() != name->getPositionY() ||
            value->getPositionX() <= name->getPositionX()) {
          continue;
        }
        if (nearest == nullptr || value->getPositionX() < nearest->getPositionX()) nearest = value;
      }
      return nearest != nullptr ? nearest->getString() : "(no value)";
    }
    return "(no row)";
  }
  void ShowMainMenu() {
    m_pMenu = CGameUI_Scene_Mainmenu_Chart::create();
    ASSERT_NE(m_pMenu, nullptr);
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(m_pMenu);
    cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.1);
  }

  // Nine visible guns unlocked at the level, ids 501 on.
  void WriteUnlockRows(int level) {
    TableRows rows{WideRow(24, {{0, "MerchID"}})};
    for (int k = 0; k < 9; ++k) {
      rows.push_back(WideRow(24, {{0, std::to_string(501 + k)}, {4, "1"}, {5, "10002"}, {9, std::to_string(level)},
                                  {10, "0"}, {17, "1"}, {19, "Rifle"}}));
    }
    const std::string path = m_Files.WriteRows("Merchandise.txt", rows);
    ASSERT_EQ(m_Tables.AddTable("Merchandise.txt", new CExcelMerchandise(0, path.c_str(), nullptr)), 1);
    SetRecordTables(&m_Tables);
  }
  std::vector<GameUI_imgBtn*> UnlockIcons() {
    std::vector<GameUI_imgBtn*> icons;
    cocos2d::CCObject* child = nullptr;
    CCARRAY_FOREACH(m_pMenu->GetStatsPanel()->getChildren(), child) {
      if (auto* icon = dynamic_cast<GameUI_imgBtn*>(child)) icons.push_back(icon);
    }
    return icons;
  }

  screens_test::CTestMenuNeighbours m_Bar;
  TableTestFiles m_Files;
  CTableMng m_Tables;
  CWebSaveSystem m_Store;
  CGameUI_Scene_Mainmenu_Chart* m_pMenu = nullptr;
};

TEST_F(MainMenuStatsTest, KillsPerDeathShowThreeDecimalsAndOneWithoutADeath) {
  const struct {
    int32_t kills;
    int32_t deaths;
    const char* shown;
  } cases[] = {{7, 0, "1.000"}, {7, 2, "3.500"}, {1, 3, "0.333"}};
  for (const auto& c : cases) {
    SWebSaveStatInfo& stats = MyStats();
    stats.m_aBlocks[SWebSaveStatInfo::kMultiFight].m_nKills = c.kills;
    stats.m_aBlocks[SWebSaveStatInfo::kMultiFight].m_nDeaths = c.deaths;
    ShowMainMenu();
    EXPECT_EQ(ValueOf("GAME_UI_MAINMENU_CHART_LAB_VS_KD"), c.shown) << c.kills << " / " << c.deaths;
    EXPECT_EQ(ValueOf("GAME_UI_MAINMENU_CHART_LAB_VS_KILL"), std::to_string(c.kills));
  }
}

TEST_F(MainMenuStatsTest, LossesCountTiesAndAHeroRankOfZeroShowsADash) {
  SWebSaveStatInfo& stats = MyStats();
  stats.m_nHeroRank = 0;
  stats.m_aBlocks[SWebSaveStatInfo::kArenaAttack].m_nWins = 4;
  stats.m_aBlocks[SWebSaveStatInfo::kArenaAttack].m_nTies = 2;
  stats.m_aBlocks[SWebSaveStatInfo::kArenaAttack].m_nLosses = 3;
  ShowMainMenu();
  EXPECT_EQ(ValueOf("GAME_UI_MAINMENU_CHART_LAB_RANK"), "-");
  EXPECT_EQ(ValueOf("GAME_UI_MAINMENU_CHART_LAB_ARENA_WIN"), "4");
  EXPECT_EQ(ValueOf("GAME_UI_MAINMENU_CHART_LAB_ARENA_LOST"), "5");
}

TEST_F(MainMenuStatsTest, WithoutMyRecordEveryStatisticIsADash) {
  ShowMainMenu();
  const char* const keys[] = {
      "GAME_UI_MAINMENU_CHART_LAB_RANK",          "GAME_UI_MAINMENU_CHART_LAB_ARENA_WIN",
      "GAME_UI_MAINMENU_CHART_LAB_ARENA_LOST",    "GAME_UI_MAINMENU_CHART_LAB_SKILL_HEADSHOT",
      "GAME_UI_MAINMENU_CHART_LAB_SKILL_MAXCOMBO", "GAME_UI_MAINMENU_CHART_LAB_VS_COUNT",
      "GAME_UI_MAINMENU_CHART_LAB_VS_WIN",         "GAME_UI_MAINMENU_CHART_LAB_VS_LOST",
      "GAME_UI_MAINMENU_CHART_LAB_VS_KILL",        "GAME_UI_MAINMENU_CHART_LAB_VS_DEATH",
      "GAME_UI_MAINMENU_CHART_LAB_VS_KD"};
  for (const char* key : keys) {
    EXPECT_EQ(ValueOf(key), "-") << key;
  }
  EXPECT_STREQ(m_pMenu->GetExpLabel()->getString(), "");
  EXPECT_STREQ(m_pMenu->GetLevelLabel()->getString(), "1");
}

TEST_F(MainMenuStatsTest, NineUnlockRowsShowTheFirstEightAndAGunOpensTheArmoryOnIt) {
  ASSERT_NO_FATAL_FAILURE(WriteUnlockRows(3));
  RegisterScreenBuilder(kScreenArmoryShop, &BuildShopScene);
  g_ShopsOpened.clear();
  MyStats();
  m_Store.GetMyOnlinePlayerDataPtr()->m_Role.SetLevel(3);
  ShowMainMenu();
  const std::vector<GameUI_imgBtn*> icons = UnlockIcons();
  ASSERT_EQ(icons.size(), 8u);
  for (size_t k = 0; k < icons.size(); ++k) EXPECT_EQ(icons[k]->getTag(), static_cast<int>(501 + k));
  const cocos2d::CCSize size = icons[5]->getContentSize();
  const cocos2d::CCPoint middle = icons[5]->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
  Tap(middle.x, middle.y);
  Run(1.0);
  EXPECT_EQ(g_ShopsOpened, (std::vector<std::vector<int>>{{506, 0}}));
}

TEST_F(MainMenuStatsTest, AtLevelOneTheUnlockBoxShowsOnlyItsTip) {
  ASSERT_NO_FATAL_FAILURE(WriteUnlockRows(1));
  MyStats();
  m_Store.GetMyOnlinePlayerDataPtr()->m_Role.SetLevel(1);
  ShowMainMenu();
  EXPECT_TRUE(UnlockIcons().empty());
  EXPECT_EQ(ValueOf("GAME_UI_MAINMENU_UNLOCK_TIPS"), "(no value)");
}

}  // namespace main_menu_stats_test
