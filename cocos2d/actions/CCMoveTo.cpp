/*
 * Moves a node from where it stands at the start towards a stored end position, adding a share of
 * the delta on each update.
 */
#include "cocos2d/actions/CCMoveTo.h"

#include "cocos2d/scene/CCNode.h"

namespace cocos2d {

CCMoveTo* CCMoveTo::create(float duration, const CCPoint& position) {
  CCMoveTo* action = new CCMoveTo();
  action->initWithDuration(duration, position);
  action->autorelease();
  return action;
}

bool CCMoveTo::initWithDuration(float duration, const CCPoint& position) {
  CCActionInterval::initWithDuration(duration);
  m_endPosition = position;
  return true;
}

CCObject* CCMoveTo::copyWithZone(CCZone* zone) {
  CCMoveTo* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCMoveTo*>(zone->m_pCopyObject);
  } else {
    copy = new CCMoveTo();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithDuration(m_fDuration, m_endPosition);
  return copy;
}

void CCMoveTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_startPosition = target->getPosition();
  // Starting at (10, 20) with the end at (110, 70), the delta is (100, 50), and t = 0.5 puts the
  // node at (60, 45).
  m_delta.setPoint(m_endPosition.x - m_startPosition.x, m_endPosition.y - m_startPosition.y);
}

void CCMoveTo::update(float t) {
  if (m_pTarget != nullptr) {
    // Reads the delta and not the end position, because CCMoveBy puts its own offset there.
    m_pTarget->setPosition(CCPoint(m_startPosition.x + m_delta.x * t, m_startPosition.y + m_delta.y * t));
  }
}

}  // namespace cocos2d
