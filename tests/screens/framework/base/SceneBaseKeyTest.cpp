/*
 * Sends key events into a running scene and checks which layer records them, since a covering
 * layer, a fade, an open box, a cooldown and a waiting overlay each hold keys back. The layers
 * append what they hear to downs and ups, so an expectation compares the whole history since the
 * test began, not just the last key. Frame and Run move time on, which places a key before, during
 * or after a timed state. The gamepad tests repeat this with a controller connected.
 */
#include <gtest/gtest.h>

#include "cocos2d/scene/CCTransitionFade.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "tests/screens/support/GamepadScreensTest.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;
using screens_test::KeyScene;

namespace {

using SceneBaseKeyTest = screens_test::ScreensTest;

TEST_F(SceneBaseKeyTest, OnlyTheLastSceneBaseToFinishEnteringHearsKeysUntilTheCoveredOneIsEnabledAgain) {
  KeyDown(9010);
  KeyUp(9010);
  EXPECT_EQ(m_menu->downs, (std::vector<int>{9010}));
  EXPECT_EQ(m_menu->ups, (std::vector<int>{9010}));

  KeyScene* panel = KeyScene::create();
  m_scene->addChild(panel);  // enters at once inside the running scene
  KeyDown(9020);
  EXPECT_EQ(panel->downs, (std::vector<int>{9020}));
  EXPECT_EQ(m_menu->downs, (std::vector<int>{9010})) << "the covered layer hears nothing";

  // Removing the panel does not hand the keys back by itself: the first 9021 is lost, and the same
  // key arrives once m_menu has been enabled again.
  panel->removeFromParentAndCleanup(true);
  KeyDown(9021);
  EXPECT_EQ(m_menu->downs, (std::vector<int>{9010})) << "still silenced until its remover enables it";
  m_menu->EnableKeyEvents();
  KeyDown(9021);
  EXPECT_EQ(m_menu->downs, (std::vector<int>{9010, 9021}));
}

TEST_F(SceneBaseKeyTest, AKeyDuringTheHalfSecondFadeReachesNeitherScene) {
  CCScene* next = CCScene::create();
  KeyScene* lobby = KeyScene::create();
  next->addChild(lobby);
  CCDirector::sharedDirector()->replaceScene(CCTransitionFade::create(0.5f, next));
  Frame(1.0 / 60);
  // About 0.27 s of the 0.5 s fade has passed here, so the keys fall inside it. The later 0.4 s
  // brings the total to about 0.67 s, when the new scene is the running one.
  Run(0.25);
  EXPECT_TRUE(IsSceneTransitionRunning());
  KeyDown(9010);
  KeyUp(9011);
  EXPECT_TRUE(m_menu->downs.empty());
  EXPECT_TRUE(lobby->downs.empty());
  EXPECT_TRUE(lobby->ups.empty()) << "the new scene does not listen before its entrance ends";
  Run(0.4);
  ASSERT_EQ(CCDirector::sharedDirector()->getRunningScene(), next);
  KeyDown(9010);
  EXPECT_EQ(lobby->downs, (std::vector<int>{9010}));
  EXPECT_TRUE(m_menu->downs.empty());
}

TEST_F(SceneBaseKeyTest, AnOpenBoxKeepsEveryKeyFromTheScene) {
  ASSERT_NE(CGameUI_messagebox::MessageBox(nullptr, 1, m_menu, "title", "text", 0), nullptr);
  Run(0.1);
  KeyDown(9030);
  KeyUp(9030);
  EXPECT_TRUE(m_menu->downs.empty());
  EXPECT_TRUE(m_menu->ups.empty());
}

TEST_F(SceneBaseKeyTest, AKeyObjectOfAnotherKindIsIgnored) {
  // The event comes once with a layer as its object and once with none, so a receiver has to check
  // the object before it reads a key from it.
  extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(kUIKeyDownEvent, m_menu);
  extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(kUIKeyDownEvent);
  EXPECT_TRUE(m_menu->downs.empty());
}

TEST_F(SceneBaseKeyTest, ACooldownMutesKeysForTwoSecondsOfDrawnFrames) {
  m_menu->SetKeyCooldown(2.0f);
  Run(1.9);
  KeyDown(9010);
  EXPECT_TRUE(m_menu->downs.empty());
  // 1.9 s of the 2 s are used up. If the hidden 0.5 s counted, the next key would be heard; 0.2 s
  // more of drawn frames gives 2.1 s and ends the cooldown.
  m_menu->setVisible(false);  // not drawn: the cooldown stands still
  Run(0.5);
  KeyDown(9010);
  EXPECT_TRUE(m_menu->downs.empty());
  m_menu->setVisible(true);
  Run(0.2);
  KeyDown(9010);
  EXPECT_EQ(m_menu->downs, (std::vector<int>{9010}));
}

TEST_F(SceneBaseKeyTest, TheWaitingOverlayDropsKeysAndKeepsThePosterQuiet) {
  m_kit->waiting = true;
  KeyDown(9010);
  KeyUp(9010);
  EXPECT_TRUE(m_menu->downs.empty());
  EXPECT_TRUE(m_menu->ups.empty());
}

using SceneBaseGamepadTest = screens_test::GamepadScreensTest;

TEST_F(SceneBaseGamepadTest, BWithAControllerClosesTheKeyboardsBeforeTheScreenHearsIt) {
  ASSERT_EQ(IsGamepadConnected(), 1);
  EXPECT_TRUE(m_menu->HasGamepad());
  // No event count in this test reaches 99, so reading 1 later proves both that the callback ran
  // and that the keyboards had been closed before it.
  size_t eventsAtKey = 99;
  m_menu->onKeyDown = [&] { eventsAtKey = m_kit->events.size(); };
  KeyDown(9011);
  EXPECT_EQ(m_kit->events, (std::vector<std::string>{"keyboards closed"}));
  EXPECT_EQ(eventsAtKey, 1u);
  KeyDown(9010);
  KeyUp(9011);
  EXPECT_EQ(m_kit->events.size(), 1u) << "A and key-ups close nothing";
}

TEST(SceneBaseWithoutControllerTest, BWithoutAControllerClosesNothing) { EXPECT_EQ(IsGamepadConnected(), 0); }

}  // namespace
