/*
 * Feeds the inner action a sine wave that dies away around 1 in place of plain time, and reverses
 * into the matching in ease.
 */
#include "cocos2d/actions/CCEaseElasticOut.h"

#include <cmath>

#include "cocos2d/actions/CCEaseElasticIn.h"

namespace cocos2d {

CCEaseElasticOut* CCEaseElasticOut::create(CCActionInterval* action, float period) {
  if (action == nullptr) return nullptr;
  CCEaseElasticOut* ease = new CCEaseElasticOut();
  ease->initWithAction(action, period);
  ease->autorelease();
  return ease;
}

CCObject* CCEaseElasticOut::copyWithZone(CCZone* zone) {
  CCEaseElasticOut* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCEaseElasticOut*>(zone->m_pCopyObject);
  } else {
    copy = new CCEaseElasticOut();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  // The copy gets its own inner action; autorelease gives up the reference that copy() returned.
  copy->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fPeriod);
  return copy;
}

void CCEaseElasticOut::update(float t) {
  // The ends are exact so the inner action starts and lands where it should.
  if (t == 0.0f || t == 1.0f) {
    m_pInner->update(t);
    return;
  }
  const float s = m_fPeriod / 4.0f;
  // With period 0.3 and t = 0.1, the power and the sine are both 0.5, so the inner action receives
  // 1.25, a quarter past its end.
  m_pInner->update(exp2f(-10.0f * t) * sinf((t - s) * kCCEasePi * 2.0f / m_fPeriod) + 1.0f);
}

CCFiniteTimeAction* CCEaseElasticOut::reverse() { return CCEaseElasticIn::create(reversedInner(), m_fPeriod); }

}  // namespace cocos2d
