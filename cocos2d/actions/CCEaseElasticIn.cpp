/*
 * Feeds the inner action a growing sine wave in place of plain time, and reverses into the
 * matching out ease.
 */
#include "cocos2d/actions/CCEaseElasticIn.h"

#include <cmath>

#include "cocos2d/actions/CCEaseElasticOut.h"

namespace cocos2d {

CCEaseElasticIn* CCEaseElasticIn::create(CCActionInterval* action, float period) {
  if (action == nullptr) return nullptr;
  CCEaseElasticIn* ease = new CCEaseElasticIn();
  ease->initWithAction(action, period);
  ease->autorelease();
  return ease;
}

CCObject* CCEaseElasticIn::copyWithZone(CCZone* zone) {
  CCEaseElasticIn* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCEaseElasticIn*>(zone->m_pCopyObject);
  } else {
    copy = new CCEaseElasticIn();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithAction(static_cast<CCActionInterval*>(m_pInner->copy()->autorelease()), m_fPeriod);
  return copy;
}

void CCEaseElasticIn::update(float t) {
  // The ends are exact so the inner action starts and lands where it should.
  if (t == 0.0f || t == 1.0f) {
    m_pInner->update(t);
    return;
  }
  const float s = m_fPeriod / 4.0f;
  const float u = t - 1.0f;
  // With period 0.3 and t = 0.9, u is -0.1, the power is 0.5 and the sine 0.5, which gives -0.25.
  m_pInner->update(-exp2f(10.0f * u) * sinf((u - s) * kCCEasePi * 2.0f / m_fPeriod));
}

// The out curve at t equals 1 minus this curve at 1 - t, so the reverse retraces it.
CCFiniteTimeAction* CCEaseElasticIn::reverse() { return CCEaseElasticOut::create(reversedInner(), m_fPeriod); }

}  // namespace cocos2d
