/*
 * Checks the overlay shown while the game waits for an answer: that it takes touches ahead of
 * everything below, exists once at a time, and lays out its spinner and text from the window size.
 * A layer at the bottom of the scene counts the touches that get through. The overlay is switched
 * by ShowHttpWaiting, by the shared instance's Show or by a kit, and all of them act on the same
 * shared state. That state outlives a single test, so it is switched off in TearDown.
 */
#include <gtest/gtest.h>

#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/kit/CUIKit.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "tests/screens/support/ScreensTestBed.h"

using namespace cocos2d;

namespace {

// Counts the touches that reach the scene below everything.
class TouchCounter : public CCLayer {
 public:
  static TouchCounter* create() {
    TouchCounter* layer = new TouchCounter();
    layer->init();
    layer->autorelease();
    return layer;
  }
  // Registers as a targeted delegate that swallows what it claims. Whatever should shield the
  // scene has to be asked before this layer.
  void registerWithTouchDispatcher() override {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, true);
  }
  // Claims each touch it is offered, so one tap that gets through adds exactly one.
  bool ccTouchBegan(CCTouch*, CCEvent*) override {
    ++touches;
    return true;
  }
  int touches = 0;
};

class WaitingOverlayTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    m_kit->texts["GameHttp_message_waitting"] = "Please wait";
    m_counter = TouchCounter::create();
    m_counter->setTouchEnabled(true);
    m_scene->addChild(m_counter);
  }
  // Hides the overlay while the scene still stands; otherwise the next test would begin with it
  // shown.
  void TearDown() override {
    ShowHttpWaiting(0);
    ScreensTest::TearDown();
  }
  TouchCounter* m_counter = nullptr;
};

TEST_F(WaitingOverlayTest, WhileShownNoTouchReachesTheSceneTheToastOrTheBox) {
  CGameUI_popMessage::ShowPopMessage("Saved", nullptr, 0, 30.0f, CCSize(200, 50), nullptr, nullptr, 0, 0, 0, 0);
  Frame(1.0 / 60);
  m_view->Tap(10, 10);
  EXPECT_EQ(m_counter->touches, 0) << "the toast takes touches before the scene";
  // The toast needs its 30 s and the 0.05 s delay before it lets go of touches.
  Run(30.1);  // the toast ends
  m_view->Tap(10, 10);
  EXPECT_EQ(m_counter->touches, 1);

  ShowHttpWaiting(1);
  Frame(1.0 / 60);
  ASSERT_TRUE(IsHttpWaitingShown());
  // This toast is made after the overlay, so it shows that a later arrival does not open a way to
  // the scene.
  CGameUI_popMessage* toast =
      CGameUI_popMessage::ShowPopMessage("Saved", nullptr, 0, 30.0f, CCSize(200, 50), nullptr, nullptr, 0, 0, 0, 0);
  ASSERT_NE(toast, nullptr);
  Frame(1.0 / 60);
  // Both edges and the middle are tapped, to show that the overlay covers the full width.
  for (float x : {5.0f, kWide / 2.0f, kWide - 5.0f}) m_view->Tap(x, kHigh / 2.0f);
  EXPECT_EQ(m_counter->touches, 1) << "nothing below the overlay is touched";
  EXPECT_EQ(GameUI_waitting::PeekSharedInstance()->getZOrder(), 500);

  ShowHttpWaiting(0);
  Frame(1.0 / 60);
  EXPECT_FALSE(IsHttpWaitingShown());
  // The toast made under the overlay is still up and would take the tap itself. It has to end
  // before the counter can tell that hiding the overlay worked.
  Run(30.1);
  m_view->Tap(10, 10);
  EXPECT_EQ(m_counter->touches, 2) << "touches come back once it is hidden";
}

TEST_F(WaitingOverlayTest, ShowingTwiceKeepsOneOverlayWithTheSecondText) {
  GameUI_waitting* first = GameUI_waitting::GetSharedInstance();
  first->Show("Connecting");
  GameUI_waitting::GetSharedInstance()->Show("Loading");
  EXPECT_EQ(GameUI_waitting::GetSharedInstance(), first);
  int overlays = 0;
  CCArray* children = m_scene->getChildren();
  for (unsigned i = 0; i < children->count(); ++i) {
    // Adds 1 for each child that is an overlay; a second instance would make the sum 2.
    overlays += dynamic_cast<GameUI_waitting*>(children->objectAtIndex(i)) != nullptr;
  }
  EXPECT_EQ(overlays, 1);
  EXPECT_STREQ(first->GetTextLabel()->getString(), "Loading");
  EXPECT_FLOAT_EQ(first->GetTextLabel()->getFontSize(), m_kit->GetFontSize(2)) << "the language's third size";
  // The overlay is already up, so the call leaves it alone. If it were shown anew, the text would
  // turn into the kit's "Please wait".
  ShowHttpWaiting(1);
  EXPECT_STREQ(first->GetTextLabel()->getString(), "Loading") << "a repeated switch changes nothing";
}

