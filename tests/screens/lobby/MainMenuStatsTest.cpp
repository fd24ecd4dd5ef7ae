// The main menu's statistics panel read back from its labels: values of my
// record's statistics, "-" for what is not there.
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/lobby/CGameUI_Scene_Mainmenu_Chart.h"
#include "tests/screens/support/MenuSceneDoubles.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace main_menu_stats_test {

using cocos2d::CCLabelTTF;

constexpr int64_t kMyUid = 4242;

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

  screens_test::CTestMenuNeighbours m_Bar;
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

}  // namespace main_menu_stats_test
