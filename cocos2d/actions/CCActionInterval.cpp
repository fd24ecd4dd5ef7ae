/*
 * Turns frame times into progress from 0 to 1 and hands it to update, which timed actions
 * override. A start resets the clock, step advances it and isDone compares it with the duration.
 * An action that is to run again therefore has to go through startWithTarget first.
 */
#include "cocos2d/actions/CCActionInterval.h"

#include <algorithm>

#include "cocos2d/core/CCAutoreleasePool.h"

namespace cocos2d {

CCActionInterval* CCActionInterval::create(float duration) {
  CCActionInterval* action = new CCActionInterval();
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}

bool CCActionInterval::initWithDuration(float duration) {
  m_fDuration = (duration == 0.0f) ? FLT_EPSILON : duration;
  m_elapsed = 0.0f;
  m_bFirstTick = true;
  return true;
}

CCObject* CCActionInterval::copyWithZone(CCZone* zone) {
  CCActionInterval* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCActionInterval*>(zone->m_pCopyObject);
  } else {
    copy = new CCActionInterval();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCFiniteTimeAction::copyWithZone(zone);
  // The copy begins at time 0, however far this action has run.
  copy->initWithDuration(m_fDuration);
  return copy;
}

void CCActionInterval::startWithTarget(CCNode* target) {
  CCFiniteTimeAction::startWithTarget(target);
  m_elapsed = 0.0f;
  m_bFirstTick = true;
}

void CCActionInterval::step(float dt) {
  if (m_bFirstTick) {
    m_bFirstTick = false;
    m_elapsed = 0.0f;
  } else {
    m_elapsed += dt;
  }
  // With a duration of 2 and steps of 0.5, t is 0, then 0.25, then 0.5. The lower bound keeps the
  // divisor positive for a negative duration too.
  float t = m_elapsed / std::max(m_fDuration, FLT_EPSILON);
  // Written so that a NaN lands on 1 with the values past the end.
  if (!(t < 1.0f)) {
    t = 1.0f;
  } else if (t <= 0.0f) {
    t = 0.0f;
  }
  update(t);
}

}  // namespace cocos2d
