/*
 * Tests how animations turn delay units into time and how the animate action changes a sprite's
 * frame as it is stepped. The fixture cuts one texture into four small frames plus a wider
 * original, and sprites start on the original. Tests build an animation from those frames, run it
 * by hand with explicit time steps, and ask Shown which frame is visible. No drawing is needed, as
 * the checks read the sprite's state.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <utility>
#include <vector>

#include "cocos2d/actions/CCAnimate.h"
#include "cocos2d/actions/CCAnimation.h"
#include "cocos2d/actions/CCAnimationCache.h"
#include "cocos2d/actions/CCAnimationFrame.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/sprites/CCSpriteFrame.h"
#include "tests/cocos2d_gl/SpriteTestSupport.h"

using namespace cocos2d;

namespace {

class AnimationTest : public sprite_test::SpriteGLTest {
 protected:
  void SetUp() override {
    SpriteGLTest::SetUp();
    m_texture = Blank(64, 16);
    for (int i = 0; i < 4; ++i) {
      // Frame i starts at x = 16 * i, so frame 2 covers x 32 to 48. The vector keeps plain
      // pointers and retains nothing.
      m_frames.push_back(CCSpriteFrame::createWithTexture(m_texture, CCRect(16.0f * static_cast<float>(i), 0, 16, 16)));
    }
    // Shares its corner with frame 0 but is 64 wide instead of 16, which lets Shown tell the two
    // apart.
    m_original = CCSpriteFrame::createWithTexture(m_texture, CCRect(0, 0, 64, 16));
  }

  // The count must not exceed 4, because m_frames is indexed without a check.
  CCArray* SpriteFrames(int count) {
    CCArray* array = CCArray::create();
    for (int i = 0; i < count; ++i) array->addObject(m_frames[static_cast<size_t>(i)]);
    return array;
  }

  // Animation frames of the first frames with the given delay units.
  CCAnimation* WithUnits(const std::vector<float>& units, float delay, unsigned int loops) {
    CCArray* array = CCArray::create();
    for (size_t i = 0; i < units.size(); ++i) {
      CCAnimationFrame* frame = new CCAnimationFrame();
      frame->setSpriteFrame(m_frames[i]);
      frame->setDelayUnits(units[i]);
      array->addObject(frame);
      // The array retains the frame when it is added, so this drops the reference from new and
      // leaves the array as the owner.
      frame->release();
    }
    return CCAnimation::createWithAnimationFrames(array, delay, loops);
  }

  // The index of the test frame the sprite shows; -1 for the original, -2
  // for anything else.
  int Shown(CCSprite* sprite) const {
    // The match has to go by what a frame describes, not by its address: animations made by
    // WithUnits hold copies of these frames, and the copies must still be recognised.
    for (size_t i = 0; i < m_frames.size(); ++i) {
      if (sprite->isFrameDisplayed(m_frames[i])) return static_cast<int>(i);
    }
    return sprite->isFrameDisplayed(m_original) ? -1 : -2;
  }

  CCSprite* NewSprite() { return CCSprite::createWithSpriteFrame(m_original); }

  CCTexture2D* m_texture = nullptr;
  std::vector<CCSpriteFrame*> m_frames;
  CCSpriteFrame* m_original = nullptr;
};

TEST_F(AnimationTest, TimingComesFromTheDelayUnits) {
  CCAnimation* even = CCAnimation::createWithSpriteFrames(SpriteFrames(4), 0.1f);
  EXPECT_FLOAT_EQ(even->getTotalDelayUnits(), 4.0f);
  EXPECT_FLOAT_EQ(even->getDuration(), 0.4f);
  EXPECT_EQ(even->getLoops(), 1u);
  EXPECT_FALSE(even->getRestoreOriginalFrame());
  ASSERT_EQ(even->getFrames()->count(), 4u);
  // Made from sprite frames, the animation refers to the very objects given; made from animation
  // frames, it holds copies, as the next test shows.
  EXPECT_EQ(static_cast<CCAnimationFrame*>(even->getFrames()->objectAtIndex(2))->getSpriteFrame(), m_frames[2]);

  CCAnimation* uneven = WithUnits({1, 2, 1}, 0.05f, 3);
  EXPECT_FLOAT_EQ(uneven->getTotalDelayUnits(), 4.0f);
  // An animation's duration covers a single loop: 4 units of 0.05 s are 0.2 s, although it loops
  // three times.
  EXPECT_FLOAT_EQ(uneven->getDuration(), 0.2f);
  EXPECT_EQ(uneven->getLoops(), 3u);

  ASSERT_NE(SolidPicture("a.png", 2, 2, SPixel{255, 0, 0, 255}), nullptr);
  CCAnimation* built = CCAnimation::create();
  for (int i = 0; i < 3; ++i) built->addSpriteFrameWithFileName("a.png");
  // A picture that cannot be loaded adds no frame, so the count stays at 3.
  built->addSpriteFrameWithFileName("missing.png");
  EXPECT_EQ(built->getFrames()->count(), 3u);
  // The delay per unit is still 0 here. The duration is worked out from the current delay, so
  // setting 0.5 afterwards gives 3 * 0.5 = 1.5 s.
  EXPECT_FLOAT_EQ(built->getDuration(), 0.0f);
  built->setDelayPerUnit(0.5f);
  EXPECT_FLOAT_EQ(built->getDuration(), 1.5f);
}

TEST_F(AnimationTest, AnimationsHoldCopiesOfTheirFrames) {
  CCArray* given = CCArray::create();
  CCAnimationFrame* frame = new CCAnimationFrame();
  frame->setSpriteFrame(m_frames[0]);
  frame->setDelayUnits(2.0f);
  given->addObject(frame);
  frame->release();
  CCAnimation* animation = CCAnimation::createWithAnimationFrames(given, 0.1f, 2);
  animation->setRestoreOriginalFrame(true);

  // The copy goes two levels deep: both the animation frame and the sprite frame inside it are new
  // objects, while the rectangle is equal.
  auto* held = static_cast<CCAnimationFrame*>(animation->getFrames()->objectAtIndex(0));
  EXPECT_NE(held, frame);
  EXPECT_NE(held->getSpriteFrame(), m_frames[0]);
  EXPECT_TRUE(held->getSpriteFrame()->getRect().equals(m_frames[0]->getRect()));

  // copy() returns an object the caller owns, hence the autorelease.
  CCAnimation* copy = static_cast<CCAnimation*>(animation->copy()->autorelease());
  auto* copied = static_cast<CCAnimationFrame*>(copy->getFrames()->objectAtIndex(0));
  EXPECT_NE(copied, held);
  EXPECT_NE(copied->getSpriteFrame(), held->getSpriteFrame());
  EXPECT_FLOAT_EQ(copied->getDelayUnits(), 2.0f);
  EXPECT_FLOAT_EQ(copy->getDuration(), animation->getDuration());
  EXPECT_EQ(copy->getLoops(), 2u);
  EXPECT_TRUE(copy->getRestoreOriginalFrame());
}

TEST_F(AnimationTest, TheCacheFindsOnlyWhatWasAdded) {
  EXPECT_EQ(CCAnimationCache::sharedAnimationCache()->animationByName("walk"), nullptr);
  CCSprite* sprite = NewSprite();
  sprite->setDisplayFrameWithAnimationName("walk", 0);  // unknown: nothing changes
  EXPECT_EQ(Shown(sprite), -1);

  CCAnimationCache::sharedAnimationCache()->addAnimation(CCAnimation::createWithSpriteFrames(SpriteFrames(3), 0.1f),
                                                         "walk");
  sprite->setDisplayFrameWithAnimationName("walk", 2);
  EXPECT_EQ(Shown(sprite), 2);
  sprite->setDisplayFrameWithAnimationName("walk", 3);  // out of range: nothing changes
  EXPECT_EQ(Shown(sprite), 2);

  // Purging drops the cache along with its entries, and the next call for the shared cache starts
  // with an empty one.
  CCAnimationCache::purgeSharedAnimationCache();
  EXPECT_EQ(CCAnimationCache::sharedAnimationCache()->animationByName("walk"), nullptr);
}

TEST_F(AnimationTest, SplitTimesAreTheFractionsOfALoopBeforeEachFrame) {
  // For units 1, 2, 1 the sum is 4, so the frames begin at 0/4, 1/4 and 3/4 of a loop. Looping
  // twice doubles the action's duration but leaves the splits alone. A zero duration becomes
  // FLT_EPSILON, which avoids dividing by zero, and units that add up to 0 must give splits of 0.
  const struct {
    const char* name;
    std::vector<float> units;
    float delay;
    unsigned int loops;
    std::vector<float> splits;
    float duration;
  } kCases[] = {
      {"uneven", {1, 2, 1}, 0.1f, 1, {0.0f, 0.25f, 0.75f}, 0.4f},
      {"two loops", {1, 2, 1}, 0.1f, 2, {0.0f, 0.25f, 0.75f}, 0.8f},
      {"no delay", {1, 1, 1, 1}, 0.0f, 1, {0.0f, 0.25f, 0.5f, 0.75f}, FLT_EPSILON},
      {"no units", {0, 0}, 0.1f, 1, {0.0f, 0.0f}, FLT_EPSILON},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CCAnimate* animate = CCAnimate::create(WithUnits(c.units, c.delay, c.loops));
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), c.duration);
    ASSERT_EQ(animate->getSplitTimes().size(), c.splits.size());
    for (size_t i = 0; i < c.splits.size(); ++i) EXPECT_FLOAT_EQ(animate->getSplitTimes()[i], c.splits[i]) << i;
  }
}

TEST_F(AnimationTest, FramesAppearAtTheirSplitTimesOneAtATime) {
  // Three frames of 1, 2 and 1 units of 0.1 s, two loops: a loop is 0.4 s,
  // frames begin at 0, 0.1 and 0.3 s into it.
  const struct {
    const char* name;
    std::vector<std::pair<float, int>> steps;  // seconds since the last step, frame shown after it
  } kCases[] = {
      {"in time", {{0.0f, 0}, {0.09f, 0}, {0.02f, 1}, {0.18f, 1}, {0.02f, 2}, {0.10f, 0}, {0.11f, 1}}},
      // A long step shows only the next frame; the following steps catch up.
      {"long step", {{0.0f, 0}, {0.35f, 1}, {0.001f, 2}, {0.001f, 2}}},
  };
  // In the first case the running time is 0, 0.09, 0.11, 0.29, 0.31, 0.41 and 0.52 s; the last two
  // lie 0.01 and 0.12 s into the second loop. The steps land about 0.01 s or more from each
  // boundary, so float rounding cannot change the frame.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CCSprite* sprite = NewSprite();
    CCAnimate* animate = CCAnimate::create(WithUnits({1, 2, 1}, 0.1f, 2));
    animate->startWithTarget(sprite);
    float elapsed = 0.0f;
    for (const auto& [dt, frame] : c.steps) {
      elapsed += dt;
      animate->step(dt);
      EXPECT_EQ(Shown(sprite), frame) << "at " << elapsed << " s";
    }
  }
}

TEST_F(AnimationTest, StoppingEarlyRestoresTheOriginalFrameWhenAsked) {
  for (bool restore : {true, false}) {
    SCOPED_TRACE(restore);
    CCSprite* sprite = NewSprite();
    CCAnimation* animation = CCAnimation::createWithSpriteFrames(SpriteFrames(3), 0.1f);
    animation->setRestoreOriginalFrame(restore);
    CCAnimate* animate = CCAnimate::create(animation);
    animate->startWithTarget(sprite);
    animate->step(0.0f);
    // With 0.1 s a frame, 0.15 s falls in the second one, so the sprite has left its original
    // frame before the stop.
    animate->step(0.15f);
    ASSERT_EQ(Shown(sprite), 1);
    animate->stop();
    EXPECT_EQ(Shown(sprite), restore ? -1 : 1);
  }
}

TEST_F(AnimationTest, TheReversePlaysTheFramesBackwards) {
  // Units 1, 2, 1 read the same in both directions, so the reversed action keeps the splits 0.25
  // and 0.75.
  CCAnimation* animation = WithUnits({1, 2, 1}, 0.1f, 1);
  animation->setRestoreOriginalFrame(true);
  CCAnimate* reverse = static_cast<CCAnimate*>(CCAnimate::create(animation)->reverse());
  ASSERT_NE(reverse, nullptr);
  CCAnimation* backwards = reverse->getAnimation();
  EXPECT_TRUE(backwards->getRestoreOriginalFrame());
  EXPECT_FLOAT_EQ(reverse->getDuration(), 0.4f);
  ASSERT_EQ(reverse->getSplitTimes().size(), 3u);
  EXPECT_FLOAT_EQ(reverse->getSplitTimes()[1], 0.25f);
  EXPECT_FLOAT_EQ(reverse->getSplitTimes()[2], 0.75f);

  CCSprite* sprite = NewSprite();
  reverse->startWithTarget(sprite);
  reverse->step(0.0f);
  EXPECT_EQ(Shown(sprite), 2);
  // 0.35 s is past both 0.1 and 0.3 s, yet one step moves on by one frame only; the short step
  // after it reaches frame 0.
  reverse->step(0.35f);
  EXPECT_EQ(Shown(sprite), 1);
  reverse->step(0.01f);
  EXPECT_EQ(Shown(sprite), 0);
}

}  // namespace
