/*
 * Warps time by a power before passing it to the inner action, which does the real work.
 */
#include "cocos2d/actions/CCEaseIn.h"

#include <cmath>

namespace cocos2d {

CCEaseIn* CCEaseIn::create(CCActionInterval* action, float rate) {
  if (action == nullptr) return nullptr;
  CCEaseIn* ease = new CCEaseIn();
  ease->initWithAction(action, rate);
  ease->autorelease();
  return ease;
}

CCObject* CCEaseIn::copyWithZone(CCZone* zone) {
  CCEaseIn* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCEaseIn*>(zone->m_pCopyObject);
  } else {
    copy = new CCEaseIn();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fRate);
  return copy;
}

void CCEaseIn::update(float t) {
  // At rate 2, t = 0.5 becomes 0.25; a rate of 1 leaves time unchanged.
  m_pInner->update(powf(t, m_fRate));
}

// The rate is inverted, so 2 becomes 0.5 and the rate must not be 0.
CCFiniteTimeAction* CCEaseIn::reverse() { return CCEaseIn::create(reversedInner(), 1.0f / m_fRate); }

}  // namespace cocos2d
