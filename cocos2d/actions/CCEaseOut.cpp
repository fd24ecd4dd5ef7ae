/*
 * Warps time by the inverse of the rate, so that the inner action runs ahead early and slows
 * towards its end when the rate is above 1.
 */
#include "cocos2d/actions/CCEaseOut.h"

#include <cmath>

namespace cocos2d {

CCEaseOut* CCEaseOut::create(CCActionInterval* action, float rate) {
  if (action == nullptr) return nullptr;
  CCEaseOut* ease = new CCEaseOut();
  ease->initWithAction(action, rate);
  ease->autorelease();
  return ease;
}

CCObject* CCEaseOut::copyWithZone(CCZone* zone) {
  CCEaseOut* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCEaseOut*>(zone->m_pCopyObject);
  } else {
    copy = new CCEaseOut();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fRate);
  return copy;
}

void CCEaseOut::update(float t) {
  // At rate 2, t = 0.25 becomes 0.5.
  m_pInner->update(powf(t, 1.0f / m_fRate));
}

// Rate 2 turns into 0.5, which makes the reverse's exponent 2.
CCFiniteTimeAction* CCEaseOut::reverse() { return CCEaseOut::create(reversedInner(), 1.0f / m_fRate); }

}  // namespace cocos2d
