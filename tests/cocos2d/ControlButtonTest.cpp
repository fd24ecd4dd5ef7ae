/*
 * Drives a control button with scripted touches and hand-fed time, and checks its layout, events,
 * zoom and per-state titles. Touches enter through TouchScript, which stands in as the director's
 * view, travel through the touch dispatcher to the button, and come back as event numbers in the
 * log of Events. Animations move only when Step feeds the scheduler, so scale and hit box stay put
 * between steps. The fixture enters the button by hand, since there is no running scene, and takes
 * it out again before the view and the pool go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/extensions/CCScale9Sprite.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScheduler.h"
#include "cocos2d/text/CCLabelProtocol.h"
#include "tests/cocos2d/TouchRecorder.h"
#include "tests/cocos2d/TouchScript.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// A label of a fixed size that keeps the text and colour it is given.
class FakeLabel : public CCNode, public CCLabelProtocol, public CCRGBAProtocol {
 public:
  // The label is handed out autoreleased, so whoever wants to keep it past the pool must retain
  // it.
  static FakeLabel* create(const char* text, float width, float height) {
    FakeLabel* label = new FakeLabel();
    label->m_text = text;
    label->setContentSize(CCSize(width, height));
    label->autorelease();
    return label;
  }
  void setString(const char* text) override { m_text = text; }
  const char* getString() override { return m_text.c_str(); }
  void setColor(const ccColor3B& colour) override { m_colour = colour; }
  const ccColor3B& getColor() override { return m_colour; }
  GLubyte getOpacity() override { return m_opacity; }
  void setOpacity(GLubyte opacity) override { m_opacity = opacity; }
  void setOpacityModifyRGB(bool) override {}
  bool isOpacityModifyRGB() override { return false; }

 private:
  std::string m_text;
  // Starts at 9, so a colour set through the button can be told from one that did not arrive.
  ccColor3B m_colour = {9, 9, 9};
  GLubyte m_opacity = 255;
};

// The nine-slice a picture would give: centred on its position.
CCScale9Sprite* Background() {
  CCScale9Sprite* background = CCScale9Sprite::create();
  background->setAnchorPoint(CCPoint(0.5f, 0.5f));
  return background;
}

class Events : public CCObject {
 public:
  // Logs the raw event bit: 1 is a touch down and 32 a lift inside.
  void onEvent(CCObject*, CCControlEvent event) { log.push_back(static_cast<int>(event)); }
  std::vector<int> log;
};

// The nine low bits, event values 1 to 256. Listening to all of them means that an unexpected
// event shows up in the log too.
constexpr CCControlEvent kAllEvents = 0x1FF;

// A 100 x 20 title on a button at (240, 160) of a 480 x 320 window: the
// button spans x 166..314 and y 138..182 (view y 138..182 too).
class ControlButtonTest : public ::testing::Test {
 protected:
  // The view is set before onEnter, so the button starts taking touches with a 480 x 320 window in
  // place. The extra retain keeps the button until TearDown, whatever happens to the pool.
  void SetUp() override {
    CCPoolManager::sharedPoolManager()->push();
    m_view = new TouchScript();
    m_view->setFrameSize(480, 320);
    CCDirector::sharedDirector()->setOpenGLView(m_view);
    m_button = CCControlButton::create(FakeLabel::create("Title", 100, 20), Background());
    ASSERT_NE(m_button, nullptr);
    m_button->retain();
    m_button->setPosition(CCPoint(240, 160));
    // The target is a plain member of the fixture. Controls do not retain their targets, so it has
    // to outlive the button's use, and it does: TearDown lets the button go before members are
    // destroyed.
    m_button->addTargetWithActionForControlEvents(&m_events, cccontrol_selector(Events::onEvent), kAllEvents);
    m_button->onEnter();
  }
  // Leaves in the reverse order of SetUp: the button exits while dispatcher and view are still
  // there, and the pool is popped last, when nothing here needs its objects any more.
  void TearDown() override {
    m_button->onExit();
    m_button->release();
    CCDirector* director = CCDirector::sharedDirector();
    director->getTouchDispatcher()->removeAllDelegates();
    director->setOpenGLView(nullptr);
    CCPoolManager::sharedPoolManager()->pop();
  }
  // Advances time by exactly the given seconds without a real clock, so scales can be compared at
  // chosen moments.
  void Step(float seconds) { CCDirector::sharedDirector()->getScheduler()->update(seconds); }

  TouchScript* m_view = nullptr;  // the director's
  Events m_events;
  CCControlButton* m_button = nullptr;
};

TEST_F(ControlButtonTest, TheBackgroundAndTheButtonAreSizedAroundTheTitle) {
  // The default margins are 24 and 12 on each side: 100 + 2 * 24 = 148 and 20 + 2 * 12 = 44. Title
  // and background both sit at half of that, (74, 22).
  EXPECT_TRUE(m_button->getContentSize().equals(CCSize(148, 44)));
  EXPECT_TRUE(m_button->getBackgroundSprite()->getContentSize().equals(CCSize(148, 44)));
  EXPECT_TRUE(m_button->getTitleLabel()->getPosition().equals(CCPoint(74, 22)));
  EXPECT_TRUE(m_button->getBackgroundSprite()->getPosition().equals(CCPoint(74, 22)));

  // A zero side means "take the title's": the width becomes 100 without margins, while the height
  // is the 50 asked for. Any preferred size switches the fitting to the title off; a size of zero
  // on both sides, below, switches it on again.
  m_button->setPreferredSize(CCSize(0, 50));
  EXPECT_FALSE(m_button->getAdjustBackgroundImage());
  EXPECT_TRUE(m_button->getBackgroundSprite()->getContentSize().equals(CCSize(100, 50)));
  EXPECT_TRUE(m_button->getContentSize().equals(CCSize(100, 50)));

  m_button->setPreferredSize(CCSize(0, 0));
  EXPECT_TRUE(m_button->getAdjustBackgroundImage());
  EXPECT_TRUE(m_button->getContentSize().equals(CCSize(148, 44)));

  // 100 + 2 * 10 = 120 and 20 + 2 * 5 = 30.
  m_button->setMargins(10, 5);
  EXPECT_TRUE(m_button->getContentSize().equals(CCSize(120, 30)));
}

// In the first case y = 100 lies below the box's 138, which gives 16 for leaving; y = 90 is still
// outside and gives 4; y = 150 is back in and gives 8; two moves inside give 2 each, and the lift
// gives 32. A lift outside gives 64 and a cancel 128. The corner (166, 182) counts as inside, so
// the edges belong to the box.
TEST_F(ControlButtonTest, ScriptedTouchesSendTheirEvents) {
  const struct {
    const char* name;
    std::vector<TouchScript::Finger> moves;  // after a touch down at the centre
    bool cancel;
    TouchScript::Finger last;
    std::vector<int> events;
  } cases[] = {
      {"down, out, in, lift",
       {{1, 240, 100}, {1, 240, 90}, {1, 240, 150}, {1, 250, 160}, {1, 260, 160}},
       false,
       {1, 240, 160},
       {1, 16, 4, 8, 2, 2, 32}},
      {"down, out, lift", {{1, 240, 100}}, false, {1, 240, 100}, {1, 16, 64}},
      {"down, cancel", {}, true, {1, 240, 160}, {1, 128}},
      {"lift on the corner of the box", {}, false, {1, 166, 182}, {1, 32}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one button, so the log starts afresh; the checks at the end of each pass
    // make sure that no pushed or highlighted state leaks into the next.
    m_events.log.clear();
    m_view->down({{1, 240, 160}});
    EXPECT_TRUE(m_button->isPushed());
    EXPECT_EQ(m_button->getState(), CCControlStateHighlighted);
    // Each finger position is sent as a move of its own, because every move yields one event.
    for (const TouchScript::Finger& finger : c.moves) m_view->move({finger});
    if (c.cancel) {
      m_view->cancel({c.last});
    } else {
      m_view->up({c.last});
    }
    EXPECT_EQ(m_events.log, c.events);
    EXPECT_FALSE(m_button->isPushed());
    EXPECT_FALSE(m_button->isHighlighted());
    EXPECT_EQ(m_button->getState(), CCControlStateNormal);
  }
}

TEST_F(ControlButtonTest, TouchesOutsideOrOnADisabledButtonAreLeftToOthers) {
  std::vector<std::string> others;
  TouchRecorder* below = new TouchRecorder(&others, "L");
  CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(below, 0, true);
  m_view->tap(1, 100, 100);
  m_button->setEnabled(false);
  m_view->tap(1, 240, 160);
  EXPECT_TRUE(m_events.log.empty());
  // A tap leaves two entries, one for the touch down and one for the lift, so two taps make 4.
  EXPECT_EQ(others.size(), 4u) << "both touches went on to the layer below";
  m_button->setEnabled(true);
  m_view->tap(1, 240, 160);
  EXPECT_EQ(others.size(), 4u) << "an enabled button swallows its touch";
  // The recorder writes into a local vector, so it must leave the dispatcher before this test
  // returns.
  CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(below);
  below->release();
}

TEST_F(ControlButtonTest, PressingZoomsToOnePointOneInATwentiethOfASecond) {
  m_view->down({{1, 240, 160}});
  Step(0.0f);  // an action's first step starts its clock
  Step(0.025f);
  // The zoom runs evenly from 1.0 to 1.1 in 0.05 seconds, so half the time gives 1.05.
  EXPECT_NEAR(m_button->getScaleX(), 1.05f, 1e-4f);
  Step(0.025f);
  EXPECT_NEAR(m_button->getScaleX(), 1.1f, 1e-4f);
  EXPECT_NEAR(m_button->getScaleY(), 1.1f, 1e-4f);
  m_view->up({{1, 240, 160}});
  Step(0.0f);
  Step(0.05f);
  EXPECT_NEAR(m_button->getScaleX(), 1.0f, 1e-4f);

  m_button->setSelected(true);
  EXPECT_EQ(m_button->getState(), CCControlStateSelected);
  m_view->down({{1, 240, 160}});
  Step(0.0f);
  Step(0.05f);
  EXPECT_NEAR(m_button->getScaleX(), 1.0f, 1e-4f) << "a selected button does not zoom";
  m_view->up({{1, 240, 160}});

  m_button->setSelected(false);
  m_button->setZoomOnTouchDown(false);
  // Clears what earlier presses left behind; otherwise the lookup by tag could find an old zoom
  // instead of showing that none was started.
  m_button->stopAllActions();
  m_view->down({{1, 240, 160}});
  EXPECT_EQ(m_button->getActionByTag(static_cast<int>(kZoomActionTag)), nullptr);
  m_view->up({{1, 240, 160}});
}

TEST_F(ControlButtonTest, StatesWithoutEntriesShowTheNormalOnes) {
  FakeLabel* normal = static_cast<FakeLabel*>(m_button->getTitleLabel());
  m_button->setTitleColorForState(ccColor3B{200, 10, 10}, CCControlStateNormal);
  // The finger stays down until the up further on, so the button is highlighted throughout and the
  // highlighted entries decide what is shown.
  m_view->down({{1, 240, 160}});
  EXPECT_EQ(m_button->getTitleLabel(), normal);
  EXPECT_STREQ(normal->getString(), "Title");
  EXPECT_EQ(normal->getColor().r, 200);

  // The highlighted state has a title now but no label, so its text is put into the normal state's
  // label.
  m_button->setTitleForState(CCString::create("Pressed"), CCControlStateHighlighted);
  EXPECT_STREQ(normal->getString(), "Pressed");
  EXPECT_STREQ(m_button->getCurrentTitle()->getCString(), "Pressed");
  m_button->setTitleForState(nullptr, CCControlStateHighlighted);
  EXPECT_STREQ(normal->getString(), "Title") << "a removed title falls back to the normal one";
  m_view->up({{1, 240, 160}});
  // Compares pointers: the disabled state returns the normal state's string object itself, not an
  // equal one.
  EXPECT_EQ(m_button->getTitleForState(CCControlStateDisabled), m_button->getTitleForState(CCControlStateNormal));
  EXPECT_EQ(m_button->getTitleTTFSizeForState(CCControlStateNormal), 0.0f) << "not a TTF label";
  EXPECT_STREQ(m_button->getTitleTTFForState(CCControlStateNormal), "");
}

TEST_F(ControlButtonTest, AMissingLabelOrBackgroundIsLeftOutOfTheLayout) {
  m_button->setTitleLabelForState(nullptr, CCControlStateNormal);
  EXPECT_EQ(m_button->getTitleLabel(), nullptr);
  // With no title only the margins remain: 2 * 24 = 48 and 2 * 12 = 24.
  EXPECT_TRUE(m_button->getContentSize().equals(CCSize(48, 24))) << "margins around no title";
  m_button->setBackgroundSpriteForState(nullptr, CCControlStateNormal);
  EXPECT_TRUE(m_button->getContentSize().equals(CCSize(0, 0)));
  m_view->tap(1, 240, 160);  // nothing to show, still harmless

  // A new label for the current state replaces the old one among the children.
  FakeLabel* label = FakeLabel::create("New", 60, 10);
  m_button->setTitleLabelForState(label, CCControlStateNormal);
  EXPECT_EQ(m_button->getTitleLabel(), label);
  EXPECT_EQ(m_button->getChildrenCount(), 1u);
  // With no background there are no margins either, so the button is as large as the label.
  EXPECT_TRUE(m_button->getContentSize().equals(CCSize(60, 10)));
}

}  // namespace
