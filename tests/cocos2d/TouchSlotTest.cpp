#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/core/CCSet.h"
#include "cocos2d/input/CCTargetedTouchHandler.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "tests/cocos2d/TouchRecorder.h"
#include "tests/cocos2d/TouchScript.h"

using namespace cocos2d;

namespace {

using Log = std::vector<std::string>;

// The view's slots and identifier map, watched through one standard handler
// that sees every batch.
class TouchSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CCPoolManager::purgePoolManager();
    m_dispatcher = new CCTouchDispatcher();
    m_dispatcher->init();
    m_view.setTouchDelegate(m_dispatcher);
    m_all = new TouchRecorder(&m_log, "S");
    m_dispatcher->addStandardDelegate(m_all, 0);
  }
  void TearDown() override {
    m_view.setTouchDelegate(nullptr);
    m_dispatcher->release();
    m_all->release();
    CCPoolManager::purgePoolManager();
  }

  // Five fingers with ids first..first+4 go down in one batch, all at (0,0).
  void fiveDown(int first) {
    m_view.down({{first, 0, 0}, {first + 1, 0, 0}, {first + 2, 0, 0}, {first + 3, 0, 0}, {first + 4, 0, 0}});
  }

  TouchScript m_view;
  CCTouchDispatcher* m_dispatcher = nullptr;
  TouchRecorder* m_all = nullptr;
  Log m_log;
};

const char* const kFiveBegan = "S:Began [0@(0,0) 1@(0,0) 2@(0,0) 3@(0,0) 4@(0,0)]";

TEST_F(TouchSlotTest, PlatformIdsTakeTheLowestFreeSlots) {
  m_view.down({{1000, 1, 2}, {2000, 3, 4}});
  m_view.move({{2000, 5, 6}});
  m_view.up({{1000, 7, 8}});
  m_view.down({{3000, 9, 10}, {2000, 0, 0}});  // a held id beginning again is skipped
  EXPECT_EQ(m_log, (Log{"S:Began [0@(1,2) 1@(3,4)]", "S:Moved [1@(5,6)]", "S:Ended [0@(7,8)]", "S:Began [0@(9,10)]"}));
}

// Remembers the previous point of the touch of the last move.
class PreviousPointProbe : public TouchRecorder {
 public:
  PreviousPointProbe() : TouchRecorder(nullptr, "P") {}
  void ccTouchesMoved(CCSet* touches, CCEvent*) override {
    previous = static_cast<CCTouch*>(touches->anyObject())->previousLocationInView();
  }
  CCPoint previous{-1, -1};
};

TEST_F(TouchSlotTest, MovedTouchKeepsItsPreviousPoint) {
  PreviousPointProbe* probe = new PreviousPointProbe();
  m_dispatcher->addStandardDelegate(probe, 1);
  m_view.down({{1, 10, 20}});
  m_view.move({{1, 30, 40}});
  EXPECT_FLOAT_EQ(probe->previous.x, 10);
  EXPECT_FLOAT_EQ(probe->previous.y, 20);
  m_dispatcher->removeDelegate(probe);
  probe->release();
}

// Before the fix an unknown id stopped the collection, so the touches after it
// kept their slots for good and after a few such batches nothing began again.
TEST_F(TouchSlotTest, UnknownIdInAnEndOrCancelBatchFreesEveryKnownSlot) {
  struct Case {
    const char* name;
    void (TouchScript::*finish)(std::initializer_list<TouchScript::Finger>);
    const char* delivered;
  };
  const Case cases[] = {
      {"end", &TouchScript::up, "S:Ended [0@(0,0) 1@(0,0) 2@(0,0) 3@(0,0) 4@(0,0)]"},
      {"cancel", &TouchScript::cancel, "S:Cancelled [0@(0,0) 1@(0,0) 2@(0,0) 3@(0,0) 4@(0,0)]"},
  };
  for (const Case& c : cases) {
    for (int round = 0; round < 3; ++round) {
      m_log.clear();
      fiveDown(10);
      (m_view.*c.finish)({{10, 0, 0}, {99, 0, 0}, {11, 0, 0}, {12, 0, 0}, {13, 0, 0}, {14, 0, 0}});
      EXPECT_EQ(m_log, (Log{kFiveBegan, c.delivered})) << c.name << " round " << round;
    }
  }
}

TEST_F(TouchSlotTest, OverflowDropsOnlyTheExtraTouch) {
  m_view.down({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}});
  m_view.down({{7, 0, 0}});
  // The dropped fingers hold nothing back: their moves and ends are skipped.
  m_view.move({{6, 1, 1}, {1, 2, 2}, {7, 1, 1}});
  m_view.up({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}});
  EXPECT_EQ(m_log, (Log{kFiveBegan, "S:Moved [0@(2,2)]", "S:Ended [0@(0,0) 1@(0,0) 2@(0,0) 3@(0,0) 4@(0,0)]"}));
  m_log.clear();
  fiveDown(20);
  EXPECT_EQ(m_log, (Log{kFiveBegan}));
}

TEST_F(TouchSlotTest, ResetCancelsHeldTouchesAndFreesEverySlot) {
  Log claimedLog;
  TouchRecorder* button = new TouchRecorder(&claimedLog, "B");
  m_dispatcher->addTargetedDelegate(button, -128, true);
  m_view.down({{1, 5, 5}});
  m_view.down({{2, 6, 6}, {3, 7, 7}});
  CCTargetedTouchHandler* handler = static_cast<CCTargetedTouchHandler*>(m_dispatcher->findHandler(button));
  ASSERT_EQ(handler->getClaimedTouches()->count(), 3u);

  m_view.resetTouches();
  EXPECT_EQ(handler->getClaimedTouches()->count(), 0u) << "the button lets go of what it held";
  EXPECT_EQ(std::count_if(claimedLog.begin(), claimedLog.end(),
                          [](const std::string& line) { return line.rfind("B:cancelled", 0) == 0; }),
            3);
  // The old ids are gone; five new fingers find every slot free.
  claimedLog.clear();
  m_view.up({{1, 0, 0}, {2, 0, 0}});
  EXPECT_TRUE(claimedLog.empty());
  m_dispatcher->removeDelegate(button);
  button->release();
  m_log.clear();
  fiveDown(30);
  EXPECT_EQ(m_log, (Log{kFiveBegan}));

  // With nothing held there is nothing to cancel.
  m_view.up({{30, 0, 0}, {31, 0, 0}, {32, 0, 0}, {33, 0, 0}, {34, 0, 0}});
  m_log.clear();
  m_view.resetTouches();
  EXPECT_TRUE(m_log.empty());
}

TEST_F(TouchSlotTest, DesignResolutionMapsTouchesIntoTheLetterBox) {
  m_view.setFrameSize(200, 100);
  m_view.setDesignResolutionSize(50, 50);  // scale 2, drawn at x 50..150
  m_view.tap(1, 60, 10);
  EXPECT_EQ(m_log, (Log{"S:Began [0@(5,5)]", "S:Ended [0@(5,5)]"}));
}

}  // namespace
