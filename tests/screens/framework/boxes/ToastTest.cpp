/*
 * Follows toasts through their life on a test scene by advancing time in measured steps and
 * looking at visibility, opacity, position and parent after each. A toast waits 0.05 s before it
 * shows, so an end falls at that delay plus the seconds asked for. Further tests check where the
 * placements put it, how it keeps keys and touches from a message box, and how a picture shifts
 * the text.
 */
#include <gtest/gtest.h>

#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;

namespace {

class EndLog : public CPopMsgBoxDelegate {
 public:
  // Reads the parent during the call, because afterwards the toast is off the scene and the order
  // of telling and removing could no longer be seen.
  void OnPopMsgBoxFinished(CGameUI_popMessage* toast, int tag) override {
    ends.push_back(tag);
    stillOnScreen = toast->getParent() != nullptr;
  }
  std::vector<int> ends;
  bool stillOnScreen = false;
};

class ToastTest : public screens_test::ScreensTest {
 protected:
  // Fixes the text and a 200 by 50 size, so that a test names only what it varies.
  CGameUI_popMessage* Show(int mode, float seconds, int placement, CPopMsgBoxDelegate* delegate = nullptr,
                           int tag = 0) {
    return CGameUI_popMessage::ShowPopMessage("Saved", nullptr, mode, seconds, CCSize(200, 50), nullptr, delegate, tag,
                                              0, placement, 0);
  }
};

TEST_F(ToastTest, AFourSecondToastFadesInHoldsFadesOutAndIsRemovedAfterTellingItsDelegateOnce) {
  EndLog log;
  CGameUI_popMessage* toast = Show(0, 4.0f, 0, &log, 8);
  // The checks after the removal still read the toast, so the test holds its own reference until
  // the end.
  toast->retain();
  EXPECT_TRUE(IsToastOpen());
  // It counts as open from the call on, though nothing is drawn until the delay has passed.
  EXPECT_FALSE(toast->isVisible());
  Frame(1.0 / 60);  // the actions start
  // 0.04 s is still short of the 0.05 s delay; the next 0.02 s carries it past.
  Frame(0.04);
  EXPECT_FALSE(toast->isVisible());
  Frame(0.02);
  EXPECT_TRUE(toast->isVisible()) << "shown 0.05 s after the call";
  Run(0.55);
  EXPECT_EQ(toast->GetTextLabel()->getOpacity(), 255) << "opaque at 0.6 s";
  // The steps add up to 3.99 s since the actions began, just before the end at 4.05 s, so the
  // toast is nearly transparent but still has its parent.
  Run(3.38);
  EXPECT_NE(toast->getParent(), nullptr);
  EXPECT_LE(toast->GetTextLabel()->getOpacity(), 10) << "transparent at about 4 s";
  EXPECT_TRUE(log.ends.empty());
  Run(0.1);
  EXPECT_EQ(toast->getParent(), nullptr) << "removed at 4.05 s";
  EXPECT_EQ(log.ends, (std::vector<int>{8}));
  EXPECT_TRUE(log.stillOnScreen) << "told before the removal";
  EXPECT_FALSE(IsToastOpen());
  // More time after the end must not bring a second call to the delegate.
  Run(0.5);
  EXPECT_EQ(log.ends.size(), 1u);
  toast->release();
}

TEST_F(ToastTest, PlacementsPutItAtThreeQuartersHalfAndAQuarterOfTheHeight) {
  const struct {
    int placement;
    // Placement 7 is outside the known values and falls back to the middle.
    float y;
  } cases[] = {{-1, 0.75f * kHigh}, {0, 0.5f * kHigh}, {1, 0.25f * kHigh}, {7, 0.5f * kHigh}};
  for (const auto& c : cases) {
    CGameUI_popMessage* toast = Show(0, 2.0f, c.placement);
    EXPECT_FLOAT_EQ(toast->getPosition().y, c.y) << c.placement;
    EXPECT_FLOAT_EQ(toast->getPosition().x, kWide / 2.0f);
  }
}

TEST_F(ToastTest, InModeOneItRisesByThreeQuartersOfTheHeightOverFourSeconds) {
  CGameUI_popMessage* toast = Show(1, 4.0f, 0);
  toast->retain();
  // 2.05 s is the delay plus half of the 4 s, so half of the rise is done: 0.375 of the height
  // above the middle.
  Run(2.05);
  EXPECT_NEAR(toast->getPosition().y, kHigh / 2.0f + 0.75f * kHigh / 2, 4.0f) << "half way at half time";
  Run(2.1);
  EXPECT_EQ(toast->getParent(), nullptr);
  EXPECT_NEAR(toast->getPosition().y, kHigh / 2.0f + 0.75f * kHigh, 0.01f) << "where the rise ended";
  toast->release();
}

TEST_F(ToastTest, TwoToastsKeepKeysAwayUntilTheLastEndsAndEveryTouchIsSwallowed) {
  Show(0, 1.0f, 0);
  CGameUI_popMessage::ShowPopMessage("Later", nullptr, 0, 2.0f, CCSize(200, 50), nullptr, nullptr, 0, 0, 1, 0);
  CGameUI_messagebox* box = CGameUI_messagebox::MessageBox(nullptr, 5, m_menu, nullptr, "x", 0);
  // The first toast ends at 1.05 s and the second at 2.05 s, so 1.2 s leaves exactly one. The
  // later run of 1 s takes the clock to 2.2 s, past both.
  Run(1.2);
  EXPECT_TRUE(IsToastOpen()) << "the second toast is still up";
  KeyDown(9010);
  EXPECT_TRUE(m_menu->results.empty()) << "the box hears no key while a toast is up";
  m_view->Tap(kWide / 2, kHigh / 2);
  EXPECT_TRUE(m_menu->results.empty()) << "nor any touch";
  Run(1.0);
  EXPECT_FALSE(IsToastOpen());
  // The same key that was ignored before now gives the box its one result.
  KeyDown(9010);
  EXPECT_EQ(m_menu->results.size(), 1u);
  (void)box;
}

TEST_F(ToastTest, APictureLeftOfTheTextTakesTheLowerLeftAndTheTextTheRest) {
  CGameUI_popMessage* toast = CGameUI_popMessage::ShowPopMessage("Gift", nullptr, 0, 2.0f, CCSize(200, 90),
                                                                 "GameUI_icon_gamepad_A.png", nullptr, 0, 0, 0, 0);
  ASSERT_NE(toast->GetPicture(), nullptr);
  const float s = 0.5f;
  EXPECT_FLOAT_EQ(toast->GetPicture()->getPosition().x, 24 * s);
  EXPECT_NEAR(toast->GetPicture()->boundingBox().size.width, 0.8f * 90, 0.01f);
  // The picture starts at 12 and is 0.8 * 90 = 72 wide, then comes a gap of 4, so the text begins
  // at 88. The picture's side follows the toast's height and is not multiplied by s.
  EXPECT_FLOAT_EQ(toast->GetTextLabel()->getPosition().x, 24 * s + 0.8f * 90 + 8 * s);
}

}  // namespace
