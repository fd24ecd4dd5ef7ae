#include "cocos2d/actions/CCBlink.h"

#include <cmath>

#include "cocos2d/scene/CCNode.h"

namespace cocos2d {

CCBlink* CCBlink::create(float duration, unsigned int blinks) {
  CCBlink* action = new CCBlink();
  action->initWithDuration(duration, blinks);
  action->autorelease();
  return action;
}

bool CCBlink::initWithDuration(float duration, unsigned int blinks) {
  CCActionInterval::initWithDuration(duration);
  m_nTimes = blinks;
  return true;
}

CCObject* CCBlink::copyWithZone(CCZone* zone) {
  CCBlink* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCBlink*>(zone->m_pCopyObject);
  } else {
    copy = new CCBlink();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithDuration(m_fDuration, m_nTimes);
  return copy;
}

void CCBlink::update(float t) {
  // The step that ends the action leaves the visibility of the step before.
  // No blinks means nothing to toggle (and no slice to divide by).
  if (m_pTarget == nullptr || m_elapsed >= m_fDuration || m_nTimes == 0) return;
  float slice = 1.0f / static_cast<float>(m_nTimes);
  float m = fmodf(t, slice);
  m_pTarget->setVisible(m > slice / 2.0f);
}

CCFiniteTimeAction* CCBlink::reverse() { return CCBlink::create(m_fDuration, m_nTimes); }

}  // namespace cocos2d
