/*
 * Warps time with one power curve up to the middle and its mirror image after it, then passes the
 * result to the inner action.
 */
#include "cocos2d/actions/CCEaseInOut.h"

#include <cmath>

namespace cocos2d {

CCEaseInOut* CCEaseInOut::create(CCActionInterval* action, float rate) {
  if (action == nullptr) return nullptr;
  CCEaseInOut* ease = new CCEaseInOut();
  ease->initWithAction(action, rate);
  ease->autorelease();
  return ease;
}

CCObject* CCEaseInOut::copyWithZone(CCZone* zone) {
  CCEaseInOut* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCEaseInOut*>(zone->m_pCopyObject);
  } else {
    copy = new CCEaseInOut();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fRate);
  return copy;
}

void CCEaseInOut::update(float t) {
  const float u = t * 2.0f;
  // At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the two branches meet at 0.5 in the
  // middle.
  if (u < 1.0f) {
    m_pInner->update(0.5f * powf(u, m_fRate));
  } else {
    m_pInner->update(1.0f - 0.5f * powf(2.0f - u, m_fRate));
  }
}

// The curve is its own mirror image, so the rate stays as it is.
CCFiniteTimeAction* CCEaseInOut::reverse() { return CCEaseInOut::create(reversedInner(), m_fRate); }

}  // namespace cocos2d
