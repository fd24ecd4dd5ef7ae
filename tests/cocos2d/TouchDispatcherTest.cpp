/*
 * Plays scripted finger batches through a view into a real touch dispatcher and checks which
 * delegates hear of them, and in what order. A batch goes from the view to the dispatcher and on
 * to the recorders, which write to one shared log that the test then compares. A recorder's
 * onEvent hook runs inside the callback, so a test can use it to change registrations while a
 * batch is still under way. Log lines name a touch by its slot, not by its platform id: a lone
 * finger with id 7 shows up as 0. The last test takes its dispatcher and view from a director
 * instead of the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/core/CCSet.h"
#include "cocos2d/input/CCTargetedTouchHandler.h"
#include "cocos2d/input/CCTouchDispatcher.h"
#include "cocos2d/scene/CCDisplayLinkDirector.h"
#include "tests/cocos2d/TouchRecorder.h"
#include "tests/cocos2d/TouchScript.h"

using namespace cocos2d;

namespace {

using Log = std::vector<std::string>;

// Works on a copy, so the caller's log keeps the order in which the callbacks came.
Log sorted(Log log) {
  std::sort(log.begin(), log.end());
  return log;
}

// Each test gets its own dispatcher, wired to its own view. The fixture keeps one reference to
// every recorder made by recorder(), so those pointers stay valid in a test even after the
// dispatcher has dropped them.
class TouchDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CCPoolManager::purgePoolManager();
    m_dispatcher = new CCTouchDispatcher();
    m_dispatcher->init();
    m_view.setTouchDelegate(m_dispatcher);
  }
  void TearDown() override {
    // The view is a member and outlives this function, so it has to let go of the dispatcher
    // before that is released.
    m_view.setTouchDelegate(nullptr);
    m_dispatcher->release();
    for (TouchRecorder* recorder : m_recorders) recorder->release();
    // Comes last because autoreleased handlers may still sit in the pool. The recorders' log is a
    // member too, so it is still there if the last reference to a recorder goes here.
    CCPoolManager::purgePoolManager();
  }

  // The reference from new belongs to m_recorders and is given up in TearDown, so tests must not
  // release the result. The claims flag is what the recorder answers to ccTouchBegan.
  TouchRecorder* recorder(const char* name, bool claims = true) {
    m_recorders.push_back(new TouchRecorder(&m_log, name, claims));
    return m_recorders.back();
  }

  TouchScript m_view;
  CCTouchDispatcher* m_dispatcher = nullptr;
  std::vector<TouchRecorder*> m_recorders;
  Log m_log;
};

// A at -128 is asked before B at 0. Swallowing counts only together with a claim: when A refuses,
// B and S still get the touch, and A hears nothing of its end. S comes last in spite of its
// priority of -1000.
TEST_F(TouchDispatcherTest, ClaimingAndSwallowingDecideWhoElseSeesATap) {
  struct Case {
    const char* name;
    bool topClaims;
    bool topSwallows;
    Log expected;
  };
  const Case cases[] = {
      {"claimed and swallowed", true, true, {"A:began 0@(5,6)", "A:ended 0@(5,6)"}},
      {"claimed, not swallowed",
       true,
       false,
       {"A:began 0@(5,6)", "B:began 0@(5,6)", "S:Began [0@(5,6)]", "A:ended 0@(5,6)", "B:ended 0@(5,6)",
        "S:Ended [0@(5,6)]"}},
      {"refused by a swallowing handler",
       false,
       true,
       {"A:began 0@(5,6)", "B:began 0@(5,6)", "S:Began [0@(5,6)]", "B:ended 0@(5,6)", "S:Ended [0@(5,6)]"}},
  };
  for (const Case& c : cases) {
    m_log.clear();
    TouchRecorder* a = recorder("A", c.topClaims);
    TouchRecorder* b = recorder("B");
    TouchRecorder* s = recorder("S");
    m_dispatcher->addStandardDelegate(s, -1000);  // standard handlers always come after targeted ones
    m_dispatcher->addTargetedDelegate(b, 0, false);
    m_dispatcher->addTargetedDelegate(a, -128, c.topSwallows);
    m_view.tap(7, 5, 6);
    EXPECT_EQ(m_log, c.expected) << c.name;
    // All rows share one dispatcher and one log, so recorders left registered would add their
    // lines to the next row.
    for (TouchRecorder* r : {a, b, s}) m_dispatcher->removeDelegate(r);
  }
}

// A handler that claims only touches in the left half of the view.
class LeftHalf : public TouchRecorder {
 public:
  using TouchRecorder::TouchRecorder;
  // The base call is there for its log line and its answer is dropped. The position decides: x 10
  // is claimed, x 90 is refused.
  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override {
    TouchRecorder::ccTouchBegan(touch, event);
    return touch->locationInView().x < 50;
  }
};

TEST_F(TouchDispatcherTest, SwallowedTouchLeavesTheRestOfTheBatchToStandardHandlers) {
  // Made without recorder(), so the test itself has to release it at the end.
  LeftHalf* left = new LeftHalf(&m_log, "L");
  TouchRecorder* s = recorder("S");
  m_dispatcher->addTargetedDelegate(left, 0, true);
  m_dispatcher->addStandardDelegate(s, 0);
  m_view.down({{1, 10, 0}, {2, 90, 0}});
  // The set walks touches by address, so the two offers come in either order.
  ASSERT_EQ(m_log.size(), 3u);
  EXPECT_EQ(sorted(Log(m_log.begin(), m_log.begin() + 2)), (Log{"L:began 0@(10,0)", "L:began 1@(90,0)"}));
  // Standard handlers run after all targeted offers, so this entry has a fixed place. Slot 0 was
  // claimed and swallowed, which leaves only slot 1 in the set.
  EXPECT_EQ(m_log[2], "S:Began [1@(90,0)]");
  m_dispatcher->removeDelegate(left);
  left->release();
}

// Lower numbers are served first, whatever the order of the calls: -1, then the two at 0, then 1.
// Between the two at 0, second was added later and goes ahead of first.
TEST_F(TouchDispatcherTest, EqualPrioritiesServeTheLaterAddedFirst) {
  TouchRecorder* first = recorder("first");
  TouchRecorder* second = recorder("second");
  TouchRecorder* stronger = recorder("stronger");
  TouchRecorder* weaker = recorder("weaker");
  m_dispatcher->addTargetedDelegate(weaker, 1, false);
  m_dispatcher->addTargetedDelegate(first, 0, false);
  m_dispatcher->addTargetedDelegate(stronger, -1, false);
  m_dispatcher->addTargetedDelegate(second, 0, false);
  m_view.down({{1, 0, 0}});
  EXPECT_EQ(m_log,
            (Log{"stronger:began 0@(0,0)", "second:began 0@(0,0)", "first:began 0@(0,0)", "weaker:began 0@(0,0)"}));
}

TEST_F(TouchDispatcherTest, RegisteringAgainKeepsTheFirstRegistration) {
  TouchRecorder* a = recorder("A");
  TouchRecorder* b = recorder("B");
  m_dispatcher->addTargetedDelegate(a, 5, true);
  m_dispatcher->addTargetedDelegate(b, 0, true);
  m_dispatcher->addTargetedDelegate(a, -10, false);
  CCTargetedTouchHandler* handler = static_cast<CCTargetedTouchHandler*>(m_dispatcher->findHandler(a));
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->getPriority(), 5);
  EXPECT_TRUE(handler->isSwallowsTouches());
  // B claims and swallows at 0, so A at 5 hears nothing. Had the second call moved A to -10, A
  // would have logged first.
  m_view.tap(1);
  EXPECT_EQ(m_log, (Log{"B:began 0@(0,0)", "B:ended 0@(0,0)"}));
}

TEST_F(TouchDispatcherTest, RemoveAndReAddWithinOneBatchKeepsTheFirstRegistration) {
  TouchRecorder* a = recorder("A");
  TouchRecorder* b = recorder("B");
  m_dispatcher->addTargetedDelegate(a, 5, true);
  m_dispatcher->addTargetedDelegate(b, 0, false);
  // B at 0 is served before A at 5, so both requests are made while A still has its turn to come
  // in the same batch.
  b->onEvent = [&](const std::string& event) {
    if (event != "began") return;
    m_dispatcher->removeDelegate(a);
    m_dispatcher->addTargetedDelegate(a, -10, false);
  };
  m_view.down({{1, 0, 0}});
  // Still registered during the batch, and after it at its first place.
  EXPECT_EQ(m_log, (Log{"B:began 0@(0,0)", "A:began 0@(0,0)"}));
  CCTargetedTouchHandler* handler = static_cast<CCTargetedTouchHandler*>(m_dispatcher->findHandler(a));
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->getPriority(), 5);
  EXPECT_TRUE(handler->isSwallowsTouches());
  // The touch that began during the batch is still held by A's handler, which is why the later up
  // reaches A as well.
  EXPECT_EQ(handler->getClaimedTouches()->count(), 1u);

  b->onEvent = nullptr;
  m_log.clear();
  m_view.up({{1, 0, 0}});
  EXPECT_EQ(m_log, (Log{"B:ended 0@(0,0)", "A:ended 0@(0,0)"}));
}

TEST_F(TouchDispatcherTest, ChangesMadeDuringABatchTakeEffectAfterIt) {
  TouchRecorder* a = recorder("A");
  TouchRecorder* late = recorder("late");
  TouchRecorder* other = recorder("other");
  m_dispatcher->addTargetedDelegate(a, 0, false);
  m_dispatcher->addTargetedDelegate(other, 1, false);
  // Runs once for each of the two ended touches, so the removal and the addition are both
  // requested twice. The tap at the end still shows late only once.
  a->onEvent = [&](const std::string& event) {
    if (event != "ended") return;
    m_dispatcher->removeDelegate(a);
    m_dispatcher->addTargetedDelegate(late, -1, false);
  };
  // Both touches end in one batch: A stays registered until the batch is done.
  m_view.down({{1, 0, 0}, {2, 0, 0}});
  m_log.clear();
  m_view.up({{1, 0, 0}, {2, 0, 0}});
  EXPECT_EQ(sorted(m_log), (Log{"A:ended 0@(0,0)", "A:ended 1@(0,0)", "other:ended 0@(0,0)", "other:ended 1@(0,0)"}));
  m_log.clear();
  m_view.tap(3);
  EXPECT_EQ(m_log, (Log{"late:began 0@(0,0)", "other:began 0@(0,0)", "late:ended 0@(0,0)", "other:ended 0@(0,0)"}));
}

// The hook asks for the removal first and the addition second, yet the added handler is gone too:
// removing all wins over additions queued in the same batch. S still gets its turn in the batch
// that is running.
TEST_F(TouchDispatcherTest, RemoveAllDuringABatchAlsoDropsHandlersAddedInIt) {
  TouchRecorder* a = recorder("A");
  TouchRecorder* added = recorder("added");
  TouchRecorder* s = recorder("S");
  m_dispatcher->addTargetedDelegate(a, 0, false);
  m_dispatcher->addStandardDelegate(s, 0);
  a->onEvent = [&](const std::string&) {
    m_dispatcher->removeAllDelegates();
    m_dispatcher->addStandardDelegate(added, 0);
  };
  m_view.down({{1, 0, 0}});
  EXPECT_EQ(m_log, (Log{"A:began 0@(0,0)", "S:Began [0@(0,0)]"}));
  EXPECT_EQ(m_dispatcher->findHandler(a), nullptr);
  EXPECT_EQ(m_dispatcher->findHandler(added), nullptr);
  m_log.clear();
  m_view.up({{1, 0, 0}});
  EXPECT_TRUE(m_log.empty());
}

// A handler that cancels every touch from inside a batch runs a batch within
// the batch; the work queued meanwhile still waits for the outer one to end.
TEST_F(TouchDispatcherTest, BatchRunFromInsideABatchLeavesQueuedWorkToTheOuterOne) {
  TouchRecorder* a = recorder("A");
  TouchRecorder* b = recorder("B");
  m_dispatcher->addTargetedDelegate(a, 0, false);
  m_dispatcher->addTargetedDelegate(b, 1, false);
  CCPoolManager::sharedPoolManager()->pop();  // the lists hold the only references to the handlers
  m_view.down({{1, 0, 0}});
  m_log.clear();
  // The nested cancel calls this hook again with "cancelled", so it must act on "moved" alone.
  a->onEvent = [&](const std::string& event) {
    if (event != "moved") return;
    m_dispatcher->removeDelegate(b);
    m_view.resetTouches();
  };
  m_view.move({{1, 2, 2}});
  // B is still registered for the inner batch and gets its cancel. It logs no move, because that
  // cancel ended its claim before the outer batch came to it.
  EXPECT_EQ(m_log, (Log{"A:moved 0@(2,2)", "A:cancelled 0@(2,2)", "B:cancelled 0@(2,2)"}));
  EXPECT_EQ(m_dispatcher->findHandler(b), nullptr);
}

TEST_F(TouchDispatcherTest, HandlerKeepsItsDelegateAliveUntilRemoved) {
  bool dead = false;
  // Has no log to write to. Its destructor reports through a flag outside the object, which can
  // still be read once the object is gone.
  struct Mortal : TouchRecorder {
    explicit Mortal(bool* dead) : TouchRecorder(nullptr, "M"), m_dead(dead) {}
    ~Mortal() override { *m_dead = true; }
    bool* m_dead;
  };
  Mortal* mortal = new Mortal(&dead);
  m_dispatcher->addTargetedDelegate(mortal, 0, true);
  mortal->release();
  // Drops the references still waiting in the pool. The handler's own is then the last one on the
  // delegate, so removing the handler destroys both at once.
  CCPoolManager::sharedPoolManager()->pop();
  EXPECT_FALSE(dead);
  m_dispatcher->removeDelegate(mortal);
  EXPECT_TRUE(dead);
}

TEST_F(TouchDispatcherTest, NothingIsDispatchedWhileDispatchIsOff) {
  TouchRecorder* a = recorder("A");
  m_dispatcher->addTargetedDelegate(a, 0, true);
  m_dispatcher->setDispatchEvents(false);
  m_view.tap(1);
  EXPECT_TRUE(m_log.empty());
  m_dispatcher->setDispatchEvents(true);
  // The same id can begin again, so the view freed its slot even though nobody was told of the
  // first tap.
  m_view.tap(1);
  EXPECT_EQ(m_log.size(), 2u);
}

// The director creates the dispatcher, wires it to the view it is given and
// empties it when purged.
TEST(TouchDirectorTest, DirectorWiresTheDispatcherToItsViewAndEmptiesItOnPurge) {
  CCPoolManager::purgePoolManager();
  CCDisplayLinkDirector* director = new CCDisplayLinkDirector();
  director->init();
  CCTouchDispatcher* dispatcher = director->getTouchDispatcher();
  ASSERT_NE(dispatcher, nullptr);
  ASSERT_NE(director->getKeypadDispatcher(), nullptr);

  TouchScript* view = new TouchScript();  // the director owns it from here
  // Switched off beforehand, so that the check below shows that setting the view turns dispatch
  // on.
  dispatcher->setDispatchEvents(false);
  director->setOpenGLView(view);
  EXPECT_EQ(view->getTouchDelegate(), dispatcher);
  EXPECT_TRUE(dispatcher->isDispatchEvents());

  Log log;
  TouchRecorder* recorder = new TouchRecorder(&log, "A");
  dispatcher->addTargetedDelegate(recorder, 0, true);
  view->tap(1, 3, 4);
  EXPECT_EQ(log, (Log{"A:began 0@(3,4)", "A:ended 0@(3,4)"}));

  director->purgeDirector();
  EXPECT_EQ(dispatcher->findHandler(recorder), nullptr);
  director->release();  // drains the pools, and with them the removed handler
  // Only the test's own reference is left, so the handler has given back the one it held.
  EXPECT_EQ(recorder->retainCount(), 1u);
  recorder->release();
  CCPoolManager::purgePoolManager();
}

}  // namespace
