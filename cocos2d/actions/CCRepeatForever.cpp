/*
 * Loops one held interval action by driving its step directly, so the loop's own duration plays no
 * part in the timing. When the inner action finishes, it is started again on the same target and
 * handed the time left over. At most one restart happens per step, and a longer overshoot is
 * worked off over the following steps.
 */
#include "cocos2d/actions/CCRepeatForever.h"

#include "cocos2d/core/ccMacros.h"

namespace cocos2d {

CCRepeatForever::~CCRepeatForever() { CC_SAFE_RELEASE(m_pInnerAction); }

CCRepeatForever* CCRepeatForever::create(CCActionInterval* action) {
  if (action == nullptr) return nullptr;
  CCRepeatForever* repeat = new CCRepeatForever();
  repeat->initWithAction(action);
  repeat->autorelease();
  return repeat;
}

bool CCRepeatForever::initWithAction(CCActionInterval* action) {
  // Its own duration stays 0: it has no end.
  action->retain();
  CC_SAFE_RELEASE(m_pInnerAction);
  m_pInnerAction = action;
  return true;
}

CCObject* CCRepeatForever::copyWithZone(CCZone* zone) {
  CCRepeatForever* copy = nullptr;
  CCZone fresh;
  // An object already in the zone is a copy made by a subclass, to be filled in here; otherwise a
  // new one is made and passed up so the base class works on the same object.
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCRepeatForever*>(zone->m_pCopyObject);
  } else {
    copy = new CCRepeatForever();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithAction(static_cast<CCActionInterval*>(m_pInnerAction->copy()->autorelease()));
  return copy;
}

void CCRepeatForever::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_pInnerAction->startWithTarget(target);
}

void CCRepeatForever::step(float dt) {
  m_pInnerAction->step(dt);
  if (m_pInnerAction->isDone()) {
    // Taken before the restart, which begins a new elapsed time. A 1 s action found at 1.1 s
    // starts its next pass 0.1 s in.
    float overshoot = m_pInnerAction->getElapsed() - m_pInnerAction->getDuration();
    m_pInnerAction->startWithTarget(m_pTarget);
    // The first step after a start only clears the first tick.
    m_pInnerAction->step(0.0f);
    m_pInnerAction->step(overshoot);
  }
}

CCFiniteTimeAction* CCRepeatForever::reverse() {
  // The cast of a null reverse is null too, so one test covers a missing reverse and one that is
  // not an interval.
  CCActionInterval* inner = dynamic_cast<CCActionInterval*>(m_pInnerAction->reverse());
  return inner != nullptr ? CCRepeatForever::create(inner) : nullptr;
}

}  // namespace cocos2d
