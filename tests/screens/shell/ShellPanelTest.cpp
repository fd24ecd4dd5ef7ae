// Shell panels over a parent, through the real director and real touches:
// a panel opened from another and returned from, a panel the cover opened,
// a panel shown again with the return target it holds, and a finished
// login over the cover and over any other parent.
#include <string>
#include <vector>

#include "cocos2d/platform/CCUserDefault.h"
#include "cocos2d/scene/CCScene.h"
#include "screens/framework/bridge/IUIBridgeNeighbours.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/GameUI_Shell_normalUI.h"
#include "screens/shell/ShellPanels.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/screens/support/ShellDoubles.h"

using namespace cocos2d;
using shell_test::CTestShellPanel;

namespace shell_panel_test {

// Stands in for the game side of the UI bridge and counts player bar refreshes; the other calls do
// nothing.
class CBarNeighbours : public IUIBridgeNeighbours {
 public:
  void RefreshPlayerBar() override { ++refreshes; }
  void OnCreateRoomResult(int) override {}
  void ForwardRoomState(int) override {}
  void SetGameMode(int) override {}
  const char* GetSnsAvatarUrl(int) override { return ""; }
  void SendAvatar(const char*) override {}
  int refreshes = 0;
};

class ShellPanelTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Captions of the buttons' size, as the language tables give them.
    m_kit->texts["GAME_UI_GLOBAL_LAB_RETURN"] = "Back";
    m_kit->texts["GAMEUI_SHELL_REGISTER_BTN_REGISTER"] = "OK";
    // Saved values go to a temporary folder for the length of the test. TearDown drops the shared
    // store before it resets the path, so nothing read from this folder carries over to the next
    // test.
    cocos2d::CCFileUtils::setSaveFolder(m_save.path().c_str());
  }
  void TearDown() override {
    SetUIBridgeNeighbours(nullptr);
    // The current panel number is a global that shown panels change, so it is set back here.
    g_nCurShellPanel = 10;
    ScreensTest::TearDown();
    cocos2d::CCUserDefault::purgeSharedUserDefault();
    cocos2d::CCFileUtils::setSaveFolder("");
  }

  TempFolder m_save{"shell-panels"};

  // A node that has had no children may have no child array, so that is checked before the search.
  static bool HasChild(CCNode* parent, CCNode* child) {
    return parent->getChildren() != nullptr && parent->getChildren()->containsObject(child);
  }
  // A cover running as the scene, its controls hidden as while a panel is
  // up.
  CGameUI_Scene_Cover* RunCover() {
    CCScene* scene = CGameUI_Scene_Cover::scene();
    CCDirector::sharedDirector()->replaceScene(scene);
    Run(0.1);
    // The cover is a tagged child of the scene, not the scene itself. The result is null if it is
    // not found, and callers assert on it.
    auto* cover = dynamic_cast<CGameUI_Scene_Cover*>(scene->getChildByTag(CGameUI_Scene_Cover::kNodeTag));
    if (cover != nullptr) cover->HideCoverControls();
    return cover;
  }
};

TEST_F(ShellPanelTest, APanelOpenedFromAnotherReturnsToItRebuiltAndStaysAHiddenChild) {
  CTestShellPanel* first = CTestShellPanel::create(7);
  first->ShowPanel(m_menu, nullptr, true);
  Run(0.05);
  ASSERT_EQ(first->builds, 1);
  EXPECT_EQ(first->getZOrder(), GameUI_Shell_normalUI::kPanelZOrder);

  CTestShellPanel* second = CTestShellPanel::create(0);
  // The second argument is the panel to return to. It is the opener here; the null given to the
  // first panel means there is none.
  second->ShowPanel(first->GetParentScene(), first, true);
  Run(0.05);
  // The opener is concealed: emptied, invisible, still in its parent.
  EXPECT_EQ(first->clears, 1);
  EXPECT_EQ(first->ContentCount(), 0);
  EXPECT_FALSE(first->GetContentLayer()->isVisible());
  EXPECT_TRUE(HasChild(m_menu, first));
  EXPECT_EQ(g_nCurShellPanel, 0);

  ASSERT_NE(second->GetReturnButton(), nullptr);
  TapNode(second->GetReturnButton());
  Run(0.05);
  // Concealing emptied the first panel, so returning has to build its content a second time: one
  // build when shown, one on return, with two buttons in it again.
  EXPECT_EQ(first->builds, 2);
  EXPECT_EQ(first->ContentCount(), 2) << "both standard buttons again";
  EXPECT_TRUE(first->GetContentLayer()->isVisible());
  EXPECT_EQ(g_nCurShellPanel, 7);
  EXPECT_TRUE(HasChild(m_menu, second));
  EXPECT_FALSE(second->GetContentLayer()->isVisible());
  EXPECT_EQ(second->ContentCount(), 0);
  // The hidden panel still holds its return target, which is what the next test relies on when it
  // shows such a panel again.
  EXPECT_EQ(second->GetReturnTarget(), first);
}

