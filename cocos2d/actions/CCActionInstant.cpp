/*
 * Runs the whole effect of an action in a single step by calling update with 1, whatever dt is.
 */
#include "cocos2d/actions/CCActionInstant.h"

namespace cocos2d {

CCObject* CCActionInstant::copyWithZone(CCZone* zone) {
  CCActionInstant* copy = nullptr;
  CCZone fresh;
  // A subclass puts its own new object in the zone, and the base levels then only fill it.
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCActionInstant*>(zone->m_pCopyObject);
  } else {
    copy = new CCActionInstant();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCFiniteTimeAction::copyWithZone(zone);
  return copy;
}

void CCActionInstant::step(float dt) {
  (void)dt;
  update(1.0f);
}

CCFiniteTimeAction* CCActionInstant::reverse() {
  return static_cast<CCFiniteTimeAction*>(copy()->autorelease());
}

}  // namespace cocos2d
