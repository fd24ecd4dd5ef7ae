// The screen jump table over the screen registry: every mark reaches the
// builder registered under its screen's name with the table's arguments
// (the jump parameter for 207, 208 and 400 only) and opens it its way
// (pushed in a 0.5 s fade, in place of the whole stack, as a panel over
// the running screen, or the end of the process); marks not in the table
// and screens not registered print the console line and open nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/shell/GameUI_Shell_normalUI.h"
#include "screens/shell/ShellPanels.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace jump_table_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;

// The registries take plain function pointers, which can't capture a fixture, so the builders
// leave what they saw in these globals and the tests read it back. SetUp resets them. The counter
// is shared by scene builds and panel builds, so zero means neither kind ran.
int g_nJumpBuilds = 0;
SScreenArgs g_JumpArgs;
CCScene* g_pJumpBuilt = nullptr;

// The scene is kept as a bare pointer without a retain, because the tests only compare its address
// with the scene the director reports.
CCScene* RecordJumpBuild(const SScreenArgs& args) {
  ++g_nJumpBuilds;
  g_JumpArgs = args;
  g_pJumpBuilt = CCScene::create();
  return g_pJumpBuilt;
}

// A screen as the director holds one: a scene with its layer.
CCScene* JumpScreenScene() {
  // The layer matters for panels: a panel opened over the running screen is expected to hang on a
  // child of the scene, not on the scene itself.
  CCScene* scene = CCScene::create();
  scene->addChild(cocos2d::CCLayer::create());
  return scene;
}

GameUI_Shell_normalUI* g_pJumpPanel = nullptr;

// Takes no arguments, unlike the scene builder, so g_JumpArgs says nothing about a panel jump and
// the panel row's values are not compared.
GameUI_Shell_normalUI* MakeJumpPanel() {
  ++g_nJumpBuilds;
  g_pJumpPanel = GameUI_Shell_normalUI::CreatePanel<GameUI_Shell_normalUI>();
  return g_pJumpPanel;
}

class JumpTableTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    IDebugConsole::Install(&m_Console);
    g_nJumpBuilds = 0;
    g_JumpArgs = SScreenArgs();
    g_pJumpBuilt = nullptr;
    g_pJumpPanel = nullptr;
  }
  void TearDown() override {
    ClearScreenBuilders();
    ClearShellPanels();
    // Taken out before the fixture, which owns m_Console, is destroyed; otherwise the hook would
    // keep a pointer to a dead object.
    IDebugConsole::Install(nullptr);
    ScreensTest::TearDown();
  }
  // Matches the whole line, odd spacing and newline included, against everything printed since the
  // list was last cleared. A caller that expects no line for a mark must first clear an earlier
  // one for the same mark.
  bool Printed(int mark) const {
    const std::string line = "Com_JumpToUI(eUIMark=" + std::to_string(mark) + ") , doesn't found!!\n";
    for (const std::string& printed : m_Console.lines) {
      if (printed == line) return true;
    }
    return false;
  }
  static CCDirector* Director() { return CCDirector::sharedDirector(); }

  screens_test::LineConsole m_Console;
};

