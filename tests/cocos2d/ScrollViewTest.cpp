/*
 * Drives a horizontal CCScrollView with scripted fingers and hand-fed frames, checking where its
 * container comes to rest and which callbacks fire. The fixture enters the view without a running
 * scene, so time passes only when Step feeds the director's scheduler. Down, Move and Up send
 * touches through the director's GL view, X reads the offset back, and ScrollLog counts the
 * delegate calls. TearDown clears the touch dispatcher and the GL view because the director
 * outlives each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/extensions/CCScrollView.h"
#include "cocos2d/extensions/CCScrollViewDelegate.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScheduler.h"
#include "tests/cocos2d/TouchScript.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

class ScrollLog : public CCScrollViewDelegate {
 public:
  void scrollViewDidScroll(CCScrollView*) override { ++scrolls; }
  void scrollViewDidStopScrolling(CCScrollView*) override { ++stops; }
  void scrollViewDidZoom(CCScrollView*) override { ++zooms; }
  int scrolls = 0;
  int stops = 0;
  int zooms = 0;
};

// Also the term that flips y between the two origins: a finger at GL y 50 is sent as 320 - 50 =
// 270.
constexpr float kWindowHigh = 320;

// A horizontal scroll view at the window's lower-left corner, 200 x 100,
// over a container 1000 x 100 (minimum offset -800).
class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pushed before anything is created, so that the test's autoreleased objects go with the
    // matching pop in TearDown.
    CCPoolManager::sharedPoolManager()->push();
    m_view = new TouchScript();
    m_view->setFrameSize(480, kWindowHigh);
    CCDirector::sharedDirector()->setOpenGLView(m_view);
    m_scroll = CCScrollView::create(CCSize(200, 100));
    ASSERT_NE(m_scroll, nullptr);
    // create hands out an autoreleased view; this reference keeps it valid until TearDown releases
    // it.
    m_scroll->retain();
    m_scroll->setDirection(kCCScrollViewDirectionHorizontal);
    m_scroll->setContentSize(CCSize(1000, 100));
    m_scroll->setDelegate(&m_log);
    m_scroll->onEnter();
  }
  void TearDown() override {
    m_scroll->onExit();
    m_scroll->cleanup();
    m_scroll->release();
    CCDirector* director = CCDirector::sharedDirector();
    director->getTouchDispatcher()->removeAllDelegates();
    director->setOpenGLView(nullptr);
    CCPoolManager::sharedPoolManager()->pop();
  }
  void Step(float seconds) { CCDirector::sharedDirector()->getScheduler()->update(seconds); }
  float X() { return m_scroll->getContentOffset().x; }
  // Fingers at positions in the GL frame (origin bottom left).
  void Down(float x, float y) { m_view->down({{1, x, kWindowHigh - y}}); }
  void Move(float x, float y) { m_view->move({{1, x, kWindowHigh - y}}); }
  void Up(float x, float y) { m_view->up({{1, x, kWindowHigh - y}}); }
  // The container's x after each of `frames` frames.
  std::vector<float> Frames(int frames) {
    std::vector<float> xs;
    for (int i = 0; i < frames; ++i) {
      Step(1.0f / 60);
      xs.push_back(X());
    }
    return xs;
  }

  TouchScript* m_view = nullptr;  // the director's
  CCScrollView* m_scroll = nullptr;
  ScrollLog m_log;
};

TEST_F(ScrollViewTest, ReleasedBetweenPagesTheContainerSnapsInSevenEqualStepsAndStopsOnce) {
  // The target is the nearest multiple of the 100-point page: from -130 it is -100, thirty points
  // in seven steps of about 4.29, and from -180 it is -200, in steps of about -2.86. A release at
  // -100 is already on a page, so it neither moves nor reports a stop.
  const struct {
    float release;
    float target;
    int moves;
  } cases[] = {{-130, -100, 7}, {-180, -200, 7}, {-100, -100, 0}};
  m_scroll->setPagingEnabled(true);
  m_scroll->setPageSize(CCSize(100, 100));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.release);
    m_scroll->setContentOffset(CCPoint(c.release, 0), false);
    // Clears the counts after the offset is placed, so that only what the tap sets off is counted.
    m_log = ScrollLog();
    // A tap without movement still runs the momentum step, which hands over
    // to the snap.
    Down(50, 50);
    Up(50, 50);
    const std::vector<float> xs = Frames(12);
    const int scrollsBeforeSnap = 1;  // the momentum step's own offset
    EXPECT_EQ(m_log.scrolls, scrollsBeforeSnap) << "the snap reports no scrolls";
    EXPECT_EQ(m_log.stops, c.moves > 0 ? 1 : 0);
    std::vector<float> steps;
    float last = c.release;
    for (float x : xs) {
      // Frames that leave x as it was are skipped, so the twelve frames may include idle ones
      // around the seven moves.
      if (x != last) steps.push_back(x - last);
      last = x;
    }
    ASSERT_EQ(static_cast<int>(steps.size()), c.moves);
    for (float step : steps) EXPECT_NEAR(step, (c.target - c.release) / 7, 1e-3f);
    EXPECT_NEAR(X(), c.target, 1e-3f);
  }
}

TEST_F(ScrollViewTest, WithoutAPageOnTheScrollingAxisTheStopComesAtOnce) {
  m_scroll->setPagingEnabled(true);
  // A zero page gives no grid to snap to: -130 stays put, yet the stop is still reported once.
  m_scroll->setPageSize(CCSize(0, 0));
  m_scroll->setContentOffset(CCPoint(-130, 0), false);
  Down(50, 50);
  Up(50, 50);
  Frames(10);
  EXPECT_EQ(m_log.stops, 1);
  EXPECT_EQ(X(), -130);
  EXPECT_EQ(m_scroll->getContentOffset().y, 0);
}

TEST_F(ScrollViewTest, ADragPullsAFifthOfTheViewPastEitherEndAndSpringsBackInFifteenHundredths) {
  // The limit lies a fifth of the 200-point window, 40 points, beyond the range -800 to 0: hence
  // 40 and -840.
  const struct {
    float start;
    float pull;  // finger travel, far past the end
    float limit;
    float rest;
  } cases[] = {{0, 150, 40, 0}, {-800, -150, -840, -800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    m_scroll->setContentOffset(CCPoint(c.start, 0), false);
    Down(100, 50);
    Move(100 + c.pull / 3, 50);
    Move(100 + c.pull, 50);
    EXPECT_FLOAT_EQ(X(), c.limit);
    EXPECT_EQ(m_scroll->getContentOffset().y, 0) << "a horizontal view moves only sideways";
    Up(100 + c.pull, 50);
    Step(1.0f / 60);  // a timer's first frame only arms it
    Step(1.0f / 60);  // the momentum meets the end, stops and springs back
    EXPECT_FLOAT_EQ(X(), c.limit);
    EXPECT_EQ(m_scroll->getContainer()->numberOfRunningActions(), 1u);
    Step(0.0f);  // the spring's first step starts its clock
    Step(0.075f);
    // Half of the 0.15 s spring covers half the way: 40 to 20, or -840 to -820.
    EXPECT_NEAR(X(), (c.limit + c.rest) / 2, 0.01f);
    Step(0.075f);
    EXPECT_NEAR(X(), c.rest, 1e-4f);
    Frames(3);
  }
}

TEST_F(ScrollViewTest, WithoutBounceOffsetsStayBetweenTheMinimumAndZero) {
  m_scroll->setBounceable(false);
  const struct {
    float asked;
    float got;
  } cases[] = {{50, 0}, {-900, -800}, {-300, -300}};
  for (const auto& c : cases) {
    m_scroll->setContentOffset(CCPoint(c.asked, 20), false);
    EXPECT_EQ(X(), c.got) << c.asked;
    EXPECT_EQ(m_scroll->getContentOffset().y, 0);
  }
  // Content smaller than the window: the minimum is positive and pins it.
  m_scroll->setContentSize(CCSize(150, 100));
  // The minimum is now 200 - 150 = 50, so even the asked -20 ends at 50.
  m_scroll->setContentOffset(CCPoint(-20, 0), false);
  EXPECT_EQ(X(), 50);
}

TEST_F(ScrollViewTest, TouchesOutsideTheWindowAreRefusedAndAPinchKeepsScaleOne) {
  Down(250, 50);  // right of the 200-wide window
  EXPECT_FALSE(m_scroll->isDragging());
  Up(250, 50);
  Down(50, 50);
  EXPECT_TRUE(m_scroll->isDragging());
  m_view->down({{2, 60, kWindowHigh - 50}});
  EXPECT_FALSE(m_scroll->isDragging()) << "a second finger pinches";
  // The fingers go from 10 to 70 points apart, which would enlarge the content if the limits
  // allowed it.
  m_view->move({{2, 120, kWindowHigh - 50}});
  m_view->up({{1, 50, kWindowHigh - 50}, {2, 120, kWindowHigh - 50}});
  EXPECT_FLOAT_EQ(m_scroll->getZoomScale(), 1.0f) << "the zoom limits are both 1";
}

}  // namespace
