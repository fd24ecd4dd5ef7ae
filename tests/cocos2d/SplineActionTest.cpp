/*
 * Checks spline actions by putting a node at chosen fractions of the duration and comparing its
 * position with known values. The time is split into as many equal shares as there are points, so
 * point k of n is reached at k/n, and the last share starts and ends on the last point. pointsOf
 * builds the array each action is created from; startWithTarget has to come before update, which
 * moves the node. Reversing and copying are checked for which objects they share with their
 * source.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <typeinfo>

#include "cocos2d/actions/CCActionManager.h"
#include "cocos2d/actions/CCCardinalSplineTo.h"
#include "cocos2d/actions/CCCatmullRomTo.h"
#include "cocos2d/actions/CCPointArray.h"
#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/scene/CCNode.h"

using namespace cocos2d;

namespace {

struct XY {
  float x, y;
};

CCPointArray* pointsOf(std::initializer_list<XY> list) {
  // The array is autoreleased and lives until the fixture's pool is popped, so tests use it
  // without releasing it.
  CCPointArray* points = CCPointArray::create(0);
  for (const XY& p : list) points->addControlPoint(ccp(p.x, p.y));
  return points;
}

class SplineActionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CCPoolManager::sharedPoolManager()->push();
    node = new CCNode();
  }
  void TearDown() override {
    node->release();
    CCPoolManager::sharedPoolManager()->pop();
  }
  void expectAt(float x, float y, const std::string& what) {
    EXPECT_NEAR(node->getPosition().x, x, 1e-3) << what;
    EXPECT_NEAR(node->getPosition().y, y, 1e-3) << what;
  }

  CCNode* node = nullptr;
};

TEST_F(SplineActionTest, PassesThroughEachPointAtItsShareOfTime) {
  struct Case {
    const char* name;
    std::initializer_list<XY> points;
    float tension;
    float t;
    XY expected;
  };
  // With tension 0.5, halfway through a share weighs four neighbouring points by -0.03125,
  // 0.53125, 0.53125 and -0.03125. For "line" at 1/6 their x values are 0, 0, 100 and 200, the
  // first point counting twice: 53.125 - 6.25 = 46.875. For "two" at 0.75 they are 0, 100, 100 and
  // 100, which gives 103.125.
  const Case cases[] = {
      {"two", {{0, 0}, {100, 40}}, 0.5f, 0.0f, {0, 0}},
      {"two", {{0, 0}, {100, 40}}, 0.5f, 0.25f, {50, 20}},
      {"two", {{0, 0}, {100, 40}}, 0.5f, 0.5f, {100, 40}},
      // The last share swings past the last point and comes back.
      {"two", {{0, 0}, {100, 40}}, 0.5f, 0.75f, {103.125f, 41.25f}},
      {"two", {{0, 0}, {100, 40}}, 0.5f, 1.0f, {100, 40}},
      {"one", {{7, -3}}, 0.5f, 0.0f, {7, -3}},
      {"one", {{7, -3}}, 0.5f, 0.6f, {7, -3}},
      {"one", {{7, -3}}, 0.5f, 1.0f, {7, -3}},
      {"line", {{0, 0}, {100, 0}, {200, 0}}, 0.5f, 1.0f / 6, {46.875f, 0}},
      {"line", {{0, 0}, {100, 0}, {200, 0}}, 0.5f, 0.5f, {153.125f, 0}},
      // Tension 1 has no tangents: halfway is the plain midpoint.
      {"line", {{0, 0}, {100, 0}, {200, 0}}, 1.0f, 1.0f / 6, {50, 0}},
      {"corner", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 0.5f, 0.5f, {100, 100}},
      {"corner", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}, 0.5f, 0.375f, {106.25f, 50}},
  };
  for (const Case& c : cases) {
    CCCardinalSplineTo* spline = CCCardinalSplineTo::create(3, pointsOf(c.points), c.tension);
    spline->startWithTarget(node);
    spline->update(c.t);
    expectAt(c.expected.x, c.expected.y, std::string(c.name) + " at " + std::to_string(c.t));
  }
}

TEST_F(SplineActionTest, CatmullRomStartsWithoutBackingUp) {
  CCCatmullRomTo* spline = CCCatmullRomTo::create(3, pointsOf({{0, 0}, {100, 0}, {200, 0}}));
  EXPECT_FLOAT_EQ(spline->getTension(), 0.5f);
  spline->startWithTarget(node);
  float previous = 0;
  for (int i = 0; i <= 100; ++i) {
    // i / 300 runs from 0 to 1/3, the first of the three shares, so x has to climb from 0 to 100
    // without dipping.
    spline->update(i / 300.0f);
    EXPECT_GE(node->getPosition().x, previous) << i;
    previous = node->getPosition().x;
  }
  EXPECT_NEAR(previous, 100, 1e-3);
}

TEST_F(SplineActionTest, RunByTheManagerEndsExactlyOnTheLastPoint) {
  CCActionManager* manager = new CCActionManager();
  manager->addAction(CCCatmullRomTo::create(3, pointsOf({{10, 10}, {50, 80}, {90, 20}})), node, false);
  // The first update only starts the action's clock, so the node is still at the first point.
  // Three points in 3 s make one second per share, which puts it on the second point 1 s later.
  manager->update(1.0f / 60);
  expectAt(10, 10, "first frame");
  manager->update(1.0f);
  expectAt(50, 80, "after 1 s");
  // Adds 2.5 s, past the 3 s duration, so the action finishes and the manager drops it.
  for (int frame = 0; frame < 5; ++frame) manager->update(0.5f);
  expectAt(90, 20, "after 3.5 s");
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u);
  manager->release();
}

TEST_F(SplineActionTest, ReverseRunsThroughThePointsBackwards) {
  CCPointArray* points = pointsOf({{0, 0}, {10, 5}, {30, -5}, {60, 0}});
  CCObject* firstPoint = points->getControlPoints()->objectAtIndex(0);
  CCCatmullRomTo* forward = CCCatmullRomTo::create(2, points);
  CCCardinalSplineTo* back = dynamic_cast<CCCardinalSplineTo*>(forward->reverse());
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(back->getDuration(), 2.0f);
  EXPECT_FLOAT_EQ(back->getTension(), 0.5f);
  ASSERT_NE(back->getPoints(), points);
  EXPECT_EQ(back->getPoints()->getControlPoints()->objectAtIndex(3), firstPoint);  // the same point objects
  EXPECT_EQ(points->getControlPoints()->objectAtIndex(0), firstPoint);            // the original is unchanged

  back->startWithTarget(node);
  for (int k = 0; k < 4; ++k) {
    // Four points give shares of a quarter, so k / 4 lands on point k of the reversed list, which
    // is point 3 - k of the source.
    back->update(k / 4.0f);
    CCPoint expected = points->getControlPointAtIndex(3 - k);
    expectAt(expected.x, expected.y, "point " + std::to_string(k));
  }
  back->update(1.0f);
  expectAt(0, 0, "end");
}

TEST_F(SplineActionTest, CopiesShareThePointArray) {
  CCPointArray* points = pointsOf({{0, 0}, {100, 0}});
  CCCatmullRomTo* original = CCCatmullRomTo::create(4, points);
  original->setTag(3);
  // Taken as a baseline because the action already holds the array; only the copy's own reference
  // matters below.
  unsigned int holders = points->retainCount();
  CCCardinalSplineTo* copy = static_cast<CCCardinalSplineTo*>(original->copy());
  // Copying a CCCatmullRomTo yields its base class, so the copy must not be cast to
  // CCCatmullRomTo.
  EXPECT_EQ(typeid(*copy), typeid(CCCardinalSplineTo));
  EXPECT_EQ(copy->getPoints(), points);
  EXPECT_EQ(points->retainCount(), holders + 1);
  EXPECT_FLOAT_EQ(copy->getTension(), 0.5f);
  EXPECT_FLOAT_EQ(copy->getDuration(), 4.0f);
  EXPECT_EQ(copy->getTag(), 3);
  EXPECT_EQ(copy->retainCount(), 1u);
  copy->startWithTarget(node);
  copy->update(0.25f);
  expectAt(50, 0, "copy at 0.25");
  copy->release();
  EXPECT_EQ(points->retainCount(), holders);
}

TEST_F(SplineActionTest, PointArrayClampsIndexesAndCopiesDeeply) {
  CCPointArray* points = pointsOf({{1, 2}, {3, 4}, {5, 6}});
  struct Case {
    int index;
    XY expected;
  };
  // Indexes below 0 give the first point and those above 2 the last, which lets a spline ask for
  // neighbours beyond either end.
  const Case cases[] = {{-5, {1, 2}}, {-1, {1, 2}}, {0, {1, 2}}, {1, {3, 4}}, {2, {5, 6}}, {3, {5, 6}}, {99, {5, 6}}};
  for (const Case& c : cases) {
    CCPoint p = points->getControlPointAtIndex(c.index);
    EXPECT_EQ(p.x, c.expected.x) << c.index;
    EXPECT_EQ(p.y, c.expected.y) << c.index;
  }

  CCPointArray* copy = static_cast<CCPointArray*>(points->copy());
  ASSERT_EQ(copy->count(), 3u);
  for (unsigned int i = 0; i < 3; ++i) {
    // Distinct point objects with equal values, whereas a reversed spline shares its point objects
    // with the source.
    EXPECT_NE(copy->getControlPoints()->objectAtIndex(i), points->getControlPoints()->objectAtIndex(i));
    EXPECT_TRUE(copy->getControlPointAtIndex(i).equals(points->getControlPointAtIndex(i)));
  }
  copy->addControlPoint(ccp(7, 8));
  EXPECT_EQ(points->count(), 3u);
  copy->release();
}

// An empty list has no point to go to and no share of time to divide by.
TEST_F(SplineActionTest, EmptyPointArrayLeavesTheNodeAlone) {
  CCPointArray* empty = CCPointArray::create(0);
  EXPECT_TRUE(empty->getControlPointAtIndex(0).equals(ccp(0, 0)));
  EXPECT_EQ(empty->reverse()->count(), 0u);
  // Placed away from the origin, so that a spline taking the empty array's (0, 0) for a position
  // would show.
  node->setPosition(ccp(5, 6));
  CCCardinalSplineTo* spline = CCCatmullRomTo::create(1, empty);
  spline->startWithTarget(node);
  for (float t : {0.0f, 0.5f, 1.0f}) spline->update(t);
  expectAt(5, 6, "empty");
}

}  // namespace