TEST_F(JumpTableTest, EveryMarkReachesItsScreensBuilderWithTheTablesArgumentsAndWay) {
  enum EWay { kPush, kRoot, kPanel };
  struct Case {
    int32_t mark;
    // The jump parameter passed in. Rows whose screen must not receive it pass 9, a number found
    // in none of the expected values, so a parameter that leaked through would fail the
    // comparison.
    int32_t parameter;
    const char* screen;
    EWay way;
    int32_t values[2];
    // Null when the mark offers no go-to text, as for the panel of mark 501.
    const char* textKey;
  };
  const Case cases[] = {
      {100, 9, kScreenNews, kPush, {7, 0}, "GAME_UI_MAINMENU_NEWS"},
      {101, 9, kScreenMainMenu, kRoot, {0, 0}, "GAME_UI_MAINMENU_CHART"},
      {102, 9, kScreenSignature, kPush, {0, 0}, "GAME_UI_MAINMENU_SIGNATURE"},
      {103, 9, kScreenLobbyCampaign, kRoot, {0, 0}, "GAME_UI_LOBBY_CAMPAIGN"},
      {104, 9, kScreenLobbyArena, kRoot, {0, 0}, "GAME_UI_LOBBY_ARENA"},
      {105, 9, kScreenLobbyRealTime, kRoot, {0, 0}, "GAME_UI_LOBBY_MULTIPLAYER"},
      {200, 9, kScreenArmoryBar, kPush, {0, 0}, "GAME_UI_NORMAL_ARMORY"},
      {201, 9, kScreenWeaponUpgrade, kPush, {-1, 0}, "GAME_UI_UPGRADE_DAMAGE_TYPE"},
      {202, 9, kScreenWeaponUpgrade, kPush, {-1, 1}, "GAME_UI_UPGRADE_ROF_TYPE"},
      {206, 9, kScreenArmorUpgrade, kPush, {-1, 0}, "GAME_UI_JUMP_ARMOR_UPGRADE"},
      {207, 100003, kScreenArmoryShop, kPush, {100003, 0}, "GAME_UI_NORMAL_WEAPON_BUY"},
      {207, -1, kScreenArmoryShop, kPush, {-1, 0}, "GAME_UI_NORMAL_WEAPON_BUY"},
      {208, -1, kScreenArmoryShop, kPush, {-1, 0}, "GAME_UI_NORMAL_ARMOR_BUY"},
      {300, 9, kScreenItemBoost, kPush, {-1, -1}, "GAME_UI_ITEM_BOOST"},
      {301, 9, kScreenItemMunition, kPush, {-1, -1}, "GAME_UI_ITEM_MUNITION"},
      {302, 9, kScreenUAVShop, kPush, {-1, 1}, "GAME_UI_ITEM_UAV"},
      {400, 1, kScreenLuckyHousePlay, kPush, {1, 0}, "GAME_UI_GLOBAL_LAB_LOTTERY"},
      {400, -1, kScreenLuckyHousePlay, kPush, {-1, 0}, "GAME_UI_GLOBAL_LAB_LOTTERY"},
      {501, 9, kShellPanelUserCenter, kPanel, {0, 0}, nullptr},
      {502, 9, kScreenMailSystem, kPush, {-1, 0}, "GAME_UI_ASSISTANT_BTN_EMAIL"},
      {503, 9, kScreenFriends, kPush, {0, 0}, "GAME_UI_MAIL_BTN_FRIENDS"},
      {504, 9, kScreenAssistant, kPush, {0, 0}, "GAME_UI_NORMAL_ASSISATNT"},
      {505, 9, kScreenOptions, kPush, {-1, 0}, "GAME_UI_GLOBAL_LAB_OPTIONS"},
      {506, 9, kScreenGashapon, kPush, {0, 0}, "GAME_UI_MAINMENU_BTN_GASHAPON"},
  };
  // Each row jumps twice: first with both registries empty, which must be refused, then with only
  // its own screen registered. As there is no other builder to reach, one build proves that the
  // mark led to that name.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    // Without this, the builder of the row before could answer the jump that must be refused: 201
    // and 202 share one screen.
    ClearScreenBuilders();
    ClearShellPanels();
    g_nJumpBuilds = 0;
    // Not registered: not available.
    EXPECT_FALSE(Com_JumpToUI(c.mark, c.parameter));
    EXPECT_TRUE(Printed(c.mark));
    EXPECT_EQ(g_nJumpBuilds, 0);
    // Drops the refused jump's line, which would otherwise make the check after the successful
    // jump fail.
    m_Console.lines.clear();

    if (c.way == kPanel) {
      RegisterShellPanel(c.screen, &MakeJumpPanel);
    } else {
      RegisterScreenBuilder(c.screen, &RecordJumpBuild);
    }
    // Two screens pushed over the root.
    Director()->pushScene(JumpScreenScene());
    Director()->pushScene(JumpScreenScene());
    // The director switches to a pushed scene on a later frame, so frames must pass before the
    // running scene is read. The count is now 3: the bed's scene and the two pushed ones.
    Run(0.1);
    const unsigned int before = Director()->getSceneCount();
    CCScene* running = Director()->getRunningScene();
    ASSERT_TRUE(Com_JumpToUI(c.mark, c.parameter));
    EXPECT_FALSE(Printed(c.mark));
    EXPECT_EQ(g_nJumpBuilds, 1);
    EXPECT_TRUE(IsJumpScreenMark(c.mark));
    if (c.textKey == nullptr) {
      EXPECT_EQ(GetJumpTargetTextKey(c.mark), nullptr);
    } else {
      EXPECT_STREQ(GetJumpTargetTextKey(c.mark), c.textKey);
    }
    if (c.way == kPanel) {
      Run(0.1);
      EXPECT_EQ(Director()->getSceneCount(), before);
      EXPECT_EQ(Director()->getRunningScene(), running);
      ASSERT_NE(g_pJumpPanel, nullptr);
      ASSERT_NE(g_pJumpPanel->getParent(), nullptr);
      // Two steps up: from the panel to the layer that holds it, then to the scene.
      EXPECT_EQ(g_pJumpPanel->getParent()->getParent(), running) << "over the running screen";
      EXPECT_EQ(g_pJumpPanel->getZOrder(), GameUI_Shell_normalUI::kPanelZOrder);
      g_pJumpPanel->removeFromParentAndCleanup(true);
    } else {
      EXPECT_EQ(g_JumpArgs.values[0], c.values[0]);
      EXPECT_EQ(g_JumpArgs.values[1], c.values[1]);
      // Stops well inside the 0.5 s fade, while the transition itself is still the running scene.
      // The further 0.6 s goes past its end, when the built scene takes over.
      Run(0.05);
      auto* fade = dynamic_cast<cocos2d::CCTransitionFade*>(Director()->getRunningScene());
      ASSERT_NE(fade, nullptr) << "the screen comes in a fade";
      EXPECT_FLOAT_EQ(fade->getDuration(), kJumpFadeSeconds);
      EXPECT_EQ(fade->getInScene(), g_pJumpBuilt);
      Run(0.6);
      EXPECT_EQ(Director()->getRunningScene(), g_pJumpBuilt);
      // From three scenes, a push leaves 4 and a root jump leaves 1.
      EXPECT_EQ(Director()->getSceneCount(), c.way == kPush ? before + 1 : 1u);
    }
    // Back to the bed's own scene alone.
    while (Director()->getSceneCount() > 1) Director()->popScene();
    // After a root jump the one scene left is the builder's, so popping alone would not bring the
    // bed's scene back for the next row.
    Director()->replaceScene(m_scene);
    Run(0.1);
  }
}

