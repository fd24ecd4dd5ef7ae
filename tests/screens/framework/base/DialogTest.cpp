/*
 * Opens dialogs in a scene of their own above the menu scene, runs some frames and checks what
 * keys, box results and a running battle do to them. The test dialog only picks the style and
 * records the answer to each key, so the behaviour under test is the base class's. Battle tests
 * call EnterBattle before Open. The join agent and the two settings objects are global, so SetUp
 * and TearDown put them back around each test.
 */
#include <gtest/gtest.h>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/config/STestSettings.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "VoEngine/src/core/VoHashName.h"
#include "cocos2d/extensions/CCControl.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/IJoinAgent.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/support/Quietly.h"

using namespace cocos2d;

namespace {

// A dialog of the style; style 3 has no background.
class TestDialog : public CGameUI_Dialog_normalDialog {
 public:
  // The style is stored before init because init hands it to BuildDialog. A failed init deletes
  // the dialog and gives null; a good one is autoreleased, so the caller holds a pointer it does
  // not own.
  static TestDialog* create(int style) {
    TestDialog* dialog = new TestDialog();
    dialog->m_nWanted = style;
    if (!dialog->init()) {
      delete dialog;
      return nullptr;
    }
    dialog->autorelease();
    return dialog;
  }
  bool init() override { return BuildDialog(m_nWanted); }
  // Keeps the base's answer for each key in order, so a test can tell a key the dialog took (true)
  // from one it let through (false).
  bool OnKeyDown(CUIKeyEvent* event) override {
    handled.push_back(CGameUI_Dialog_normalDialog::OnKeyDown(event));
    return handled.back();
  }
  int m_nWanted = 2;
  std::vector<bool> handled;
};

// Counts the calls it gets. A test sets mode to play the agent's state, and AcceptJoinPopup
// answers 0, which stands for no pop-up being up.
class CountingAgent : public IJoinAgent {
 public:
  void TryStartJoinAgent() override { ++starts; }
  int GetAgentMode() override { return mode; }
  void UpdatePrompt(CCNode*, const CCPoint&) override { ++prompts; }
  int AcceptJoinPopup() override { return 0; }
  int starts = 0;
  int mode = 0;
  int prompts = 0;
};

class DialogTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    SetJoinAgent(&m_agent);
    g_TestSettings.b_HideAllUI = 0;
  }
  // The agent is a member of the fixture, so the global pointer to it is cleared before the
  // fixture dies. The battle goes after the base's teardown, so it is still there while the
  // screens are taken down.
  void TearDown() override {
    SetJoinAgent(nullptr);
    ScreensTest::TearDown();
    if (m_battle != nullptr) Quietly([&] { m_battle.reset(); });
    g_TestSettings.b_HideAllUI = 0;
    g_GameSettings = SGameSettings();
  }
  // A game system of the test's own with its battle state: a battle runs.
  void EnterBattle() {
    m_battle = std::make_unique<CGameSystem>();
    Quietly([&] {
      m_battle->Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, kWide - 1, kHigh - 1, 0, m_save.path().c_str());
      m_battle->CreateGameState();
    });
    ASSERT_TRUE(IsInBattle());
  }
  // The scene change takes effect in a frame, so frames run before the dialog is handed back.
  TestDialog* Open(int style) {
    TestDialog* dialog = TestDialog::create(style);
    EXPECT_TRUE(CGameUI_Dialog_normalDialog::ShowInOwnScene(dialog));
    Run(0.1);
    return dialog;
  }

  CountingAgent m_agent;
  TempFolder m_save{"save"};
  std::unique_ptr<CGameSystem> m_battle;
};

TEST_F(DialogTest, TheWindowHasItsBarsTitleAndContentAreaAndTheBackKeysCloseIt) {
  TestDialog* dialog = Open(2);
  ASSERT_NE(dialog->GetBackground(), nullptr);
  EXPECT_STREQ(dialog->GetTitleLabel()->getString(), "Dialog Title");
  // At scale 0.5 the top bar is 33 high, the content starts at 5 + 40 = 45, and its height is the
  // window's less 33 + 40 + 10 = 83.
  const float s = 0.5f;
  EXPECT_FLOAT_EQ(dialog->GetTopBar()->getContentSize().height, 66 * s);
  EXPECT_FLOAT_EQ(dialog->GetContentLayer()->getPosition().y, 10 * s + 80 * s);
  EXPECT_FLOAT_EQ(dialog->GetContentLayer()->getContentSize().height, kHigh - 66 * s - 80 * s - 20 * s);
  EXPECT_FALSE(dialog->GetHostAgentIcon()->isVisible());
  // Nothing tells the dialog of the new mode; a few frames are enough, so it must ask the agent
  // while it runs.
  m_agent.mode = 1;
  Run(0.05);
  EXPECT_TRUE(dialog->GetHostAgentIcon()->isVisible());
  EXPECT_GT(m_agent.prompts, 0);

  KeyDown(9043);
  EXPECT_EQ(dialog->handled, (std::vector<bool>{false})) << "no join pop-up is up";
  KeyDown(9063);
  EXPECT_EQ(dialog->handled, (std::vector<bool>{false, true}));
  Run(0.1);
  EXPECT_EQ(CCDirector::sharedDirector()->getRunningScene(), m_scene);
  EXPECT_EQ(m_agent.starts, 1) << "closing restarts the join agent";
  // The menu's list holds this key alone, which also shows that neither of the two earlier keys
  // reached it through the dialog.
  KeyDown(9010);
  EXPECT_EQ(m_menu->downs, (std::vector<int>{9010})) << "the scene below takes the keys back";
}

