/*
 * Checks actions that change a node over time: moves, turns, scales, blinks, fades and tints. Most
 * tests start an action on a node and call update with t, the fraction of the duration that has
 * passed, then compare the node's properties with worked values. Others go through step or an
 * action manager, which take seconds, to check starting, finishing and order within a frame. The
 * fixture supplies a plain node and an autorelease pool that is emptied after the test, so created
 * actions and layers need no release.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "cocos2d/actions/CCActionManager.h"
#include "cocos2d/actions/CCBlink.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCFadeTo.h"
#include "cocos2d/actions/CCMoveBy.h"
#include "cocos2d/actions/CCMoveTo.h"
#include "cocos2d/actions/CCRotateBy.h"
#include "cocos2d/actions/CCRotateTo.h"
#include "cocos2d/actions/CCScaleTo.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/actions/CCTintBy.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCNode.h"

using namespace cocos2d;

namespace {

// A recipe for an action. Tables hold these so that an action is made only when its case runs,
// inside the fixture's pool and with no state from an earlier case.
typedef std::function<CCFiniteTimeAction*()> Factory;

// Everything the actions here can change on a node.
struct Look {
  float x, y, rotation, scaleX, scaleY;
  bool visible;
  int opacity, r, g, b;
};

Look lookOf(CCLayerColor* layer) {
  return Look{layer->getPosition().x, layer->getPosition().y, layer->getRotation(), layer->getScaleX(),
              layer->getScaleY(),     layer->isVisible(),     layer->getOpacity(),  layer->getColor().r,
              layer->getColor().g,    layer->getColor().b};
}

// Positions, angles and scales come from float arithmetic and get a tolerance, tighter for scales
// because their values are small. Visibility and the whole-number opacity and colours must match
// exactly.
void expectSameLook(const Look& a, const Look& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
  EXPECT_NEAR(a.rotation, b.rotation, 1e-3) << what;
  EXPECT_NEAR(a.scaleX, b.scaleX, 1e-5) << what;
  EXPECT_NEAR(a.scaleY, b.scaleY, 1e-5) << what;
  EXPECT_EQ(a.visible, b.visible) << what;
  EXPECT_EQ(a.opacity, b.opacity) << what;
  EXPECT_EQ(a.r, b.r) << what;
  EXPECT_EQ(a.g, b.g) << what;
  EXPECT_EQ(a.b, b.b) << what;
}

// Starts the action on the node and applies it at time t.
void applyAt(CCFiniteTimeAction* action, CCNode* node, float t) {
  // Starting comes first because it is where an action reads the node's current values; update
  // then works from those.
  action->startWithTarget(node);
  action->update(t);
}

// Target of the callback in the sequence test. It counts its calls and moves the node, so a move
// that follows shows by its path whether it read its start before or after the callback.
class Caller : public CCObject {
 public:
  explicit Caller(CCNode* node) : m_node(node) {}
  void fire() {
    ++calls;
    m_node->setPosition(ccp(100, 0));  // the move must start from here
  }
  int calls = 0;

 private:
  // Not retained, so the node must outlive the calls to fire.
  CCNode* m_node;
};

class IntervalActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Gives the test its own pool. What create() returns stays valid until TearDown pops it, so a
    // test may keep using an action or layer without retaining it.
    CCPoolManager::sharedPoolManager()->push();
    node = new CCNode();
  }
  void TearDown() override {
    // Gives up the reference from new in SetUp. The pool is popped afterwards, which lets go of
    // actions that may still have this node as their target.
    node->release();
    CCPoolManager::sharedPoolManager()->pop();
  }
  // A coloured node, white and opaque unless told otherwise.
  CCLayerColor* colored(GLubyte r = 255, GLubyte g = 255, GLubyte b = 255, GLubyte opacity = 255) {
    return CCLayerColor::create(ccc4(r, g, b, opacity), 10, 10);
  }

  CCNode* node = nullptr;
};

// The start is reduced to less than one turn and the difference is then corrected once by 360 if
// it exceeds half a turn. From 270 to 0 the difference is -270, which becomes +90, so the halfway
// angle is 315 and the end is 360. The end may therefore differ from the requested angle by a full
// turn.
TEST_F(IntervalActionTest, RotateToTakesTheShortWayFromTheReducedStart) {
  struct Case {
    float from, to;
    float atStart, atHalf, atEnd;
  };
  const Case cases[] = {
      {370, 90, 10, 50, 90},       // the start is reduced to 10
      {270, 0, 270, 315, 360},     // -270 becomes +90: forward to 360
      {0, 720, 0, 180, 360},       // one correction only: 720 - 360
      {10, 350, 10, 0, -10},       // 340 becomes -20
      {-370, 10, -10, 0, 10},      // the remainder keeps the sign
      {-90, 180, -90, -135, -180}, // 270 becomes -90
      {45, 45, 45, 45, 45},
  };
  for (const Case& c : cases) {
    node->setRotation(c.from);
    CCRotateTo* rotate = CCRotateTo::create(1.0f, c.to);
    // The action is started once and then updated three times, so each angle must be computed from
    // the stored start and not from the node's present rotation.
    applyAt(rotate, node, 0.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), c.atStart) << c.from << " -> " << c.to;
    rotate->update(0.5f);
    EXPECT_FLOAT_EQ(node->getRotation(), c.atHalf) << c.from << " -> " << c.to;
    rotate->update(1.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), c.atEnd) << c.from << " -> " << c.to;
  }
}

TEST_F(IntervalActionTest, MoveScaleAndRotateByGiveValuesAtChosenTimes) {
  enum Prop { Position, Scale, Rotation };
  struct Case {
    const char* name;
    Factory make;
    Prop prop;
    float fromX, fromY;  // rotation uses x only
    float t;
    float x, y;
  };
  // Here t is a fraction and not seconds: the two-second move by (30, -40) is at (10 + 15, 10 -
  // 20) = (25, -10) for t = 0.5. A scale with one argument drives both axes to it, so 1 and 3
  // reach 1.5 and 2.5 halfway to 2. Rotating by an angle takes no short way: 30 - 720 stays -690.
  const Case cases[] = {
      {"move to", [] { return CCMoveTo::create(1, ccp(100, 50)); }, Position, 20, 10, 0.0f, 20, 10},
      {"move to", [] { return CCMoveTo::create(1, ccp(100, 50)); }, Position, 20, 10, 0.25f, 40, 20},
      {"move to", [] { return CCMoveTo::create(1, ccp(100, 50)); }, Position, 20, 10, 1.0f, 100, 50},
      {"move by", [] { return CCMoveBy::create(2, ccp(30, -40)); }, Position, 10, 10, 0.5f, 25, -10},
      {"move by", [] { return CCMoveBy::create(2, ccp(30, -40)); }, Position, 10, 10, 1.0f, 40, -30},
      {"scale to one", [] { return CCScaleTo::create(1, 2); }, Scale, 1, 3, 0.5f, 1.5f, 2.5f},
      {"scale to one", [] { return CCScaleTo::create(1, 2); }, Scale, 1, 3, 1.0f, 2, 2},
      {"scale to two", [] { return CCScaleTo::create(1, 0.5f, 4); }, Scale, 1, 1, 0.5f, 0.75f, 2.5f},
      {"scale alias", [] { return CCScaleTo::createAlias(1, 3); }, Scale, 1, 1, 1.0f, 3, 3},
      {"rotate by", [] { return CCRotateBy::create(1, 90); }, Rotation, 30, 0, 0.5f, 75, 0},
      {"rotate by", [] { return CCRotateBy::create(1, -720); }, Rotation, 30, 0, 1.0f, -690, 0},
  };
  for (const Case& c : cases) {
    node->setPosition(ccp(c.fromX, c.fromY));
    // The node is shared by all cases, so properties that a case does not use are put back to
    // neutral values.
    node->setScaleX(c.prop == Scale ? c.fromX : 1);
    node->setScaleY(c.prop == Scale ? c.fromY : 1);
    node->setRotation(c.prop == Rotation ? c.fromX : 0);
    applyAt(c.make(), node, c.t);
    std::string what = std::string(c.name) + " at " + std::to_string(c.t);
    switch (c.prop) {
      case Position:
        EXPECT_FLOAT_EQ(node->getPosition().x, c.x) << what;
        EXPECT_FLOAT_EQ(node->getPosition().y, c.y) << what;
        break;
      case Scale:
        EXPECT_FLOAT_EQ(node->getScaleX(), c.x) << what;
        EXPECT_FLOAT_EQ(node->getScaleY(), c.y) << what;
        break;
      case Rotation:
        EXPECT_FLOAT_EQ(node->getRotation(), c.x) << what;
        break;
    }
  }
}

// Both actions are started twice on purpose. If the second run kept the first start, the results
// would be wrong: from (-20, 7) the relative move must end at (-10, 12) and the absolute one be at
// (15, 28.5) halfway.
TEST_F(IntervalActionTest, RestartedMovesReadTheNewStart) {
  CCMoveBy* by = CCMoveBy::create(1, ccp(10, 5));
  CCMoveTo* to = CCMoveTo::create(1, ccp(50, 50));
  const CCPoint starts[] = {ccp(0, 0), ccp(-20, 7)};
  for (const CCPoint& start : starts) {
    node->setPosition(start);
    applyAt(by, node, 1.0f);
    EXPECT_TRUE(node->getPosition().equals(ccp(start.x + 10, start.y + 5)));

    // The relative move has just shifted the node, so it is put back before the second action
    // reads its start.
    node->setPosition(start);
    applyAt(to, node, 0.5f);
    EXPECT_TRUE(node->getPosition().equals(ccp((start.x + 50) / 2, (start.y + 50) / 2)));
  }
}

TEST_F(IntervalActionTest, BlinkHidesInFirstHalfOfEachSlice) {
  struct Case {
    unsigned int blinks;
    float t;
    bool visible;
  };
  // Ten blinks give slices of 0.1, hidden for the first 0.05 of each. At 0.13 the time within the
  // slice is 0.03, so the node is hidden; at 0.98 it is 0.08, so it shows. Two blinks give slices
  // of 0.5, and 0.8 lies 0.3 into the second, past its middle at 0.25.
  const Case cases[] = {
      {10, 0.0f, false}, {10, 0.03f, false}, {10, 0.07f, true}, {10, 0.13f, false},
      {10, 0.98f, true}, {1, 0.4f, false},   {1, 0.6f, true},   {2, 0.8f, true},
  };
  for (const Case& c : cases) {
    // Starts from the opposite of the expected state, so the case passes only if the update really
    // sets it.
    node->setVisible(!c.visible);
    applyAt(CCBlink::create(2, c.blinks), node, c.t);
    EXPECT_EQ(node->isVisible(), c.visible) << c.blinks << " blinks at " << c.t;
  }
}

TEST_F(IntervalActionTest, BlinkEndsWithoutTouchingVisibilityAndStopDoesNotRestore) {
  node->setVisible(false);
  CCBlink* blink = CCBlink::create(1, 2);  // slices of 0.5 s
  blink->startWithTarget(node);
  // The first step only starts the clock, so the times that follow add up from zero.
  blink->step(0.0f);
  // 0.3 lies in the second half of the first slice, past 0.25, so the node becomes visible.
  blink->step(0.3f);
  EXPECT_TRUE(node->isVisible());
  blink->step(0.8f);  // past the end, where t = 1 would hide: done, unchanged
  EXPECT_TRUE(blink->isDone());
  EXPECT_TRUE(node->isVisible());
  // The node was hidden before the blink began. Stopping must not bring that state back, so it
  // remains visible.
  blink->stop();
  EXPECT_TRUE(node->isVisible());
}

// No blinks would divide by zero; such a blink leaves the node as it is.
TEST_F(IntervalActionTest, BlinkOfZeroTimesLeavesVisibilityAlone) {
  const float times[] = {0.0f, 0.3f, 0.9f};
  for (float t : times) {
    // Only the visible state is tested, as hiding is what a blink does first.
    node->setVisible(true);
    applyAt(CCBlink::create(1, 0), node, t);
    EXPECT_TRUE(node->isVisible()) << t;
  }
}

TEST_F(IntervalActionTest, FadesSetTruncatedOpacity) {
  struct Case {
    const char* name;
    Factory make;
    GLubyte from;
    float t;
    int opacity;
  };
  // Fractions are cut off, not rounded: 255 * 0.5 = 127.5 gives 127 and 255 * 0.3 = 76.5 gives 76.
  // Fading in and out ignore the layer's own opacity, so a fade-in on 200 begins at 0 and a
  // fade-out on 0 begins at 255. Fading to a value does start from the layer: 200 to 100 is 150
  // halfway.
  const Case cases[] = {
      {"fade in", [] { return CCFadeIn::create(1); }, 200, 0.0f, 0},
      {"fade in", [] { return CCFadeIn::create(1); }, 0, 0.5f, 127},
      {"fade in", [] { return CCFadeIn::create(1); }, 0, 1.0f, 255},
      {"fade out", [] { return CCFadeOut::create(1); }, 0, 0.0f, 255},
      {"fade out", [] { return CCFadeOut::create(1); }, 255, 0.5f, 127},
      {"fade out", [] { return CCFadeOut::create(1); }, 255, 1.0f, 0},
      {"fade to", [] { return CCFadeTo::create(1, 100); }, 200, 0.5f, 150},
      {"fade to", [] { return CCFadeTo::create(1, 100); }, 200, 1.0f, 100},
      {"fade to", [] { return CCFadeTo::create(1, 255); }, 0, 0.3f, 76},
  };
  for (const Case& c : cases) {
    CCLayerColor* layer = colored(255, 255, 255, c.from);
    applyAt(c.make(), layer, c.t);
    EXPECT_EQ(layer->getOpacity(), c.opacity) << c.name << " from " << int(c.from) << " at " << c.t;
  }
}

TEST_F(IntervalActionTest, TintByShiftsChannelsAndHoldsThemInRange) {
  struct Case {
    ccColor3B from;
    // Signed and wider than a colour byte, since a channel can be shifted down as well as up by as
    // much as its whole range.
    int16_t dr, dg, db;
    float t;
    ccColor3B expected;
  };
  // A channel is its start plus t times the shift, cut to a whole number: 255 - 205 * 0.5 = 152.5
  // gives 152, and 30 - 30 * 0.25 = 22.5 gives 22. In the last row 260 is held at 255 and -5 at 0.
  const Case cases[] = {
      {{255, 255, 255}, -205, -62, -208, 1.0f, {50, 193, 47}},
      {{255, 255, 255}, -205, -62, -208, 0.5f, {152, 224, 151}},
      {{255, 255, 255}, -205, -62, -208, 0.0f, {255, 255, 255}},
      {{10, 20, 30}, 100, 0, -30, 0.25f, {35, 20, 22}},
      // Past either end a channel stops there instead of wrapping round.
      {{250, 5, 128}, 10, -10, 0, 1.0f, {255, 0, 128}},
  };
  for (const Case& c : cases) {
    CCLayerColor* layer = colored(c.from.r, c.from.g, c.from.b);
    applyAt(CCTintBy::create(1, c.dr, c.dg, c.db), layer, c.t);
    const ccColor3B& got = layer->getColor();
    EXPECT_EQ(got.r, c.expected.r) << c.t;
    EXPECT_EQ(got.g, c.expected.g) << c.t;
    EXPECT_EQ(got.b, c.expected.b) << c.t;
  }
}

// A plain node has neither colour nor opacity, so these actions must run on it without effect and
// still keep it as their target.
TEST_F(IntervalActionTest, ColourActionsLeaveNodesWithoutColourAlone) {
  const Factory makers[] = {
      [] { return CCFadeIn::create(1); },
      [] { return CCFadeOut::create(1); },
      [] { return CCFadeTo::create(1, 10); },
      [] { return CCTintBy::create(1, 10, 10, 10); },
  };
  for (const Factory& make : makers) {
    CCFiniteTimeAction* action = make();
    action->startWithTarget(node);
    action->step(0.0f);
    action->step(0.5f);
    EXPECT_EQ(action->getTarget(), node);
  }
  // A fade-to started on a plain node keeps its start of 0.
  CCLayerColor* layer = colored(255, 255, 255, 200);
  CCFadeTo* fade = CCFadeTo::create(1, 100);
  fade->startWithTarget(node);
  // Changes the target without starting again, so the layer's opacity of 200 is never read.
  fade->setTarget(layer);
  fade->update(0.5f);
  // Halfway from 0 to 100. Had the start been the layer's 200, the result would be 150.
  EXPECT_EQ(layer->getOpacity(), 50);
}

// The callback puts the node at (100, 0) and both moves must begin there. A move that had read (0,
// 0) instead would show it in x halfway through: 0 for the relative one and 50 for the absolute
// one.
TEST_F(IntervalActionTest, CallbackThenMoveStartTheMoveInTheSameFrame) {
  struct Case {
    const char* name;
    Factory move;
  };
  const Case cases[] = {
      {"move by", [] { return CCMoveBy::create(1, ccp(0, 60)); }},
      {"move to", [] { return CCMoveTo::create(1, ccp(100, 60)); }},
  };
  for (const Case& c : cases) {
    node->setPosition(ccp(0, 0));
    // Caller and manager come from new, so the loop owns them and releases both at its end; the
    // actions belong to the pool.
    Caller* caller = new Caller(node);
    CCActionManager* manager = new CCActionManager();
    CCFiniteTimeAction* move = c.move();
    // The nullptr ends the list of actions, and the final false adds the sequence unpaused.
    manager->addAction(CCSequence::create(CCCallFunc::create(caller, callfunc_selector(Caller::fire)), move, nullptr),
                       node, false);

    // The first update runs the callback and starts the move but does not advance it. Its 1/60 s
    // is not counted, which is why y is exactly 30 after a further 0.5 s.
    manager->update(1.0f / 60);
    EXPECT_EQ(caller->calls, 1) << c.name;
    EXPECT_EQ(move->getTarget(), node) << c.name;  // started in this frame
    EXPECT_TRUE(node->getPosition().equals(ccp(100, 0))) << c.name;

    manager->update(0.5f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 100) << c.name;
    EXPECT_FLOAT_EQ(node->getPosition().y, 30) << c.name;
    // Brings the total to 1.1 s for a move of 1 s. The node must stop at the end point, and the
    // manager must drop the finished sequence.
    manager->update(0.6f);
    EXPECT_TRUE(node->getPosition().equals(ccp(100, 60))) << c.name;
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u) << c.name;
    EXPECT_EQ(caller->calls, 1) << c.name;
    manager->release();
    caller->release();
  }
}

// A copy taken mid-run is stopped, owned once by the caller, and replays the
// original from the same start.
TEST_F(IntervalActionTest, CopiesReplayTheOriginal) {
  const Factory makers[] = {
      [] { return CCRotateTo::create(2, 200); },      [] { return CCRotateBy::create(2, 45); },
      [] { return CCMoveTo::create(2, ccp(7, 8)); },  [] { return CCMoveBy::create(2, ccp(-3, 4)); },
      [] { return CCScaleTo::create(2, 0.5f, 3); },   [] { return CCBlink::create(2, 3); },
      [] { return CCFadeIn::create(2); },             [] { return CCFadeOut::create(2); },
      [] { return CCFadeTo::create(2, 40); },         [] { return CCTintBy::create(2, -50, 20, -100); },
  };
  const float times[] = {0.4f, 0.75f};
  for (const Factory& make : makers) {
    CCFiniteTimeAction* original = make();
    original->setTag(5);
    CCLayerColor* first = colored(200, 100, 150, 120);
    original->startWithTarget(first);
    // Runs the original part of the way, so the copy is taken from an action that already holds a
    // target and start values.
    original->update(0.3f);

    CCFiniteTimeAction* copy = static_cast<CCFiniteTimeAction*>(original->copy());
    std::string name = typeid(*original).name();
    // Compares the actual classes through the base pointers. A class that merely inherited its
    // parent's copy would produce the parent type and fail here.
    ASSERT_EQ(typeid(*copy), typeid(*original)) << name;
    // The copy is not in the pool: its one reference belongs to this test, which gives it up at
    // the end of the loop.
    EXPECT_EQ(copy->retainCount(), 1u) << name;
    EXPECT_EQ(copy->getTarget(), nullptr) << name;
    EXPECT_EQ(copy->getTag(), 5) << name;
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f) << name;

    for (float t : times) {
      // Original and copy get a new layer each for every time, all with the same colour and
      // opacity, so neither sees what another run left behind.
      CCLayerColor* a = colored(200, 100, 150, 120);
      CCLayerColor* b = colored(200, 100, 150, 120);
      applyAt(original, a, t);
      applyAt(copy, b, t);
      expectSameLook(lookOf(a), lookOf(b), name + " at " + std::to_string(t));
    }
    copy->release();
  }
}

// An action with an absolute goal does not know where it will start, so it has no reverse and
// returns null. A relative action followed by its reverse must bring the node back to its earlier
// look.
TEST_F(IntervalActionTest, ReversesUndoRelativeActionsAndAbsoluteOnesHaveNone) {
  const Factory absolute[] = {
      [] { return CCRotateTo::create(1, 10); },
      [] { return CCMoveTo::create(1, ccp(1, 1)); },
      [] { return CCScaleTo::create(1, 2); },
      [] { return CCFadeTo::create(1, 9); },
  };
  for (const Factory& make : absolute) EXPECT_EQ(make()->reverse(), nullptr);

  struct Case {
    Factory make;
    // The fades set opacity without reading it, so the trip must begin where the fade does: 0 for
    // fading in, 255 for fading out.
    GLubyte opacity;  // where the round trip starts and ends
  };
  const Case relative[] = {
      {[] { return CCRotateBy::create(1.5f, 100); }, 255},
      {[] { return CCMoveBy::create(1.5f, ccp(12, -7)); }, 255},
      {[] { return CCFadeIn::create(1.5f); }, 0},
      {[] { return CCFadeOut::create(1.5f); }, 255},
      {[] { return CCTintBy::create(1.5f, -205, -62, -208); }, 255},
      {[] { return CCTintBy::create(1.5f, 30, 0, -40); }, 255},
  };
  for (const Case& c : relative) {
    CCFiniteTimeAction* action = c.make();
    // Taken before the action has run, so the reverse can rely only on the parameters and not on a
    // recorded start.
    CCFiniteTimeAction* back = action->reverse();
    std::string name = typeid(*action).name();
    ASSERT_NE(back, nullptr) << name;
    EXPECT_FLOAT_EQ(back->getDuration(), 1.5f) << name;
    // Held channels would lose the amount cut off and could not be restored. Here 220, 100, 240 go
    // down to 15, 38, 32 or change to 250, 100, 200, all within 0 to 255.
    CCLayerColor* layer = colored(220, 100, 240, c.opacity);  // no channel saturates
    layer->setPosition(ccp(3, 4));
    layer->setRotation(15);
    Look before = lookOf(layer);
    applyAt(action, layer, 1.0f);
    applyAt(back, layer, 1.0f);
    expectSameLook(lookOf(layer), before, name);
  }

  // The reverse of a blink must itself be a blink, or the cast gives null; its count and duration
  // stay the same.
  CCBlink* blink = dynamic_cast<CCBlink*>(CCBlink::create(2, 7)->reverse());
  ASSERT_NE(blink, nullptr);
  EXPECT_EQ(blink->getBlinks(), 7u);
  EXPECT_FLOAT_EQ(blink->getDuration(), 2.0f);
}

TEST_F(IntervalActionTest, ZeroDurationActionsFinishOnTheirSecondStep) {
  CCMoveBy* move = CCMoveBy::create(0, ccp(4, 2));
  // A duration of 0 is replaced by the smallest step above 1, FLT_EPSILON, so that dividing
  // elapsed time by it stays defined.
  EXPECT_EQ(move->getDuration(), FLT_EPSILON);
  move->startWithTarget(node);
  // This step only starts the clock, whatever time it is given, so the node has not moved yet. The
  // next one adds 1/60 s, far more than the duration, and finishes the move.
  move->step(1.0f / 60);
  EXPECT_TRUE(node->getPosition().equals(ccp(0, 0)));
  move->step(1.0f / 60);
  EXPECT_TRUE(move->isDone());
  EXPECT_TRUE(node->getPosition().equals(ccp(4, 2)));
}

}  // namespace
