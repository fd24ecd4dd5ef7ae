/*
 * Feeds raw accelerometer samples into the dispatcher and checks what arrives at the delegate set
 * on the director's accelerometer. A sample enters through accelerometerDidAccelerate, has its x
 * and y turned for the current interface orientation, and ends as a copy in a SampleLog. The
 * fixture installs the dispatcher before each test and destroys it afterwards, while the director
 * and its accelerometer live on from test to test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "cocos2d/platform/CCAccelerometer.h"
#include "cocos2d/scene/CCDirector.h"
#include "ios/AccelerometerDispatcher.h"

using cocos2d::CCAcceleration;

namespace {

class SampleLog : public cocos2d::CCAccelerometerDelegate {
 public:
  void didAccelerate(CCAcceleration* value) override { samples.push_back(*value); }
  std::vector<CCAcceleration> samples;
};

class AccelerometerTest : public ::testing::Test {
 protected:
  void SetUp() override { AccelerometerDispatcher::install(); }
  void TearDown() override {
    // The setter is cleared before the dispatcher is destroyed, so the accelerometer keeps no
    // platform hook from this test.
    cocos2d::CCAccelerometer::setPlatformDelegateSetter(nullptr);
    AccelerometerDispatcher::destroy();
  }
  AccelerometerDispatcher* dispatcher() { return AccelerometerDispatcher::sharedAccelerometerDispather(); }
  cocos2d::CCAccelerometer* accelerometer() { return cocos2d::CCDirector::sharedDirector()->getAccelerometer(); }
};

struct SOrientationCase {
  EInterfaceOrientation orientation;
  double x, y;
};

TEST_F(AccelerometerTest, SamplesTurnIntoTheInterfaceAxes) {
  // The raw sample is x 0.5, y 0.2 for every case. Portrait leaves it as it is, while landscape
  // right gives x = -0.2 (minus raw y) and y = 0.5 (raw x). z and the timestamp pass through
  // unturned.
  const SOrientationCase cases[] = {
      {EInterfaceOrientation::kLandscapeRight, -0.2, 0.5},
      {EInterfaceOrientation::kLandscapeLeft, 0.2, -0.5},
      {EInterfaceOrientation::kPortraitUpsideDown, -0.2, -0.5},
      {EInterfaceOrientation::kPortrait, 0.5, 0.2},
  };
  SampleLog log;
  ASSERT_NE(accelerometer(), nullptr);
  accelerometer()->setDelegate(&log);
  for (const SOrientationCase& c : cases) {
    dispatcher()->setOrientation(c.orientation);
    dispatcher()->accelerometerDidAccelerate(0.5, 0.2, -0.8, 3.25);
    ASSERT_FALSE(log.samples.empty());
    EXPECT_DOUBLE_EQ(log.samples.back().x, c.x);
    EXPECT_DOUBLE_EQ(log.samples.back().y, c.y);
    EXPECT_DOUBLE_EQ(log.samples.back().z, -0.8);
    EXPECT_DOUBLE_EQ(log.samples.back().timestamp, 3.25);
  }
  // The log is a local and the accelerometer outlives it, so the delegate must be cleared before
  // the test returns.
  accelerometer()->setDelegate(nullptr);
}

TEST_F(AccelerometerTest, OnlyTheLastDelegateReceivesAndNullStops) {
  SampleLog first, second;
  accelerometer()->setDelegate(&first);
  accelerometer()->setDelegate(&second);
  dispatcher()->accelerometerDidAccelerate(0.1, 0.2, 0.3, 1.0);
  EXPECT_TRUE(first.samples.empty());
  EXPECT_EQ(second.samples.size(), 1u);

  accelerometer()->setDelegate(nullptr);
  dispatcher()->accelerometerDidAccelerate(0.1, 0.2, 0.3, 2.0);
  EXPECT_EQ(second.samples.size(), 1u);

  accelerometer()->setDelegate(&second);
  dispatcher()->accelerometerDidAccelerate(0.1, 0.2, 0.3, 3.0);
  EXPECT_EQ(second.samples.size(), 2u);
  accelerometer()->setDelegate(nullptr);
}

TEST(DirectorAccelerometerTest, TheDirectorOwnsOneAccelerometer) {
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  cocos2d::CCAccelerometer* replacement = new cocos2d::CCAccelerometer();
  director->setAccelerometer(replacement);  // the old one is deleted
  EXPECT_EQ(director->getAccelerometer(), replacement);
  // Setting the current accelerometer again must not delete it, or the director would hold a
  // dangling pointer. The test doesn't delete it either, because the director owns it now.
  director->setAccelerometer(replacement);  // the same one stays
  EXPECT_EQ(director->getAccelerometer(), replacement);
}

}  // namespace