TEST_F(WaitingOverlayTest, HidingAndShowingInOneFrameBuildsAFreshOverlayThatOutlivesTheOldOne) {
  ShowHttpWaiting(1);
  GameUI_waitting* old = GameUI_waitting::PeekSharedInstance();
  ShowHttpWaiting(0);
  ShowHttpWaiting(1);
  GameUI_waitting* fresh = GameUI_waitting::PeekSharedInstance();
  // The old overlay is freed only when the pool drains, so both are alive here and the differing
  // addresses prove two objects.
  EXPECT_NE(fresh, old);
  Frame(1.0 / 60);  // the pool drains: the old overlay ends here
  EXPECT_TRUE(IsHttpWaitingShown());
  // The end of the old overlay must not clear the shared pointer, which by now belongs to the
  // fresh one.
  EXPECT_EQ(GameUI_waitting::PeekSharedInstance(), fresh);
  m_view->Tap(10, 10);
  EXPECT_EQ(m_counter->touches, 0);
  EXPECT_STREQ(fresh->GetTextLabel()->getString(), "Please wait");
}

TEST_F(WaitingOverlayTest, TheSpinnerTurnsOnceASecondAndTheTextHangsTenPointsBelowIt) {
  ShowHttpWaiting(1);
  GameUI_waitting* overlay = GameUI_waitting::PeekSharedInstance();
  Frame(1.0 / 60);
  // The first frame only starts the turning; 0.25 s of a 360 degree turn each second then gives 90
  // degrees.
  Frame(0.25);
  EXPECT_NEAR(overlay->GetSpinner()->getRotation(), 90.0f, 1.0f);
  const CCRect spinner = overlay->GetSpinner()->boundingBox();
  // The text sits a full scaled spinner height below the window's middle, not half of one, and
  // then 10 points more.
  EXPECT_FLOAT_EQ(overlay->GetTextLabel()->getPosition().y,
                  kHigh / 2.0f - overlay->GetSpinner()->getContentSize().height * overlay->GetSpinner()->getScaleY() -
                      10);
  EXPECT_GT(spinner.size.width, 0.0f);
}

TEST_F(WaitingOverlayTest, OnA1024By768WindowTheSpinnerIs106Point7PointsSquare) {
  CCDirector* director = CCDirector::sharedDirector();
  // The view has to be in place before create, since the layout is worked out from the window at
  // that moment.
  director->setOpenGLView(new gl_test::SizedView(1024, 768));
  GameUI_waitting* overlay = GameUI_waitting::create();
  ASSERT_NE(overlay, nullptr);
  EXPECT_NEAR(overlay->GetSpinner()->getContentSize().width * overlay->GetSpinner()->getScaleX(), 106.7f, 0.05f);
  EXPECT_NEAR(overlay->GetSpinner()->getContentSize().height * overlay->GetSpinner()->getScaleY(), 106.7f, 0.05f);
  // The middle of 768 is 384; less the spinner and the 10 points, that puts the text at about
  // 267.3.
  EXPECT_NEAR(overlay->GetTextLabel()->getPosition().y, 384.0f - 106.7f - 10.0f, 0.05f);
  EXPECT_FLOAT_EQ(overlay->getContentSize().width, 1024.0f);
  // Puts a view of the usual size back, so that the director and m_view agree again before
  // TearDown.
  m_view = NewView();
  director->setOpenGLView(m_view);
}

TEST_F(WaitingOverlayTest, TheGamesKitSwitchesTheSameOverlay) {
  CUIKit kit(m_folder.path());
  kit.ShowWaiting();
  EXPECT_TRUE(kit.IsWaitingShown());
  EXPECT_TRUE(IsHttpWaitingShown());
  // IsWaitingOverlayShown asks the installed kit, so this one must be installed first. It is a
  // local object and has to be replaced by m_kit before it goes out of scope.
  SetUIKit(&kit);
  EXPECT_TRUE(IsWaitingOverlayShown()) << "the key gates see it";
  kit.HideWaiting();
  EXPECT_FALSE(IsWaitingOverlayShown());
  SetUIKit(m_kit.get());
}

}  // namespace
