/*
 * Checks the posting of key events and the interface flags that can hold it back, by posting keys
 * and reading what the fixture's listener recorded. The flags are global, so the fixture resets
 * them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UI/KeyListener.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/util/kit/IUIKit.h"

using cocos2d::CCObject;
using cocos2d::extension::CCNotificationCenter;

namespace {

class UIKeyInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetInterfaceFlags(); }
  void TearDown() override {
    ResetInterfaceFlags();
    // Autoreleased objects live until their pool is cleared, so a test ends by clearing the
    // current pool, if there is one.
    if (auto* pool = cocos2d::CCPoolManager::sharedPoolManager()->getCurReleasePool()) pool->clear();
  }
  KeyListener m_listener;
};

TEST_F(UIKeyInputTest, KeysTravelAsKeyEventsOfTheirCode) {
  PostUIKeyDown(9010);
  PostUIKeyUp(9010);
  PostUIKeyDown(65);  // a keyboard character
  EXPECT_EQ(m_listener.downs, (std::vector<int>{9010, 65}));
  EXPECT_EQ(m_listener.ups, (std::vector<int>{9010}));
}

TEST_F(UIKeyInputTest, AToastSilencesBothAndATransitionOnlyKeyDowns) {
  OnToastEntered();
  OnToastEntered();
  OnToastExited();
  PostUIKeyDown(9010);
  PostUIKeyUp(9010);
  EXPECT_TRUE(m_listener.downs.empty()) << "one of two toasts is still up";
  EXPECT_TRUE(m_listener.ups.empty());
  OnToastExited();
  // The toast count is back at zero, so just the transition holds keys back: the down of 9011 is
  // lost and its up still arrives.
  SetSceneTransitionRunning(true);
  PostUIKeyDown(9011);
  PostUIKeyUp(9011);
  EXPECT_TRUE(m_listener.downs.empty());
  EXPECT_EQ(m_listener.ups, (std::vector<int>{9011}));
}

TEST_F(UIKeyInputTest, OpenBoxesAreCountedSoTheFirstToCloseLeavesTheOtherOpen) {
  OnMessageBoxEntered();
  OnMessageBoxEntered();
  OnMessageBoxExited();
  EXPECT_TRUE(IsMessageBoxOpen());
  OnMessageBoxExited();
  EXPECT_FALSE(IsMessageBoxOpen());
  OnMessageBoxExited();  // an extra exit never goes below none
  // Had the extra exit taken the count to -1, this entry would only bring it to 0 and the box
  // would read as closed.
  OnMessageBoxEntered();
  EXPECT_TRUE(IsMessageBoxOpen());
}

TEST_F(UIKeyInputTest, WithoutAControllerOrKitNothingIsAttachedAndNoOverlayIsUp) {
  EXPECT_EQ(IsGamepadConnected(), 0);
  EXPECT_EQ(GetUIKit(), nullptr);
  EXPECT_FALSE(IsWaitingOverlayShown());
}

}  // namespace