TEST_F(ShellPanelTest, ShowingAPanelAgainWithTheReturnTargetItHoldsKeepsThatTarget) {
  CTestShellPanel* first = CTestShellPanel::create(7);
  first->ShowPanel(m_menu, nullptr, true);
  CTestShellPanel* second = CTestShellPanel::create(0);
  second->ShowPanel(m_menu, first, true);
  Run(0.05);
  // Equal retain counts before and after show that a repeated ShowPanel with the same target
  // neither loses its hold on that panel nor adds a second one.
  const unsigned held = first->retainCount();
  second->ShowPanel(m_menu, first, true);
  Run(0.05);
  EXPECT_TRUE(HasChild(m_menu, first)) << "the held target must not be removed";
  EXPECT_EQ(first->retainCount(), held);
  EXPECT_EQ(m_menu->getChildrenCount(), 2u) << "neither panel added twice";
  EXPECT_EQ(second->builds, 2) << "shown again: revealed and rebuilt";
  TapNode(second->GetReturnButton());
  Run(0.05);
  EXPECT_TRUE(first->GetContentLayer()->isVisible());
}

TEST_F(ShellPanelTest, APanelTheCoverOpenedGivesTheCoverItsControlsBackOnReturn) {
  CGameUI_Scene_Cover* cover = RunCover();
  ASSERT_NE(cover, nullptr);
  ASSERT_FALSE(cover->AreControlsShown());
  CTestShellPanel* panel = CTestShellPanel::create(5);
  panel->ShowPanel(cover, nullptr, true);
  Run(0.05);
  ASSERT_TRUE(HasChild(cover, panel));
  TapNode(panel->GetReturnButton());
  Run(0.05);
  EXPECT_TRUE(cover->AreControlsShown());
  EXPECT_TRUE(cover->GetContinueLabel()->isVisible());
  // Over the cover a returning panel is removed altogether, unlike the panel over the menu in the
  // first test, which stays as a hidden child.
  EXPECT_FALSE(HasChild(cover, panel));
  EXPECT_EQ(cover->GetCoverState(), ENUM_COVER_STATE_IDLE);
}

TEST_F(ShellPanelTest, AFinishedLoginMovesACoverOnAndOverAnyOtherParentRefreshesThePlayerBar) {
  CBarNeighbours neighbours;
  SetUIBridgeNeighbours(&neighbours);
  CTestShellPanel* overMenu = CTestShellPanel::create(7, 201);
  overMenu->ShowPanel(m_menu, nullptr, true);
  Run(0.05);
  TapNode(overMenu->GetConfirmButton());
  Run(0.05);
  EXPECT_EQ(neighbours.refreshes, 1);
  EXPECT_EQ(m_menu->getChildrenCount(), 0u);

  CGameUI_Scene_Cover* cover = RunCover();
  ASSERT_NE(cover, nullptr);
  // The state starts at BUSY so that the change to LOGGED_IN can be seen as the work of the
  // finished login.
  cover->SetCoverState(ENUM_COVER_STATE_BUSY);
  CTestShellPanel* overCover = CTestShellPanel::create(7, 201);
  overCover->ShowPanel(cover, nullptr, true);
  Run(0.05);
  // The finished login takes the panel off the cover, which could destroy it. The extra reference
  // keeps it alive until its parent has been checked.
  overCover->retain();
  TapNode(overCover->GetConfirmButton());
  // There is no Run between the tap and this check, because further frames would let the cover
  // move on from its logged-in step.
  EXPECT_EQ(cover->GetCoverState(), ENUM_COVER_STATE_LOGGED_IN);
  EXPECT_EQ(overCover->getParent(), nullptr);
  overCover->release();
  // Still one refresh, from the login over the menu: over a cover the state change takes the place
  // of the player bar call.
  EXPECT_EQ(neighbours.refreshes, 1);
  // Back to idle, so that no later frame carries on with the login.
  cover->SetCoverState(ENUM_COVER_STATE_IDLE);
}

// The factory that OpenUserCenter reaches through the panel registry, so the test panel takes the
// user centre's place.
GameUI_Shell_normalUI* MakeUserCentre() { return CTestShellPanel::create(2); }

TEST_F(ShellPanelTest, WhileTheUserCentreIsOnTheCoverReadyToLoginChangesNothingAndAfterItsReturnItDoes) {
  RegisterShellPanel(kShellPanelUserCenter, &MakeUserCentre);
  CGameUI_Scene_Cover* cover = RunCover();
  ASSERT_NE(cover, nullptr);
  cover->OpenUserCenter();
  Run(0.05);
  auto* centre = dynamic_cast<CTestShellPanel*>(cover->GetOpenPanel());
  ASSERT_NE(centre, nullptr);
  // BUSY and hidden controls are the opposite of what the notification would set, so a reaction to
  // it while the centre is open would show in both checks.
  cover->SetCoverState(ENUM_COVER_STATE_BUSY);
  extension::CCNotificationCenter::sharedNotificationCenter()->postNotification("GAME_EVENT_UI_COVER_READYTOLOGIN");
  EXPECT_EQ(cover->GetCoverState(), ENUM_COVER_STATE_BUSY);
  EXPECT_FALSE(cover->AreControlsShown());

  TapNode(centre->GetReturnButton());
  Run(0.05);
  EXPECT_EQ(cover->GetOpenPanel(), nullptr) << "a panel that left the cover is not open";
  // The return has just shown the controls again. They are hidden once more so that their
  // reappearance below can be credited to the notification.
  cover->HideCoverControls();
  extension::CCNotificationCenter::sharedNotificationCenter()->postNotification("GAME_EVENT_UI_COVER_READYTOLOGIN");
  EXPECT_EQ(cover->GetCoverState(), ENUM_COVER_STATE_IDLE);
  EXPECT_TRUE(cover->AreControlsShown());
  // The registry outlives the test, so the factory is taken out again.
  ClearShellPanels();
}

}  // namespace shell_panel_test
