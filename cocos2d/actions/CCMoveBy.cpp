#include "cocos2d/actions/CCMoveBy.h"

namespace cocos2d {

CCMoveBy* CCMoveBy::create(float duration, const CCPoint& offset) {
  CCMoveBy* action = new CCMoveBy();
  action->initWithDuration(duration, offset);
  action->autorelease();
  return action;
}

bool CCMoveBy::initWithDuration(float duration, const CCPoint& offset) {
  CCActionInterval::initWithDuration(duration);
  m_delta = offset;
  return true;
}

CCObject* CCMoveBy::copyWithZone(CCZone* zone) {
  CCMoveBy* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCMoveBy*>(zone->m_pCopyObject);
  } else {
    copy = new CCMoveBy();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  // Past the move-to's copy, which would store an end position instead.
  CCActionInterval::copyWithZone(zone);
  copy->initWithDuration(m_fDuration, m_delta);
  return copy;
}

void CCMoveBy::startWithTarget(CCNode* target) {
  // The move-to start recomputes the delta from the end position; keep ours.
  CCPoint offset(m_delta);
  CCMoveTo::startWithTarget(target);
  m_delta = offset;
}

CCFiniteTimeAction* CCMoveBy::reverse() { return CCMoveBy::create(m_fDuration, CCPoint(-m_delta.x, -m_delta.y)); }

}  // namespace cocos2d
