/*
 * Checks, with a controller in use, which key icons message boxes and guide steps ask for and
 * which text a guide step shows. The test kit lists the icons in the order they were requested, so
 * the list is cleared before each new check.
 */
#include <gtest/gtest.h>

#include "GameSystem/src/config/SGameSettings.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "tests/screens/support/GamepadScreensTest.h"

using namespace cocos2d;

namespace {

using GamepadHintsTest = screens_test::GamepadScreensTest;

TEST_F(GamepadHintsTest, BoxButtonsCarryTheirControllerKeys) {
  CGameUI_messagebox::MessageBox(nullptr, 1, m_menu, nullptr, "x", 4);
  EXPECT_EQ(m_kit->keyIcons, (std::vector<int>{9010, 9011, 9020})) << "X on the third button beside a second one";
  m_kit->keyIcons.clear();
  CGameUI_messagebox::MessageBox(nullptr, 1, m_menu, nullptr, "x", 2);
  EXPECT_EQ(m_kit->keyIcons, (std::vector<int>{9010, 9011})) << "B on the third button alone";
}

TEST_F(GamepadHintsTest, GuideStepsShowTheirControllerVariants) {
  g_GameSettings.n_TestFreshGuideIndex = 0;
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  // The guide is a shared instance and may carry a step from earlier use.
  guide->ResetStep();
  // The text has to be in the kit before the message is built from it.
  m_kit->texts["GAME_UI_GUIDE_MSG_8_GAMEPAD"] = "Press A";
  ASSERT_TRUE(guide->ShowGuideMessage(8, nullptr, m_scene));
  // ShowGuideMessage only reports success, so the box is looked for among the scene's children,
  // stopping at the first one.
  CGameUI_messagebox* box = nullptr;
  for (unsigned int i = 0; i < m_scene->getChildrenCount(); ++i) {
    box = dynamic_cast<CGameUI_messagebox*>(static_cast<CCNode*>(m_scene->getChildren()->objectAtIndex(i)));
    if (box != nullptr) break;
  }
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->GetTextLabel()->getString(), "Press A");
  box->Close(1);

  m_kit->keyIcons.clear();
  ASSERT_TRUE(guide->ShowGuidePointer(9, m_menu, CCPoint(50, 50), 0));
  EXPECT_EQ(m_kit->keyIcons, (std::vector<int>{9052, 9020}));
  m_kit->keyIcons.clear();
  ASSERT_TRUE(guide->ShowGuidePointer(10, m_menu, CCPoint(50, 50), 0));
  EXPECT_TRUE(m_kit->keyIcons.empty()) << "other steps show no keys";
  // Destroying the instance and resetting the settings keeps this test's guide step from reaching
  // later ones.
  GameUI_freshGuide::DestroySharedInstance();
  g_GameSettings = SGameSettings();
}

}  // namespace
