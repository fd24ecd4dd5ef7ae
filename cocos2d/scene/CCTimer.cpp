#include "cocos2d/scene/CCTimer.h"

#include "cocos2d/scene/CCScheduler.h"

namespace cocos2d {

CCTimer* CCTimer::timerWithTarget(CCObject* target, SEL_SCHEDULE selector, float seconds) {
  CCTimer* timer = new CCTimer();
  timer->initWithTarget(target, selector, seconds);
  timer->autorelease();
  return timer;
}

bool CCTimer::initWithTarget(CCObject* target, SEL_SCHEDULE selector, float seconds, unsigned int repeat,
                             float delay, CCScheduler* scheduler) {
  m_pTarget = target;
  m_pfnSelector = selector;
  m_fInterval = seconds;
  m_fElapsed = -1.0f;
  m_uRepeat = repeat;
  m_fDelay = delay;
  m_bUseDelay = delay > 0.0f;
  m_bRunForever = repeat == kCCRepeatForever;
  m_uTimesExecuted = 0;
  m_pScheduler = scheduler;
  return true;
}

void CCTimer::update(float dt) {
  if (m_fElapsed == -1.0f) {
    // The frame that starts a timer never fires it.
    m_fElapsed = 0.0f;
    m_uTimesExecuted = 0;
    return;
  }
  m_fElapsed += dt;

  if (m_bRunForever && !m_bUseDelay) {
    if (m_fElapsed >= m_fInterval) {
      if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(m_fElapsed);
      m_fElapsed = 0.0f;
    }
    return;
  }

  if (m_bUseDelay) {
    if (m_fElapsed >= m_fDelay) {
      if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(m_fElapsed);
      // What passed beyond the delay counts towards the next interval.
      m_fElapsed -= m_fDelay;
      m_uTimesExecuted += 1;
      m_bUseDelay = false;
    }
  } else if (m_fElapsed >= m_fInterval) {
    if (m_pTarget && m_pfnSelector) (m_pTarget->*m_pfnSelector)(m_fElapsed);
    m_fElapsed = 0.0f;
    m_uTimesExecuted += 1;
  }

  // Still attached means still registered: selectors are unique per target,
  // so the owner's lookup by selector finds this very timer.
  if (m_uTimesExecuted > m_uRepeat && m_pScheduler) {
    m_pScheduler->unscheduleSelector(m_pfnSelector, m_pTarget);
  }
}

}  // namespace cocos2d
