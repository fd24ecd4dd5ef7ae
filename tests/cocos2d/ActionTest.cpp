/*
 * Checks how timed, instant and composite actions divide and clamp time, when children start and
 * stop, and what copying and reversing produce. Recorder logs its events by name and keeps the
 * time values it receives, so the shared log gives the order across children and each updates
 * vector gives the exact fractions. Caller counts the callbacks made by call actions. Tests either
 * drive an action by hand, with startWithTarget() before the first step or update, or leave that
 * to a CCActionManager. Actions from create() belong to the fixture's pool, while objects from new
 * or copy() must be released by the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "cocos2d/actions/CCActionManager.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCCallFuncN.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCPlace.h"
#include "cocos2d/actions/CCRepeat.h"
#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/actions/CCSpawn.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/scene/CCNode.h"

using namespace cocos2d;

namespace {

// A timed action that logs its starts, updates, stops and reverses by name.
class Recorder : public CCActionInterval {
 public:
  static Recorder* create(float duration, std::string name, std::vector<std::string>* log) {
    Recorder* action = new Recorder(std::move(name), log);
    action->initWithDuration(duration);
    action->autorelease();
    return action;
  }
  void startWithTarget(CCNode* target) override {
    m_log->push_back(m_name + ".start");
    CCActionInterval::startWithTarget(target);
  }
  // Receives a fraction of the duration, not seconds. When driven through step(), the base class
  // has already divided and clamped the elapsed time.
  void update(float t) override {
    m_log->push_back(m_name + ".update");
    updates.push_back(t);
  }
  void stop() override {
    m_log->push_back(m_name + ".stop");
    CCActionInterval::stop();
  }
  // The new object is handed to the base class inside the zone, so the base fills in this copy
  // instead of allocating a plain interval. The caller owns the one reference. The "#" tells
  // copies from originals, though both write to the same log.
  CCObject* copyWithZone(CCZone*) override {
    Recorder* copy = new Recorder(m_name + "#", m_log);
    CCZone zone(copy);
    CCActionInterval::copyWithZone(&zone);
    return copy;
  }
  // Logs the request so tests can see in which order a composite asks its children, and marks the
  // result with an apostrophe.
  CCFiniteTimeAction* reverse() override {
    m_log->push_back(m_name + ".reverse");
    return create(m_fDuration, m_name + "'", m_log);
  }
  const std::string& name() const { return m_name; }
  std::vector<float> updates;

 private:
  Recorder(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
  std::string m_name;
  std::vector<std::string>* m_log;
};

class Caller : public CCObject {
 public:
  // Both pointers are optional: without a log only the count is kept, and without a flag the
  // destruction goes unreported.
  explicit Caller(std::vector<std::string>* log = nullptr, bool* dead = nullptr) : m_log(log), m_dead(dead) {}
  ~Caller() override {
    if (m_dead) *m_dead = true;
  }
  void fire() {
    ++calls;
    if (m_log) m_log->push_back("call");
  }
  void fireWithNode(CCNode* node) {
    ++calls;
    lastNode = node;
  }
  int calls = 0;
  CCObject* lastNode = nullptr;

 private:
  std::vector<std::string>* m_log;
  bool* m_dead;
};

class ActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node = new CCNode();
    CCPoolManager::sharedPoolManager()->push();
  }
  // Popping the pool first frees the pooled actions while the node still exists.
  void TearDown() override {
    CCPoolManager::sharedPoolManager()->pop();
    node->release();
  }
  Recorder* rec(float duration, const std::string& name) { return Recorder::create(duration, name, &log); }

  CCNode* node = nullptr;
  std::vector<std::string> log;
};

// The first step sets the elapsed time to 0 whatever its dt, and later steps add up. In the third
// case 0.1 is dropped, then 1.0 / 2 gives 0.5 and 1.5 / 2 gives 0.75, short of done.
TEST_F(ActionTest, IntervalTimingDropsFirstFrameAndClampsToOne) {
  struct Case {
    float duration;
    std::vector<float> dts;
    std::vector<float> expected;
    bool doneAfter;
  };
  const Case cases[] = {
      {0.0f, {0.5f, 0.5f}, {0.0f, 1.0f}, true},               // duration 0 becomes FLT_EPSILON
      {1.0f, {0.3f, 0.5f, 0.7f}, {0.0f, 0.5f, 1.0f}, true},   // 1.2 s clamps to 1
      {2.0f, {0.1f, 1.0f, 0.5f}, {0.0f, 0.5f, 0.75f}, false},
      {1.0f, {0.2f, -0.5f}, {0.0f, 0.0f}, false},              // negative time clamps to 0
  };
  for (const Case& c : cases) {
    log.clear();
    Recorder* action = rec(c.duration, "A");
    action->startWithTarget(node);
    for (float dt : c.dts) action->step(dt);
    EXPECT_EQ(action->updates, c.expected) << "duration " << c.duration;
    EXPECT_EQ(action->isDone(), c.doneAfter) << "duration " << c.duration;
  }
  // A zero duration is replaced by FLT_EPSILON, which keeps the division by the duration defined.
  EXPECT_EQ(CCDelayTime::create(0.0f)->getDuration(), 1.1920929e-07f);
}

// The call takes no time, so the split between the two children lies at 0 and the first update,
// with time 0, already passes it. The timed action therefore loses no frame waiting for the call.
TEST_F(ActionTest, SequenceOfCallAndTimedActionStartsSecondInSameFrame) {
  Caller* caller = new Caller(&log);
  CCActionManager* manager = new CCActionManager();
  Recorder* second = rec(1.0f, "B");
  manager->addAction(CCSequence::create(CCCallFunc::create(caller, callfunc_selector(Caller::fire)), second, nullptr),
                     node, false);
  manager->update(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"call", "B.start", "B.update"}));
  EXPECT_EQ(second->updates, std::vector<float>{0.0f});
  manager->update(0.5f);
  EXPECT_FLOAT_EQ(second->updates.back(), 0.5f);
  EXPECT_EQ(caller->calls, 1);
  manager->release();
  // The pooled call action keeps its own reference, so the caller is destroyed only when TearDown
  // pops the pool.
  caller->release();
}

TEST_F(ActionTest, SequenceSplitsTimeAndEndsFirstChildBeforeSecond) {
  Recorder* a = rec(1.0f, "A");
  Recorder* b = rec(3.0f, "B");
  CCSequence* sequence = CCSequence::createWithTwoActions(a, b);
  EXPECT_FLOAT_EQ(sequence->getDuration(), 4.0f);
  sequence->startWithTarget(node);
  EXPECT_TRUE(log.empty());  // children start when their turn comes
  // Calling update() directly gives an exact fraction. The split is 1 / 4 = 0.25, so 0.5 jumps
  // over the whole first child, which must still be started, brought to 1 and stopped. The second
  // gets (0.5 - 0.25) / 0.75 = 1/3.
  sequence->update(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"A.start", "A.update", "A.stop", "B.start", "B.update"}));
  EXPECT_EQ(a->updates, std::vector<float>{1.0f});
  EXPECT_NEAR(b->updates.back(), 1.0f / 3, 1e-6);
  log.clear();
  // Only the child now running is stopped; A had its stop when B took over.
  sequence->stop();
  EXPECT_EQ(log, std::vector<std::string>{"B.stop"});
  EXPECT_EQ(sequence->getTarget(), nullptr);
}

// Three actions become a pair whose first half is itself a pair, ((A, B), C), lasting 1 + 2 + 3 =
// 6. A single action comes back unwrapped, and a leading null ends the list at once, giving null.
TEST_F(ActionTest, SequenceCreateNestsToTheLeft) {
  Recorder* a = rec(1.0f, "A");
  Recorder* b = rec(2.0f, "B");
  Recorder* c = rec(3.0f, "C");
  EXPECT_EQ(CCSequence::create(a, nullptr), a);
  EXPECT_EQ(CCSequence::create(nullptr, a, nullptr), nullptr);
  CCSequence* outer = dynamic_cast<CCSequence*>(CCSequence::create(a, b, c, nullptr));
  ASSERT_NE(outer, nullptr);
  EXPECT_EQ(outer->getAction(1), c);
  CCSequence* inner = dynamic_cast<CCSequence*>(outer->getAction(0));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->getAction(0), a);
  EXPECT_EQ(inner->getAction(1), b);
  EXPECT_FLOAT_EQ(outer->getDuration(), 6.0f);
  EXPECT_EQ(CCSequence::createWithTwoActions(a, nullptr), nullptr);
}

// The repeat hands its inner action the time since the current repetition
// began in its own scale, not the inner action's: callers rely on this.
TEST_F(ActionTest, RepeatFeedsInnerActionUnscaledTimeAfterCatchingUp) {
  Recorder* inner = rec(1.0f, "A");
  CCRepeat* repeat = CCRepeat::create(inner, 3);
  EXPECT_FLOAT_EQ(repeat->getDuration(), 3.0f);
  repeat->startWithTarget(node);

  // Inside the first repetition the time is scaled: 0.2 * 3 = 0.6.
  repeat->update(0.2f);
  EXPECT_NEAR(inner->updates.back(), 0.6f, 1e-5);

  inner->updates.clear();
  log.clear();
  // Jumping to 0.9 passes the ends at 1/3 and 2/3. Each passed repetition is brought to 1, stopped
  // and started again, and only then does the third get its own time.
  repeat->update(0.9f);
  ASSERT_EQ(inner->updates.size(), 3u);
  EXPECT_EQ(inner->updates[0], 1.0f);
  EXPECT_EQ(inner->updates[1], 1.0f);
  EXPECT_NEAR(inner->updates[2], 0.9f - 2.0f / 3, 1e-5);  // 0.2333, not 0.7
  EXPECT_EQ(std::count(log.begin(), log.end(), "A.start"), 2);
  EXPECT_FALSE(repeat->isDone());

  // No repetition ends between 0.9 and 0.95, so the scaled form is used again: 0.95 * 3 = 2.85,
  // leaving 0.85.
  repeat->update(0.95f);
  EXPECT_NEAR(inner->updates.back(), 0.85f, 1e-5);

  // The last repetition is finished and stopped but not started again, so no start appears in the
  // log.
  log.clear();
  repeat->update(1.0f);
  EXPECT_EQ(inner->updates.back(), 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"A.update", "A.stop"}));
  EXPECT_TRUE(repeat->isDone());
}

// An instant action runs once less than the count asks for, with 0 staying at 0. Code that needs
// two calls must therefore pass 3.
TEST_F(ActionTest, RepeatOfInstantActionCallsItOneTimeFewer) {
  struct Case {
    unsigned int times;
    int calls;
  };
  const Case cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}};
  for (const Case& c : cases) {
    Caller* caller = new Caller();
    CCActionManager* manager = new CCActionManager();
    manager->addAction(CCRepeat::create(CCCallFunc::create(caller, callfunc_selector(Caller::fire)), c.times), node,
                       false);
    // The limit of ten frames turns a repeat that never ends into a failed check instead of a
    // hanging test.
    for (int frame = 0; frame < 10 && manager->numberOfRunningActionsInTarget(node) > 0; ++frame) {
      manager->update(1.0f / 60);
    }
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u) << "times " << c.times;
    EXPECT_EQ(caller->calls, c.calls) << "times " << c.times;
    manager->release();
    caller->release();
  }
}

// With no repetitions to count the repeat is done from the start, yet the inner action is still
// started and receives one update.
TEST_F(ActionTest, RepeatCountZeroIsDoneAfterOneUpdateWithZero) {
  Recorder* inner = rec(1.0f, "A");
  CCRepeat* repeat = CCRepeat::create(inner, 0);
  repeat->startWithTarget(node);
  repeat->step(1.0f / 60);
  EXPECT_EQ(inner->updates, std::vector<float>{0.0f});
  EXPECT_TRUE(repeat->isDone());
}

TEST_F(ActionTest, RepeatForeverCarriesOvershootWithoutDrift) {
  Recorder* inner = rec(1.0f, "A");
  CCRepeatForever* forever = CCRepeatForever::create(inner);
  forever->startWithTarget(node);
  // The first frame only starts the clock; 99 frames of 0.3 s make 29.7 s.
  for (int frame = 0; frame < 100; ++frame) forever->step(0.3f);
  // One start comes from startWithTarget(), so it is taken off to count restarts. Dropping the
  // overshoot would cost four frames, 1.2 s, for each repetition and give at most 24 restarts in
  // 99 frames instead of 29; carrying it leaves 0.7 s in the current one.
  EXPECT_EQ(std::count(log.begin(), log.end(), "A.start") - 1, 29);
  EXPECT_NEAR(inner->updates.back(), 0.7f, 1e-4);
  EXPECT_FALSE(forever->isDone());
  // A duration of 0 here does not mean finished, as isDone() shows.
  EXPECT_EQ(forever->getDuration(), 0.0f);
}

// Both halves must last equally long, so the shorter B is wrapped in a sequence with a delay of
// 2.0 - 0.5 = 1.5 s after it. Reversing puts that delay in front, so the reversed B plays in the
// last half second, mirroring the original.
TEST_F(ActionTest, SpawnPadsShorterActionAndReversesDelayFirst) {
  CCSpawn* spawn = CCSpawn::createWithTwoActions(rec(2.0f, "A"), rec(0.5f, "B"));
  EXPECT_FLOAT_EQ(spawn->getDuration(), 2.0f);
  CCSequence* padded = dynamic_cast<CCSequence*>(spawn->getAction(1));
  ASSERT_NE(padded, nullptr);
  CCDelayTime* delay = dynamic_cast<CCDelayTime*>(padded->getAction(1));
  ASSERT_NE(delay, nullptr);
  EXPECT_FLOAT_EQ(delay->getDuration(), 1.5f);

  CCSpawn* reversed = dynamic_cast<CCSpawn*>(spawn->reverse());
  ASSERT_NE(reversed, nullptr);
  CCSequence* reversedPadded = dynamic_cast<CCSequence*>(reversed->getAction(1));
  ASSERT_NE(reversedPadded, nullptr);
  EXPECT_NE(dynamic_cast<CCDelayTime*>(reversedPadded->getAction(0)), nullptr);
  EXPECT_FLOAT_EQ(reversed->getDuration(), 2.0f);
}

TEST_F(ActionTest, CopyOfRunningCompositeIsStoppedAndOwnsCopiesOfChildren) {
  Recorder* a = rec(1.0f, "A");
  Recorder* b = rec(1.0f, "B");
  CCSequence* sequence = CCSequence::createWithTwoActions(a, b);
  sequence->setTag(7);
  sequence->startWithTarget(node);
  // The zero step uses up the dropped first frame, so the next one counts in full: 1.5 of 2 s puts
  // the sequence in its second child when it is copied.
  sequence->step(0.0f);
  sequence->step(1.5f);

  CCSequence* copy = dynamic_cast<CCSequence*>(sequence->copy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->retainCount(), 1u);
  EXPECT_EQ(copy->getTarget(), nullptr);
  EXPECT_EQ(copy->getTag(), 7);
  EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
  Recorder* copiedFirst = dynamic_cast<Recorder*>(copy->getAction(0));
  ASSERT_NE(copiedFirst, nullptr);
  EXPECT_NE(copiedFirst, a);
  EXPECT_EQ(copiedFirst->name(), "A#");

  copy->startWithTarget(node);
  // The copy starts from the beginning: its own first step is dropped too, so 0.25 s reaches the
  // copied child as 0. Elapsed time from the original would have shown here.
  copy->step(0.25f);
  EXPECT_EQ(copiedFirst->updates, std::vector<float>{0.0f});
  copy->release();
}

TEST_F(ActionTest, ReverseOfComposites) {
  // The plain interval has no reverse of its own and answers null, which the composites have to
  // cope with.
  EXPECT_EQ(CCActionInterval::create(1.0f)->reverse(), nullptr);
  CCDelayTime* delay = CCDelayTime::create(2.5f);
  CCFiniteTimeAction* delayReversed = delay->reverse();
  EXPECT_NE(delayReversed, delay);
  EXPECT_NE(dynamic_cast<CCDelayTime*>(delayReversed), nullptr);
  EXPECT_FLOAT_EQ(delayReversed->getDuration(), 2.5f);

  CCSequence* reversed = dynamic_cast<CCSequence*>(CCSequence::createWithTwoActions(rec(1, "A"), rec(2, "B"))->reverse());
  ASSERT_NE(reversed, nullptr);
  // The second child is asked first and becomes the first child of the result.
  EXPECT_EQ(log, (std::vector<std::string>{"B.reverse", "A.reverse"}));
  EXPECT_EQ(static_cast<Recorder*>(reversed->getAction(0))->name(), "B'");
  EXPECT_EQ(static_cast<Recorder*>(reversed->getAction(1))->name(), "A'");

  CCRepeat* repeat = dynamic_cast<CCRepeat*>(CCRepeat::create(rec(1, "C"), 3)->reverse());
  ASSERT_NE(repeat, nullptr);
  EXPECT_FLOAT_EQ(repeat->getDuration(), 3.0f);
  EXPECT_EQ(static_cast<Recorder*>(repeat->getInnerAction())->name(), "C'");
  EXPECT_NE(dynamic_cast<CCRepeatForever*>(CCRepeatForever::create(rec(1, "D"))->reverse()), nullptr);
}

// A child without a reverse makes the composite's reverse null rather than a
// composite around a null child.
TEST_F(ActionTest, CompositeReverseIsNullWhenAChildHasNone) {
  CCActionInterval* plain = CCActionInterval::create(1.0f);
  // The child without a reverse is placed second here and first in the spawn below, so both
  // positions are covered.
  EXPECT_EQ(CCSequence::createWithTwoActions(rec(1, "A"), plain)->reverse(), nullptr);
  EXPECT_EQ(CCSpawn::createWithTwoActions(plain, rec(1, "A"))->reverse(), nullptr);
  EXPECT_EQ(CCRepeat::create(plain, 2)->reverse(), nullptr);
  EXPECT_EQ(CCRepeatForever::create(plain)->reverse(), nullptr);
}

TEST_F(ActionTest, CallFuncKeepsSelectorTargetAliveAndCopiesCallTheSameFunction) {
  bool dead = false;
  Caller* caller = new Caller(nullptr, &dead);
  CCCallFunc* call = CCCallFunc::create(caller, callfunc_selector(Caller::fire));
  call->retain();
  // Gives up the test's reference; from here on the call action alone keeps the caller alive.
  caller->release();
  EXPECT_FALSE(dead);

  call->startWithTarget(node);
  call->step(0.0f);
  EXPECT_TRUE(call->isDone());
  CCCallFunc* copy = static_cast<CCCallFunc*>(call->copy());
  // Neither the copy nor the reverse is started on a node: a plain call action needs only its
  // selector target. With the original that makes three calls.
  copy->step(0.0f);
  static_cast<CCCallFunc*>(call->reverse())->step(0.0f);
  EXPECT_EQ(caller->calls, 3);
  EXPECT_EQ(copy->getTargetCallback(), caller);

  copy->release();
  call->release();
  // Popped here rather than in TearDown, so that the last references to the caller go while the
  // dead flag is still in scope. The push below gives TearDown a pool to pop.
  CCPoolManager::sharedPoolManager()->pop();  // the pool held the action and its reverse
  EXPECT_TRUE(dead);
  CCPoolManager::sharedPoolManager()->push();
}

// This variant hands its own target to the callback, so unlike the plain call it has to be started
// on a node before its step. The copy carries the selector but is started separately.
TEST_F(ActionTest, CallFuncNPassesTheRunningNodeAndNullSelectorCallsNothing) {
  Caller* caller = new Caller();
  CCCallFuncN* call = CCCallFuncN::create(caller, callfuncN_selector(Caller::fireWithNode));
  call->startWithTarget(node);
  call->step(0.0f);
  EXPECT_EQ(caller->lastNode, node);

  CCCallFuncN* copy = static_cast<CCCallFuncN*>(call->copy());
  copy->startWithTarget(node);
  copy->step(0.0f);
  EXPECT_EQ(caller->calls, 2);
  copy->release();

  // A null selector still makes a valid action that finishes at once, and the count stays at 2.
  CCCallFunc* silent = CCCallFunc::create(caller, nullptr);
  silent->step(0.0f);
  EXPECT_TRUE(silent->isDone());
  EXPECT_EQ(caller->calls, 2);
  caller->release();
}

// Reversing does not bring back the earlier position: it gives a separate action with the same tag
// and the same destination.
TEST_F(ActionTest, PlaceSetsPositionAndItsReversePlacesAgain) {
  CCPlace* place = CCPlace::create(ccp(3, 4));
  place->setTag(9);
  place->startWithTarget(node);
  place->step(0.5f);
  EXPECT_TRUE(node->getPosition().equals(ccp(3, 4)));
  EXPECT_TRUE(place->isDone());

  // Moves the node away first, so the last check can pass only if the reversed action placed it
  // again.
  node->setPosition(ccp(0, 0));
  CCPlace* again = dynamic_cast<CCPlace*>(place->reverse());
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, place);
  EXPECT_EQ(again->getTag(), 9);
  again->startWithTarget(node);
  again->step(0.0f);
  EXPECT_TRUE(node->getPosition().equals(ccp(3, 4)));
}

}  // namespace
