/*
 * Builds and holds an animation's frame list together with the sum of its delay units, from which
 * the length of a loop follows. The create methods initialise a new object and autorelease it; the
 * addSpriteFrame methods then extend it by one unit at a time. The sum is a running total kept
 * beside the list, so a change made directly to the array from getFrames leaves it as it was.
 */
#include "cocos2d/actions/CCAnimation.h"

#include "cocos2d/actions/CCAnimationFrame.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCZone.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/sprites/CCSpriteFrame.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"

namespace cocos2d {

CCAnimation::~CCAnimation() { CC_SAFE_RELEASE(m_pFrames); }

CCAnimation* CCAnimation::create() {
  CCAnimation* animation = new CCAnimation();
  // The null list yields an empty frame array with a total of 0 units.
  animation->initWithSpriteFrames(nullptr, 0.0f);
  animation->autorelease();
  return animation;
}

CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* spriteFrames, float delay) {
  CCAnimation* animation = new CCAnimation();
  animation->initWithSpriteFrames(spriteFrames, delay);
  animation->autorelease();
  return animation;
}

CCAnimation* CCAnimation::createWithAnimationFrames(CCArray* animationFrames, float delayPerUnit, unsigned int loops) {
  CCAnimation* animation = new CCAnimation();
  if (!animation->initWithAnimationFrames(animationFrames, delayPerUnit, loops)) {
    // Nothing else refers to the object yet, so it is deleted instead of released later.
    delete animation;
    return nullptr;
  }
  animation->autorelease();
  return animation;
}

bool CCAnimation::initWithSpriteFrames(CCArray* spriteFrames, float delay) {
  m_uLoops = 1;
  m_fDelayPerUnit = delay;
  CCArray* frames = CCArray::create();
  setFrames(frames);
  CCObject* object = nullptr;
  CCARRAY_FOREACH(spriteFrames, object) {
    CCAnimationFrame* frame = new CCAnimationFrame();
    frame->setSpriteFrame(static_cast<CCSpriteFrame*>(object));
    frame->setDelayUnits(1.0f);
    m_pFrames->addObject(frame);
    // The array holds its own reference, so the one from new is given up.
    frame->release();
    // Three frames with a delay of 0.1 make 3 units, and so a loop of 0.3 seconds.
    m_fTotalDelayUnits += 1.0f;
  }
  return true;
}

bool CCAnimation::initWithAnimationFrames(CCArray* animationFrames, float delayPerUnit, unsigned int loops) {
  if (animationFrames == nullptr) return false;
  m_fDelayPerUnit = delayPerUnit;
  m_uLoops = loops;
  setFrames(CCArray::createWithArray(animationFrames));
  CCObject* object = nullptr;
  CCARRAY_FOREACH(m_pFrames, object) { m_fTotalDelayUnits += static_cast<CCAnimationFrame*>(object)->getDelayUnits(); }
  return true;
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* spriteFrame) {
  // An object that was never initialised has no array yet, so the first addition creates it.
  if (m_pFrames == nullptr) setFrames(CCArray::create());
  CCAnimationFrame* frame = new CCAnimationFrame();
  frame->setSpriteFrame(spriteFrame);
  frame->setDelayUnits(1.0f);
  m_pFrames->addObject(frame);
  frame->release();
  m_fTotalDelayUnits += 1.0f;
}

void CCAnimation::addSpriteFrameWithFileName(const char* fileName) {
  // A null name does not reach the texture cache and ends in the same logged return as a failed
  // load.
  CCTexture2D* texture = fileName != nullptr ? CCTextureCache::sharedTextureCache()->addImage(fileName) : nullptr;
  if (texture == nullptr) {
    CCLOG("CCAnimation: cannot load \"%s\"", fileName != nullptr ? fileName : "");
    return;
  }
  CCSize size = texture->getContentSize();
  addSpriteFrame(CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, size.width, size.height)));
}

void CCAnimation::setFrames(CCArray* frames) {
  if (frames == m_pFrames) return;
  // Retained before the old array is released, in case that release would drop the last reference
  // to the new one.
  CC_SAFE_RETAIN(frames);
  CC_SAFE_RELEASE(m_pFrames);
  m_pFrames = frames;
}

CCObject* CCAnimation::copyWithZone(CCZone* zone) {
  CCAnimation* copy = zone != nullptr && zone->m_pCopyObject != nullptr ? static_cast<CCAnimation*>(zone->m_pCopyObject)
                                                                        : new CCAnimation();
  // initWithAnimationFrames refuses null, so a missing list is copied as an empty one.
  CCArray* frames = m_pFrames != nullptr ? m_pFrames : CCArray::create();
  // Sums the delay units again from the frames instead of copying the total.
  copy->initWithAnimationFrames(frames, m_fDelayPerUnit, m_uLoops);
  copy->setRestoreOriginalFrame(m_bRestoreOriginalFrame);
  return copy;
}

}  // namespace cocos2d
