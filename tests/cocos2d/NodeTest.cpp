/*
 * Checks how nodes order and draw their children, find them by tag, convert coordinates, and
 * handle entering, leaving and cleanup together with their timers and actions. A logging node
 * appends its name to the fixture's list when drawn, and its name with a suffix on life-cycle
 * calls, so a test compares the order of calls as one list of strings. Children live through the
 * autorelease pool that the fixture pushes, while the root holds an extra reference until the
 * teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/scene/CCScheduler.h"
#include "tests/cocos2d/LifeProbe.h"

using namespace cocos2d;

namespace {

// A node that logs its drawing and life cycle under a name.
class LoggingNode : public CCNode {
 public:
  LoggingNode(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}
  static LoggingNode* create(std::vector<std::string>* log, const std::string& name) {
    LoggingNode* node = new LoggingNode(log, name);
    node->autorelease();
    return node;
  }
  void draw() override { m_log->push_back(m_name); }
  void onEnter() override {
    // The base call comes first here and in the two overrides below, so whatever it makes the
    // children log stands before this node's own line.
    CCNode::onEnter();
    m_log->push_back(m_name + ".enter");
  }
  void onEnterTransitionDidFinish() override {
    CCNode::onEnterTransitionDidFinish();
    m_log->push_back(m_name + ".entered");
  }
  void onExit() override {
    CCNode::onExit();
    m_log->push_back(m_name + ".exit");
  }
  void tick(float) { ++ticks; }
  int ticks = 0;

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

class NodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Creating the director before the push keeps anything it autoreleases during its own setup
    // out of the pool that the teardown drains.
    CCDirector::sharedDirector();
    CCPoolManager::sharedPoolManager()->push();
    m_root = LoggingNode::create(&m_log, "root");
    m_root->retain();
  }
  void TearDown() override {
    // This drops only the extra reference. The pool's own goes at the pop, while m_log, which the
    // nodes write to, still exists.
    m_root->release();
    CCPoolManager::sharedPoolManager()->pop();
  }
  // Clears the log first, so the returned copy holds the lines of this one visit and no earlier
  // life-cycle lines.
  std::vector<std::string> Draw() {
    m_log.clear();
    m_root->visit();
    return m_log;
  }
  LoggingNode* Child(const std::string& name) { return LoggingNode::create(&m_log, name); }

  std::vector<std::string> m_log;
  LoggingNode* m_root = nullptr;
};

TEST_F(NodeTest, ChildrenDrawByZOrderThenArrival) {
  m_root->addChild(Child("a0"), 0);
  m_root->addChild(Child("b-1"), -1);
  m_root->addChild(Child("c0"), 0);
  m_root->addChild(Child("d2"), 2);
  // A negative z draws before the parent itself, zero and above after it; a0 precedes c0 because
  // it was added first.
  EXPECT_EQ(Draw(), (std::vector<std::string>{"b-1", "root", "a0", "c0", "d2"}));
  EXPECT_EQ(m_root->getOrderOfArrival(), 0) << "a visit resets the node's order of arrival";
  // Stable from frame to frame.
  EXPECT_EQ(Draw(), (std::vector<std::string>{"b-1", "root", "a0", "c0", "d2"}));

  // Reordering to the same z moves the child to the end of its z group.
  m_root->reorderChild(static_cast<CCNode*>(m_root->getChildren()->objectAtIndex(1)), 0);
  // After sorting, the array was b-1, a0, c0, d2, so index 1 named a0, which now stands behind c0.
  EXPECT_EQ(Draw(), (std::vector<std::string>{"b-1", "root", "c0", "a0", "d2"}));

  m_root->setVisible(false);
  EXPECT_TRUE(Draw().empty()) << "an invisible node hides its children too";
}

TEST_F(NodeTest, ChildByTagIsTheFirstInArrayOrder) {
  CCNode* first = Child("x");
  CCNode* second = Child("y");
  // Both children have tag 7. The array keeps the order of insertion until a visit sorts it, so at
  // first x is found in spite of its higher z.
  m_root->addChild(first, 1, 7);
  m_root->addChild(second, 0, 7);
  EXPECT_EQ(m_root->getChildByTag(7), first);
  Draw();  // sorting puts the lower z first
  EXPECT_EQ(m_root->getChildByTag(7), second);
  EXPECT_EQ(m_root->getChildByTag(8), nullptr);
}

TEST_F(NodeTest, RemovingANonChildChangesNothing) {
  LoggingNode* stranger = Child("s");
  // The extra reference keeps the stranger alive even if a wrong removal dropped one, so its count
  // can still be read.
  stranger->retain();
  unsigned int before = stranger->retainCount();
  m_root->removeChild(stranger, true);
  EXPECT_EQ(stranger->retainCount(), before);
  stranger->release();
}

TEST_F(NodeTest, AnchorPointInPointsFollowsTheContentSize) {
  CCNode* node = Child("n");
  node->setContentSize(CCSize(100, 40));
  node->setAnchorPoint(CCPoint(0.5f, 0.5f));
  EXPECT_EQ(node->getAnchorPointInPoints().x, 50.0f);
  EXPECT_EQ(node->getAnchorPointInPoints().y, 20.0f);
  // Changing only the size must recompute the point from the stored anchor: 0.5 * 200 = 100.
  node->setContentSize(CCSize(200, 40));
  EXPECT_EQ(node->getAnchorPointInPoints().x, 100.0f);
}

TEST_F(NodeTest, TransformsPlaceTheAnchorOrTheCorner) {
  struct Case {
    bool ignoreAnchor;
    float rotation;
    CCPoint in;
    float outX, outY;
  };
  const Case cases[] = {
      {false, 0, CCPoint(0, 0), -40, -10},  // position places the anchor
      {true, 0, CCPoint(0, 0), 10, 10},     // position places the lower-left corner
      {true, 90, CCPoint(1, 0), 10, 9},     // clockwise: +x turns to -y
  };
  // In the first case the corner lies half the size away from the position: 10 - 50 = -40 and 10 -
  // 20 = -10.
  for (const Case& c : cases) {
    CCNode* node = Child("t");
    node->setContentSize(CCSize(100, 40));
    node->setAnchorPoint(CCPoint(0.5f, 0.5f));
    node->setPosition(10, 10);
    node->ignoreAnchorPointForPosition(c.ignoreAnchor);
    node->setRotation(c.rotation);
    // Rotation turns about the anchor. Moving the anchor to the corner keeps that corner at (10,
    // 10), so the point (1, 0) turns to (0, -1) and lands on (10, 9).
    if (c.rotation != 0.0f) node->setAnchorPoint(CCPoint(0, 0));
    CCPoint out = CCPointApplyAffineTransform(c.in, node->nodeToParentTransform());
    EXPECT_NEAR(out.x, c.outX, 1e-4) << "rotation " << c.rotation;
    EXPECT_NEAR(out.y, c.outY, 1e-4) << "rotation " << c.rotation;
  }
}

TEST_F(NodeTest, WorldSpaceConversionsAreInverse) {
  CCNode* parent = Child("p");
  CCNode* child = Child("c");
  parent->setPosition(100, 50);
  parent->setScale(2);
  child->setPosition(10, 5);
  child->setRotation(30);
  m_root->addChild(parent);
  parent->addChild(child);
  CCPoint world = child->convertToWorldSpace(CCPoint(3, 4));
  CCPoint back = child->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, 3.0f, 1e-3);
  EXPECT_NEAR(back.y, 4.0f, 1e-3);
  // The child's origin is (10, 5) in its parent; scale 2 makes that (20, 10), and the parent's
  // position moves it to (120, 60). The child's own rotation does not shift its origin.
  CCPoint origin = child->convertToWorldSpace(CCPoint(0, 0));
  EXPECT_NEAR(origin.x, 120.0f, 1e-3);
  EXPECT_NEAR(origin.y, 60.0f, 1e-3);
}

TEST_F(NodeTest, ChildrenEnterOnlyWithARunningParent) {
  m_root->addChild(Child("idle"));
  EXPECT_TRUE(m_log.empty());
  m_root->onEnter();
  // Entering the root also enters the idle child. Those lines are dropped so that the next check
  // sees the late child alone.
  m_log.clear();
  m_root->addChild(Child("late"));
  EXPECT_EQ(m_log, (std::vector<std::string>{"late.enter", "late.entered"}));
  m_log.clear();
  m_root->removeAllChildrenWithCleanup(true);
  EXPECT_EQ(m_log, (std::vector<std::string>{"idle.exit", "late.exit"}));
  EXPECT_EQ(m_root->getChildrenCount(), 0u);
  // Balances the onEnter above, so the root is not destroyed while it still counts as running.
  m_root->onExit();
}

TEST_F(NodeTest, ScheduledSelectorsAndActionsWaitForEnterAndStopOnCleanup) {
  LoggingNode* node = Child("n");
  node->schedule(schedule_selector(LoggingNode::tick));
  node->runAction(CCDelayTime::create(10));
  // The action is counted as soon as it is given to the node, although it stays paused until the
  // node enters.
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
  scheduler->update(0.1f);
  scheduler->update(0.1f);
  EXPECT_EQ(node->ticks, 0) << "paused while the node is not running";
  node->onEnter();
  // The two updates made while paused did not start the timer, so one more frame is needed before
  // the first tick.
  scheduler->update(0.1f);  // the timer starts
  scheduler->update(0.1f);
  EXPECT_EQ(node->ticks, 1);
  // The node is still running here, so the missing tick afterwards comes from the cleanup and not
  // from a pause.
  node->cleanup();
  scheduler->update(0.1f);
  EXPECT_EQ(node->ticks, 1);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  node->onExit();
}

}  // namespace
