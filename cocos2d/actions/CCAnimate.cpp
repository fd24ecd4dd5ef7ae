/*
 * Drives a sprite through an animation's frames, using the progress that the inherited step passes
 * to update. initWithAnimation fixes the duration and the table of split times; update turns
 * overall progress into a position within the current loop and shows the next frame that is due.
 * m_nNextFrame and m_uExecutedLoops carry the position from one update to the next, so
 * startWithTarget resets them for a new run.
 */
#include "cocos2d/actions/CCAnimate.h"

#include <cmath>

#include "cocos2d/actions/CCAnimation.h"
#include "cocos2d/actions/CCAnimationFrame.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/sprites/CCSpriteFrame.h"

namespace cocos2d {

CCAnimate::~CCAnimate() {
  CC_SAFE_RELEASE(m_pAnimation);
  CC_SAFE_RELEASE(m_pOrigFrame);
}

CCAnimate* CCAnimate::create(CCAnimation* animation) {
  CCAnimate* action = new CCAnimate();
  if (!action->initWithAnimation(animation)) {
    // Not autoreleased yet, so it can be deleted directly.
    delete action;
    return nullptr;
  }
  action->autorelease();
  return action;
}

bool CCAnimate::initWithAnimation(CCAnimation* animation) {
  CCAssert(animation != nullptr, "an animate action needs an animation");
  if (animation == nullptr) return false;
  const float singleDuration = animation->getDuration();
  if (!CCActionInterval::initWithDuration(singleDuration * static_cast<float>(animation->getLoops()))) return false;

  m_nNextFrame = 0;
  setAnimation(animation);
  CC_SAFE_RELEASE_NULL(m_pOrigFrame);
  m_uExecutedLoops = 0;

  // Frame i begins at (delay units before it) / (total delay units) of a
  // loop. Worked out from the units alone, so an animation without delay or
  // without units gets split times instead of 0 / 0.
  const float totalUnits = animation->getTotalDelayUnits();
  CCArray* frames = animation->getFrames();
  m_splitTimes.clear();
  m_splitTimes.reserve(frames != nullptr ? frames->count() : 0);
  float accumulatedUnits = 0.0f;
  CCObject* object = nullptr;
  CCARRAY_FOREACH(frames, object) {
    // Frames of 1, 1 and 2 units give the split times 0, 0.25 and 0.5.
    m_splitTimes.push_back(totalUnits > 0.0f ? accumulatedUnits / totalUnits : 0.0f);
    accumulatedUnits += static_cast<CCAnimationFrame*>(object)->getDelayUnits();
  }
  return true;
}

// Swaps only the animation; the duration and split times stay as initWithAnimation worked them
// out.
void CCAnimate::setAnimation(CCAnimation* animation) {
  if (animation == m_pAnimation) return;
  CC_SAFE_RETAIN(animation);
  CC_SAFE_RELEASE(m_pAnimation);
  m_pAnimation = animation;
}

CCObject* CCAnimate::copyWithZone(CCZone* zone) {
  CCAnimate* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCAnimate*>(zone->m_pCopyObject);
  } else {
    copy = new CCAnimate();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  // Works out the split times again from a copied animation. The autorelease balances the
  // reference that copy returns, since setAnimation takes its own. The action must already hold an
  // animation.
  copy->initWithAnimation(static_cast<CCAnimation*>(m_pAnimation->copy()->autorelease()));
  return copy;
}

void CCAnimate::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  CC_SAFE_RELEASE_NULL(m_pOrigFrame);
  CCSprite* sprite = dynamic_cast<CCSprite*>(target);
  CCAssert(sprite != nullptr, "an animate action runs on a sprite");
  if (sprite != nullptr && m_pAnimation->getRestoreOriginalFrame()) {
    m_pOrigFrame = sprite->displayFrame();
    // This reference lasts until the next start, the next initWithAnimation or the destructor.
    m_pOrigFrame->retain();
  }
  m_nNextFrame = 0;
  m_uExecutedLoops = 0;
}

void CCAnimate::stop() {
  if (m_pAnimation->getRestoreOriginalFrame() && m_pTarget != nullptr && m_pOrigFrame != nullptr) {
    if (CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget)) sprite->setDisplayFrame(m_pOrigFrame);
  }
  CCActionInterval::stop();
}

void CCAnimate::update(float t) {
  // A t of exactly 1 skips this block: with 2 loops it would become 2, and fmod would turn the end
  // into the start of a loop. For t = 0.6 and 2 loops the product is 1.2, so loop 1 begins, the
  // frame index returns to 0 and t becomes 0.2.
  if (t < 1.0f) {
    t *= static_cast<float>(m_pAnimation->getLoops());
    const unsigned int loopNumber = static_cast<unsigned int>(t);
    if (loopNumber > m_uExecutedLoops) {
      m_nNextFrame = 0;
      ++m_uExecutedLoops;
    }
    t = std::fmod(t, 1.0f);
  }

  CCSprite* sprite = dynamic_cast<CCSprite*>(m_pTarget);
  CCArray* frames = m_pAnimation->getFrames();
  if (sprite == nullptr || frames == nullptr) return;
  // Split times exist only for the frames present when the action was made.
  unsigned int count = frames->count();
  if (count > m_splitTimes.size()) count = static_cast<unsigned int>(m_splitTimes.size());
  // With split times 0, 0.25 and 0.5 and frame 1 next, a jump to 0.6 shows frame 1 now and leaves
  // frame 2 to the next update.
  for (unsigned int i = static_cast<unsigned int>(m_nNextFrame); i < count; ++i) {
    if (m_splitTimes[i] <= t) {
      CCAnimationFrame* frame = static_cast<CCAnimationFrame*>(frames->objectAtIndex(i));
      sprite->setDisplayFrame(frame->getSpriteFrame());
      m_nNextFrame = static_cast<int32_t>(i) + 1;
      break;
    }
  }
}

CCFiniteTimeAction* CCAnimate::reverse() {
  CCArray* frames = m_pAnimation->getFrames();
  CCArray* reversed = CCArray::createWithCapacity(frames != nullptr && frames->count() > 0 ? frames->count() : 1);
  if (frames != nullptr) {
    // The test reads i before the decrement, so the unsigned index runs from count - 1 down to 0,
    // and an empty array gives no pass.
    for (unsigned int i = frames->count(); i-- > 0;) {
      CCObject* frame = frames->objectAtIndex(i);
      if (frame == nullptr) break;
      // Delay units travel with their frame: 1, 1, 2 becomes 2, 1, 1, with split times 0, 0.5 and
      // 0.75.
      reversed->addObject(frame->copy()->autorelease());
    }
  }
  CCAnimation* animation =
      CCAnimation::createWithAnimationFrames(reversed, m_pAnimation->getDelayPerUnit(), m_pAnimation->getLoops());
  animation->setRestoreOriginalFrame(m_pAnimation->getRestoreOriginalFrame());
  return CCAnimate::create(animation);
}

}  // namespace cocos2d