TEST_F(JumpTableTest, MarksOutsideTheTablePrintTheConsoleLineAndOpenNothing) {
  RegisterScreenBuilder(kScreenMainMenu, &RecordJumpBuild);
  // 203 to 205 lie in the gap between the known marks 202 and 206; the others lie outside the
  // table's numbers. The main menu is registered so that a wrong fallback to it would show up as a
  // build.
  for (int32_t mark : {0, 203, 204, 205, 777, -2}) {
    SCOPED_TRACE(mark);
    const unsigned int before = Director()->getSceneCount();
    EXPECT_FALSE(Com_JumpToUI(mark, -1));
    EXPECT_TRUE(Printed(mark));
    // A scene change takes effect only on a later frame, so checking at once could miss one.
    Run(0.1);
    EXPECT_EQ(Director()->getSceneCount(), before);
    EXPECT_EQ(Director()->getRunningScene(), m_scene);
    EXPECT_FALSE(IsJumpScreenMark(mark));
    EXPECT_EQ(GetJumpTargetTextKey(mark), nullptr);
  }
  EXPECT_EQ(g_nJumpBuilds, 0);
  // The exit is in the table but offers no go-to.
  EXPECT_FALSE(IsJumpScreenMark(kJumpMarkExit));
  EXPECT_EQ(GetJumpTargetTextKey(kJumpMarkExit), nullptr);
}

TEST_F(JumpTableTest, TheMainMenuFromThreePushedScreensLeavesOneSceneAfterTheFade) {
  RegisterScreenBuilder(kScreenMainMenu, &RecordJumpBuild);
  for (int i = 0; i < 3; ++i) Director()->pushScene(JumpScreenScene());
  Run(0.1);
  ASSERT_EQ(Director()->getSceneCount(), 4u);
  ASSERT_TRUE(Com_JumpToUI(101, -1));
  // Twice the length of the fade, so the running scene is the built one and no longer the
  // transition.
  Run(1.0);
  EXPECT_EQ(Director()->getSceneCount(), 1u);
  EXPECT_EQ(Director()->getRunningScene(), g_pJumpBuilt);
  Director()->replaceScene(m_scene);
  Run(0.1);
}

using JumpTableDeathTest = JumpTableTest;

TEST_F(JumpTableDeathTest, TheExitMarkEndsTheProcessWithStatusZero) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The jump runs in a child process, so the exit does not end the test run. The empty pattern
  // accepts whatever the child prints to its error stream.
  EXPECT_EXIT(Com_JumpToUI(kJumpMarkExit, -1), ::testing::ExitedWithCode(0), "");
}

}  // namespace jump_table_test