TEST_F(DialogTest, WithClosingDisabledTheBackKeysFallThroughAndTheDialogStays) {
  TestDialog* dialog = Open(2);
  dialog->SetCloseEnabled(false);
  KeyDown(9061);
  EXPECT_EQ(dialog->handled, (std::vector<bool>{false}));
  // The frames give a wrongly started close the time to show.
  Run(0.1);
  EXPECT_NE(CCDirector::sharedDirector()->getRunningScene(), m_scene);
}

TEST_F(DialogTest, NodeTag100LeavesTheJoinAgentAlone) {
  TestDialog* dialog = Open(2);
  // The tag is set before closing, the moment at which the agent would be started once, as in the
  // first test.
  dialog->setTag(CGameUI_Dialog_normalDialog::kNoJoinAgentTag);
  dialog->OnCloseButton();
  Run(0.1);
  EXPECT_EQ(m_agent.starts, 0);
}

TEST_F(DialogTest, ThePlayerBarsBoxesArePassedOnAndOthersIgnored) {
  TestDialog* dialog = Open(2);
  // Box 3002 leaves its id and result with the player bar; box 42 must leave no trace, so the list
  // has one entry.
  dialog->OnMsgBoxResult(nullptr, 1, 3002, 0);
  dialog->OnMsgBoxResult(nullptr, 1, 42, 0);
  EXPECT_EQ(m_kit->events, (std::vector<std::string>{"player bar 3002 1"}));
}

TEST_F(DialogTest, OutsideABattleNothingOfTheBattleChanges) {
  g_TestSettings.b_HideAllUI = 0;
  // Style 3 is the one that hides the HUD in a battle, so it is the case that could go wrong here.
  Open(3);
  EXPECT_EQ(g_TestSettings.b_HideAllUI, 0);
}

TEST_F(DialogTest, InABattleABackgroundlessDialogHidesTheHUDAndRestoresWhatWasThere) {
  EnterBattle();
  // Starting from 0 the flag goes 0, 1, 0; starting from 1 it stays 1 throughout. The second round
  // would catch a dialog that writes 0 on closing instead of the value it found.
  for (int before : {0, 1}) {
    g_TestSettings.b_HideAllUI = before;
    TestDialog* dialog = Open(3);
    EXPECT_EQ(g_TestSettings.b_HideAllUI, 1);
    dialog->OnBack();
    Run(0.1);
    EXPECT_EQ(g_TestSettings.b_HideAllUI, before);
  }
  g_TestSettings.b_HideAllUI = 0;
  Open(2);
  EXPECT_EQ(g_TestSettings.b_HideAllUI, 0) << "a dialog with its own background hides nothing";
}

TEST_F(DialogTest, InABattleThePostProcessingNodeMovesBehindTheDialogAndShowsTheScreenEffects) {
  DrawWholeFrames();
  CCDirector* director = CCDirector::sharedDirector();
  director->createPostProcessing(1.0f);
  director->setRender3DHook(&gl_test::ClearToBlue);
  EnterBattle();
  // A pure red flash over a blue 3D view: red in the picture can then come only from the flash,
  // and the add colour must read 255 and 0.
  g_GameSettings.f_FlashBomb_FlashColor_R = 1.0f;
  g_GameSettings.f_FlashBomb_FlashColor_G = 0.0f;
  g_GameSettings.f_FlashBomb_FlashColor_B = 0.0f;
  m_battle->StartScreenFlash();
  m_battle->GetScreenEffects().Update(1.5f);  // past the rise
  m_battle->GetScreenEffects().Update(0.1f);  // held at full strength
  ASSERT_FLOAT_EQ(m_battle->GetFlashIntensity(), 1.0f);

  TestDialog* dialog = Open(3);
  CCPostProcessing* post = director->getPostProcessing();
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->getParent(), dialog);
  EXPECT_EQ(post->getZOrder(), 0);
  EXPECT_EQ(post->getAddColor().r, 255);
  EXPECT_EQ(post->getAddColor().g, 0);
  EXPECT_FLOAT_EQ(post->getAddColorAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(post->getLuminance(), m_battle->GetSceneBloomLuminance());
  // The middle of the content area shows the 3D view with the flash added.
  const SPixel behind = Pixel(kWide / 2, kHigh / 2);
  EXPECT_GT(behind.r, 200) << behind;

  dialog->OnBack();
  Run(0.1);
  // The hook and the post-processing belong to the shared director and would otherwise stay on for
  // the next test.
  director->setRender3DHook(nullptr);
  director->setPostProcessingEnabled(false);
}

TEST_F(DialogTest, InABattleAMessageBoxDrawsNoDimming) {
  DrawWholeFrames();
  EnterBattle();
  CGameUI_messagebox* box = CGameUI_messagebox::MessageBox(nullptr, 1, m_menu, "t", "x", 0);
  Run(0.5);
  EXPECT_EQ(box->getChildrenCount(), 1u) << "the panel alone";
  const SPixel outside = Pixel(10, 10);
  EXPECT_FALSE(outside.r == 40 && outside.g == 40 && outside.b == 40) << outside;
  // This is the point (385, 190), inside the panel, whose green of about 200 shows that the box
  // itself was drawn.
  const SPixel inside = Pixel(90 + 295, 90 + 100);
  EXPECT_NEAR(inside.g, 200, 2);
  box->Close(1);
}

}  // namespace
