/*
 * Checks that the ease actions reshape the time they are given before passing it to the action
 * they wrap. Each test wraps an Inner, which records the times it receives and how often it is
 * stopped, and then reads that record or the wrapper's own rate, period and duration. The fixture
 * supplies a node as target and an autorelease pool that keeps the created actions alive until
 * TearDown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocos2d/actions/CCActionEase.h"
#include "cocos2d/actions/CCEaseElasticIn.h"
#include "cocos2d/actions/CCEaseElasticOut.h"
#include "cocos2d/actions/CCEaseIn.h"
#include "cocos2d/actions/CCEaseInOut.h"
#include "cocos2d/actions/CCEaseOut.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/scene/CCNode.h"

using namespace cocos2d;

namespace {

// An inner action that records the times it is given.
class Inner : public CCActionInterval {
 public:
  static Inner* create(float duration, int generation = 0) {
    Inner* action = new Inner(generation);
    action->initWithDuration(duration);
    action->autorelease();
    return action;
  }
  void update(float t) override { updates.push_back(t); }
  void stop() override {
    ++stops;
    CCActionInterval::stop();
  }
  // The copy constructor is not used: a new object takes the generation, and the zone carries it
  // to the base class, which fills in its own part. The recorded updates and stops start empty in
  // the copy. The caller owns the result, which is not autoreleased.
  CCObject* copyWithZone(CCZone*) override {
    Inner* copy = new Inner(m_generation);
    CCZone zone(copy);
    CCActionInterval::copyWithZone(&zone);
    return copy;
  }
  // Marks the reverse so a test can tell it from the original.
  CCFiniteTimeAction* reverse() override { return create(m_fDuration, m_generation + 1); }
  int generation() const { return m_generation; }
  std::vector<float> updates;
  int stops = 0;

 private:
  explicit Inner(int generation) : m_generation(generation) {}
  int m_generation;
};

enum class Curve { Plain, In, Out, InOut, ElasticIn, ElasticOut };

// Plain ignores the parameter; the In, Out and InOut curves take it as a rate and the elastic ones
// as a period. The null return is reached only with a value outside the enum.
CCActionEase* makeEase(Curve curve, CCActionInterval* inner, float parameter) {
  switch (curve) {
    case Curve::Plain: return CCActionEase::create(inner);
    case Curve::In: return CCEaseIn::create(inner, parameter);
    case Curve::Out: return CCEaseOut::create(inner, parameter);
    case Curve::InOut: return CCEaseInOut::create(inner, parameter);
    case Curve::ElasticIn: return CCEaseElasticIn::create(inner, parameter);
    case Curve::ElasticOut: return CCEaseElasticOut::create(inner, parameter);
  }
  return nullptr;
}

class EaseActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node = new CCNode();
    CCPoolManager::sharedPoolManager()->push();
  }
  void TearDown() override {
    // Popping the pool lets go of the actions while node, which some were started on, still
    // exists.
    CCPoolManager::sharedPoolManager()->pop();
    node->release();
  }
  CCNode* node = nullptr;
};

TEST_F(EaseActionTest, CurvesPassReshapedTime) {
  struct Case {
    Curve curve;
    float parameter;  // rate or period
    float t;
    float expected;
  };
  // Traced by hand: In with rate 2 gives 0.5^2 = 0.25, and Out with rate 4 gives 0.5^(1/4) =
  // 0.840896. InOut at 0.25 works on the doubled time, 0.5 * 0.5^2 = 0.125, and 0.75 mirrors it to
  // 1 - 0.125 = 0.875. ElasticIn may leave the range 0 to 1, as the negative value shows.
  const Case cases[] = {
      {Curve::Plain, 0.0f, 0.37f, 0.37f},
      {Curve::In, 1.0f, 0.3f, 0.3f},  // rate 1 is the plain wrapper
      {Curve::In, 2.0f, 0.5f, 0.25f},
      {Curve::Out, 4.0f, 0.5f, 0.840896f},
      {Curve::InOut, 2.0f, 0.25f, 0.125f},
      {Curve::InOut, 2.0f, 0.5f, 0.5f},
      {Curve::InOut, 2.0f, 0.75f, 0.875f},
      {Curve::ElasticOut, 0.6f, 0.5f, 0.984375f},
      {Curve::ElasticIn, 1.0f, 0.5f, -0.03125f},
      {Curve::ElasticIn, 0.6f, 0.0f, 0.0f},
      {Curve::ElasticIn, 0.6f, 1.0f, 1.0f},
      {Curve::ElasticOut, 1.0f, 0.0f, 0.0f},
      {Curve::ElasticOut, 1.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    // A fresh inner action for each case, so exactly one recorded update proves that starting the
    // ease sends none of its own.
    Inner* inner = Inner::create(1.0f);
    CCActionEase* ease = makeEase(c.curve, inner, c.parameter);
    ease->startWithTarget(node);
    ease->update(c.t);
    ASSERT_EQ(inner->updates.size(), 1u);
    EXPECT_NEAR(inner->updates[0], c.expected, 1e-5)
        << "curve " << static_cast<int>(c.curve) << " parameter " << c.parameter << " t " << c.t;
  }
}

TEST_F(EaseActionTest, ElasticEndsAreExactOverAWholeRun) {
  for (Curve curve : {Curve::ElasticIn, Curve::ElasticOut}) {
    Inner* inner = Inner::create(1.0f);
    CCActionEase* ease = makeEase(curve, inner, 0.3f);
    // The first step delivers time 0 whatever its length. Summed steps of 0.1f need not land on 1,
    // yet the last value must be exactly 1, so both ends are compared without a tolerance.
    ease->startWithTarget(node);
    while (!ease->isDone()) ease->step(0.1f);
    EXPECT_EQ(inner->updates.front(), 0.0f);
    EXPECT_EQ(inner->updates.back(), 1.0f);
  }
}

TEST_F(EaseActionTest, ReverseKeepsTheCurveFamily) {
  CCEaseIn* in = dynamic_cast<CCEaseIn*>(CCEaseIn::create(Inner::create(1.0f), 2.0f)->reverse());
  ASSERT_NE(in, nullptr);
  // Reversing In or Out inverts the rate: 2 becomes 0.5 here, and 4 becomes 0.25 below. InOut is
  // symmetric about the middle and keeps its rate.
  EXPECT_FLOAT_EQ(in->getRate(), 0.5f);
  // Generation 1 shows that the wrapped action was itself reversed and not simply reused.
  EXPECT_EQ(static_cast<Inner*>(in->getInnerAction())->generation(), 1);

  CCEaseOut* out = dynamic_cast<CCEaseOut*>(CCEaseOut::create(Inner::create(1.0f), 4.0f)->reverse());
  ASSERT_NE(out, nullptr);
  EXPECT_FLOAT_EQ(out->getRate(), 0.25f);

  CCEaseInOut* inOut = dynamic_cast<CCEaseInOut*>(CCEaseInOut::create(Inner::create(1.0f), 2.0f)->reverse());
  ASSERT_NE(inOut, nullptr);
  EXPECT_FLOAT_EQ(inOut->getRate(), 2.0f);

  // The elastic curves swap, In for Out and Out for In, and the period is carried over unchanged.
  CCEaseElasticOut* elasticOut =
      dynamic_cast<CCEaseElasticOut*>(CCEaseElasticIn::create(Inner::create(1.0f), 0.6f)->reverse());
  ASSERT_NE(elasticOut, nullptr);
  EXPECT_FLOAT_EQ(elasticOut->getPeriod(), 0.6f);
  EXPECT_NE(dynamic_cast<CCEaseElasticIn*>(CCEaseElasticOut::create(Inner::create(1.0f), 1.0f)->reverse()), nullptr);

  // Without a reverse of the inner action there is no reverse of the ease.
  EXPECT_EQ(CCEaseIn::create(CCActionInterval::create(1.0f), 2.0f)->reverse(), nullptr);
}

TEST_F(EaseActionTest, EaseLastsAsLongAsInnerAndStopsIt) {
  Inner* inner = Inner::create(1.0f);
  CCEaseOut* ease = CCEaseOut::create(inner, 3.0f);
  EXPECT_FLOAT_EQ(ease->getDuration(), 1.0f);
  ease->startWithTarget(node);
  EXPECT_EQ(inner->getTarget(), node);
  // The first step only starts the clock at 0, so the two half-second steps after it make up the
  // full duration of 1.
  ease->step(0.0f);
  ease->step(0.5f);
  EXPECT_FALSE(ease->isDone());
  ease->step(0.5f);
  EXPECT_TRUE(ease->isDone());
  ease->stop();
  // The ease must forward stop() exactly once; Inner then calls the base class, which clears its
  // target.
  EXPECT_EQ(inner->stops, 1);
  EXPECT_EQ(inner->getTarget(), nullptr);
}

TEST_F(EaseActionTest, CopyWrapsACopyOfTheInnerActionWithTheSameRate) {
  Inner* inner = Inner::create(2.0f);
  CCEaseInOut* ease = CCEaseInOut::create(inner, 3.0f);
  CCEaseInOut* copy = dynamic_cast<CCEaseInOut*>(ease->copy());
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->getRate(), 3.0f);
  EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);
  // A different pointer means the inner action was copied and not shared, and the cast below shows
  // that the copy kept its dynamic type through Inner's own copyWithZone.
  EXPECT_NE(copy->getInnerAction(), inner);
  EXPECT_NE(dynamic_cast<Inner*>(copy->getInnerAction()), nullptr);
  // copy() returns an object the caller owns, outside the pool, so it needs its own release.
  copy->release();
}

}  // namespace
