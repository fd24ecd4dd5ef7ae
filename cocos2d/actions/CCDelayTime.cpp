/*
 * Creates, copies and reverses an action that just lets its duration pass; the reverse is a new
 * delay of equal length.
 */
#include "cocos2d/actions/CCDelayTime.h"

namespace cocos2d {

CCDelayTime* CCDelayTime::create(float duration) {
  CCDelayTime* action = new CCDelayTime();
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}

CCObject* CCDelayTime::copyWithZone(CCZone* zone) {
  CCDelayTime* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCDelayTime*>(zone->m_pCopyObject);
  } else {
    copy = new CCDelayTime();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  // This class adds no fields, so the copy needs nothing after the base step.
  CCActionInterval::copyWithZone(zone);
  return copy;
}

CCFiniteTimeAction* CCDelayTime::reverse() { return CCDelayTime::create(m_fDuration); }

}  // namespace cocos2d
