/*
 * Plays one held action several times inside a single interval by cutting normalised time into
 * shares of the inner action's length. Starting the repeat resets the count of finished
 * repetitions, sets the end of the first share and starts the inner action. From then on update
 * moves the inner action through its share, restarting it as shares end, until the count reaches
 * the limit that isDone tests.
 */
#include "cocos2d/actions/CCRepeat.h"

#include <cmath>

#include "cocos2d/actions/CCActionInstant.h"
#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

CCRepeat::~CCRepeat() { CC_SAFE_RELEASE(m_pInnerAction); }

CCRepeat* CCRepeat::create(CCFiniteTimeAction* action, unsigned int times) {
  if (action == nullptr) return nullptr;
  CCRepeat* repeat = new CCRepeat();
  repeat->initWithAction(action, times);
  repeat->autorelease();
  return repeat;
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* action, unsigned int times) {
  initWithDuration(action->getDuration() * static_cast<float>(times));
  m_uTimes = times;
  // Retaining before the release keeps the action alive when it is the one already held.
  action->retain();
  CC_SAFE_RELEASE(m_pInnerAction);
  m_pInnerAction = action;
  m_bActionInstant = dynamic_cast<CCActionInstant*>(action) != nullptr;
  if (m_bActionInstant && m_uTimes > 0) {
    // A count of 0 stays 0: one less would wrap and spin update for ages.
    m_uTimes -= 1;
  }
  m_uTotal = 0;
  return true;
}

CCObject* CCRepeat::copyWithZone(CCZone* zone) {
  CCRepeat* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCRepeat*>(zone->m_pCopyObject);
  } else {
    copy = new CCRepeat();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithAction(static_cast<CCFiniteTimeAction*>(m_pInnerAction->copy()->autorelease()), m_uTimes);
  return copy;
}

void CCRepeat::startWithTarget(CCNode* target) {
  m_uTotal = 0;
  m_fNextDt = m_pInnerAction->getDuration() / m_fDuration;
  CCActionInterval::startWithTarget(target);
  m_pInnerAction->startWithTarget(target);
}

void CCRepeat::stop() {
  m_pInnerAction->stop();
  CCActionInterval::stop();
}

void CCRepeat::update(float t) {
  const float share = m_pInnerAction->getDuration() / m_fDuration;
  if (t >= m_fNextDt) {
    // A 1 s action run 4 times has shares of 0.25. A jump from t = 0.2 to 0.6 passes 0.25 and 0.5,
    // so the inner action is finished and restarted twice and no repetition misses its end value.
    while (t > m_fNextDt && m_uTotal < m_uTimes) {
      m_pInnerAction->update(1.0f);
      m_uTotal++;
      m_pInnerAction->stop();
      m_pInnerAction->startWithTarget(m_pTarget);
      m_fNextDt += share;
    }
    // The loop's test is strict, so at t = 1 a share that ends at exactly 1 is not counted there.
    // It is counted here, or isDone would stay false.
    if (t >= 1.0f && m_uTotal < m_uTimes) m_uTotal++;
    if (m_bActionInstant) return;
    if (m_uTotal == m_uTimes) {
      m_pInnerAction->update(1.0f);
      m_pInnerAction->stop();
    } else {
      // Time since this repetition began, in the repeat's own scale.
      m_pInnerAction->update(t - (m_fNextDt - share));
    }
  } else {
    // With 4 repetitions, t = 0.6 gives 2.4, so the inner action is at 0.4 of its current pass.
    m_pInnerAction->update(fmodf(t * static_cast<float>(m_uTimes), 1.0f));
  }
}

CCFiniteTimeAction* CCRepeat::reverse() {
  CCFiniteTimeAction* inner = m_pInnerAction->reverse();
  return inner != nullptr ? CCRepeat::create(inner, m_uTimes) : nullptr;
}

}  // namespace cocos2d
