/*
 * Drives CCActionManager through update() and checks the order of steps, who keeps actions and
 * targets alive, and what happens when the action list changes in the middle of a step. Stepper
 * writes its name to the fixture's log on each step, while Hook runs a test's lambda from inside a
 * call action, so a test can add or remove actions while the manager is iterating. Actions made by
 * create() belong to the fixture's pool until TearDown, or until a test pops that pool itself. The
 * dead flags point to test locals, so an object given one must be destroyed before the test
 * returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cocos2d/actions/CCActionInterval.h"
#include "cocos2d/actions/CCActionManager.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/scene/CCScheduler.h"

using namespace cocos2d;

namespace {

// A timed action that counts its steps and stops, and may run a hook in its step.
class Stepper : public CCActionInterval {
 public:
  static Stepper* create(float duration, std::vector<std::string>* log, std::string name, bool* dead = nullptr) {
    Stepper* action = new Stepper(log, std::move(name), dead);
    action->initWithDuration(duration);
    action->autorelease();
    return action;
  }
  ~Stepper() override {
    if (m_dead) *m_dead = true;
  }
  // The name and count are recorded before the hook, so a hook that removes this action still
  // leaves its step on record. The base step then runs on an action that may already be off the
  // manager's list.
  void step(float dt) override {
    m_log->push_back(m_name);
    ++steps;
    if (onStep) onStep();
    CCActionInterval::step(dt);
  }
  void stop() override {
    ++stops;
    CCActionInterval::stop();
  }
  int steps = 0;
  int stops = 0;
  std::function<void()> onStep;

 private:
  Stepper(std::vector<std::string>* log, std::string name, bool* dead) : m_log(log), m_name(std::move(name)), m_dead(dead) {}
  std::vector<std::string>* m_log;
  std::string m_name;
  // May be null; otherwise the destructor writes through it, so it must outlive the action.
  bool* m_dead;
};

// The selector target of call actions; the hook acts on the manager mid-step.
class Hook : public CCObject {
 public:
  void fire() {
    ++calls;
    if (onFire) onFire();
  }
  int calls = 0;
  std::function<void()> onFire;
};

// Unlike Stepper, the flag is written unconditionally and must not be null.
class DyingNode : public CCNode {
 public:
  explicit DyingNode(bool* dead) : m_dead(dead) {}
  ~DyingNode() override { *m_dead = true; }

 private:
  bool* m_dead;
};

class ActionManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node = new CCNode();
    other = new CCNode();
    CCPoolManager::sharedPoolManager()->push();
    manager = new CCActionManager();
  }
  // The manager goes first, giving up its hold on actions and targets. Call actions still in the
  // pool hold their own reference to the hook, so it lives until the pop frees them.
  void TearDown() override {
    manager->release();
    hook->release();
    CCPoolManager::sharedPoolManager()->pop();
    node->release();
    other->release();
  }
  Stepper* stepper(const std::string& name, float duration = 1.0f, bool* dead = nullptr) {
    return Stepper::create(duration, &log, name, dead);
  }
  CCCallFunc* call() { return CCCallFunc::create(hook, callfunc_selector(Hook::fire)); }

  CCActionManager* manager = nullptr;
  CCNode* node = nullptr;
  CCNode* other = nullptr;
  Hook* hook = new Hook();
  std::vector<std::string> log;
};

// The action pointer stays readable after the manager removes it, because the pool still holds a
// reference. The null target at the end shows that a finished action is stopped, not just dropped.
TEST_F(ActionManagerTest, InstantActionIsSteppedStoppedAndRemovedInOneUpdate) {
  CCCallFunc* action = call();
  manager->addAction(action, node, false);
  EXPECT_EQ(action->getTarget(), node);  // started at once
  EXPECT_EQ(hook->calls, 0);             // but does its work on the first step
  manager->update(0.016f);
  EXPECT_EQ(hook->calls, 1);
  EXPECT_EQ(action->getTarget(), nullptr);
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u);
}

// Removing everything from inside a step must not free the running action or its node under the
// manager's feet, while an action still waiting its turn may die at once.
TEST_F(ActionManagerTest, StoppingAllOwnActionsMidStepKeepsActionAndNodeUntilDone) {
  bool nodeDead = false;
  bool laterDead = false;
  DyingNode* dying = new DyingNode(&nodeDead);
  CCCallFunc* action = call();
  action->retain();
  Stepper* later = stepper("later", 1.0f, &laterDead);
  hook->onFire = [&] {
    manager->removeAllActionsFromTarget(dying);
    // Both still usable here: the manager holds them until the step is over.
    EXPECT_EQ(action->retainCount(), 2u);
    EXPECT_EQ(dying->retainCount(), 1u);
    EXPECT_EQ(action->getTarget(), dying);
  };
  manager->addAction(action, dying, false);
  manager->addAction(later, dying, false);
  dying->release();  // only the manager keeps it now
  // Drops the pool's references, leaving the manager as the sole owner of later and making the
  // retain counts exact. A new pool is pushed because TearDown pops one.
  CCPoolManager::sharedPoolManager()->pop();
  CCPoolManager::sharedPoolManager()->push();
  EXPECT_TRUE(laterDead == false && nodeDead == false);

  manager->update(0.016f);
  EXPECT_EQ(hook->calls, 1);
  EXPECT_TRUE(laterDead);                  // removed, never stepped
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(nodeDead);                   // entry dropped at the end of the update
  EXPECT_EQ(action->retainCount(), 1u);    // released exactly once after its step
  EXPECT_NE(action->getTarget(), nullptr); // and never stopped
  action->release();
}

// The new action lands behind the running call, at index 2, so the loop must see the grown list to
// reach it. The call finishes and leaves, so two remain.
TEST_F(ActionManagerTest, ActionRunDuringStepIsSteppedInSameUpdate) {
  Stepper* added = stepper("added");
  hook->onFire = [&] { manager->addAction(added, node, false); };
  manager->addAction(stepper("first"), node, false);
  manager->addAction(call(), node, false);
  manager->update(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 2u);
}

TEST_F(ActionManagerTest, RemovalsDuringStepDoNotSkipActions) {
  // The second action removes the first (the one before it); the third must still run.
  Stepper* first = stepper("first", 5.0f);
  Stepper* second = stepper("second", 5.0f);
  // Removing index 0 while index 1 runs slides the third action from 2 to 1. Unless the manager
  // moves its index back, the loop would go on to 2 and miss it.
  second->onStep = [&] { manager->removeAction(first); };
  manager->addAction(first, node, false);
  manager->addAction(second, node, false);
  manager->addAction(stepper("third", 5.0f), node, false);
  manager->update(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));

  // An only action that removes itself; the next frame starts from index 0 again.
  log.clear();
  Stepper* lonely = stepper("lonely", 5.0f);
  lonely->onStep = [&] { manager->removeAction(lonely); };
  manager->addAction(lonely, other, false);
  // The second action's hook asks again for the removal of first, which is no longer listed; that
  // request must change nothing.
  manager->update(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"second", "third", "lonely"}));
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(other), 0u);
  // Removal never calls stop(); that is kept for actions that run to their end.
  EXPECT_EQ(lonely->stops, 0);
}

// The node's entry is stepped first and its call deletes the entry that comes next, so the manager
// must not hold on to a next entry picked before the step.
TEST_F(ActionManagerTest, StepRemovingTheNextTargetsEntry) {
  bool otherDead = false;
  DyingNode* dying = new DyingNode(&otherDead);
  hook->onFire = [&] { manager->removeAllActionsFromTarget(dying); };
  manager->addAction(call(), node, false);
  manager->addAction(stepper("other"), dying, false);
  dying->release();
  manager->update(0.016f);
  EXPECT_TRUE(otherDead);
  EXPECT_TRUE(log.empty());
  manager->update(0.016f);
}

// Lookup follows the order of adding and returns the first match. Removal by tag takes out one
// match as well, so b is found once a is gone. An action without a tag carries kCCActionTagInvalid
// and can be found by it.
TEST_F(ActionManagerTest, TagLookupsAndRemoval) {
  Stepper* a = stepper("a");
  Stepper* b = stepper("b");
  Stepper* untagged = stepper("untagged");
  a->setTag(3);
  b->setTag(3);
  manager->addAction(a, node, false);
  manager->addAction(untagged, node, false);
  manager->addAction(b, node, false);
  EXPECT_EQ(manager->getActionByTag(3, node), a);
  EXPECT_EQ(manager->getActionByTag(static_cast<unsigned int>(kCCActionTagInvalid), node), untagged);
  EXPECT_EQ(manager->getActionByTag(4, node), nullptr);
  EXPECT_EQ(manager->getActionByTag(3, other), nullptr);

  manager->removeActionByTag(3, node);
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 2u);
  EXPECT_EQ(manager->getActionByTag(3, node), b);
}

// The pause belongs to the target's entry, not to single actions: the false passed with the second
// action does not wake an entry created paused.
TEST_F(ActionManagerTest, PausedEntryKeepsItsStateForLaterActions) {
  manager->pauseTarget(node);  // no entry yet: no lasting effect
  Stepper* first = stepper("first");
  manager->addAction(first, node, true);
  manager->addAction(stepper("second"), node, false);  // joins the paused entry
  manager->update(0.016f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 2u);

  manager->resumeTarget(node);
  manager->update(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ActionManagerTest, DestroyingReleasesActionsAndTargetsWithoutStopping) {
  bool nodeDead = false;
  DyingNode* dying = new DyingNode(&nodeDead);
  // No dead flag: the pool frees the action in TearDown, once this test's
  // locals are gone.
  Stepper* action = stepper("a", 1.0f);
  action->retain();
  manager->addAction(action, dying, false);
  dying->release();
  manager->release();
  // TearDown releases a manager, so it needs a new one here.
  manager = new CCActionManager();
  EXPECT_TRUE(nodeDead);
  EXPECT_EQ(action->stops, 0);
  EXPECT_EQ(action->retainCount(), 2u);  // ours and the pool's
  action->release();
}

TEST_F(ActionManagerTest, DirectorStepsItsManagerBeforeOtherUpdates) {
  CCDirector* director = CCDirector::sharedDirector();
  CCActionManager* shared = director->getActionManager();
  ASSERT_NE(shared, nullptr);

  class Early : public CCObject {
   public:
    explicit Early(std::vector<std::string>* log) : m_log(log) {}
    void update(float) override { m_log->push_back("update"); }

   private:
    std::vector<std::string>* m_log;
  };
  Early* early = new Early(&log);
  // This is the earliest priority outside the system's own, so the log shows that the action
  // manager runs ahead of even the first ordinary update.
  director->getScheduler()->scheduleUpdateForTarget(early, kCCPriorityNonSystemMin, false);
  shared->addAction(stepper("action"), node, false);
  director->getScheduler()->update(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"action", "update"}));
  // The shared director outlives this test, so both registrations must go before the log they
  // write to is destroyed.
  director->getScheduler()->unscheduleUpdateForTarget(early);
  shared->removeAllActionsFromTarget(node);
  early->release();
}

}  // namespace
