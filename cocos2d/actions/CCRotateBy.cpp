/*
 * Turns a node by a fixed angle, measured from the rotation read when the action starts. Each
 * update sets the start plus a share of the angle instead of adding to the last frame, so uneven
 * frames build up no error. Running it again reads a new start, so repeated runs add up.
 */
#include "cocos2d/actions/CCRotateBy.h"

#include "cocos2d/scene/CCNode.h"

namespace cocos2d {

CCRotateBy* CCRotateBy::create(float duration, float angle) {
  CCRotateBy* action = new CCRotateBy();
  action->initWithDuration(duration, angle);
  action->autorelease();
  return action;
}

bool CCRotateBy::initWithDuration(float duration, float angle) {
  CCActionInterval::initWithDuration(duration);
  m_fAngle = angle;
  return true;
}

CCObject* CCRotateBy::copyWithZone(CCZone* zone) {
  CCRotateBy* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCRotateBy*>(zone->m_pCopyObject);
  } else {
    copy = new CCRotateBy();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithDuration(m_fDuration, m_fAngle);
  return copy;
}

void CCRotateBy::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_fStartAngle = target->getRotation();
}

void CCRotateBy::update(float t) {
  // From 30 by 90, t = 0.5 sets 75.
  if (m_pTarget != nullptr) m_pTarget->setRotation(m_fStartAngle + m_fAngle * t);
}

// The reverse reads its own start when run, so it leads back to the old rotation only from where
// this action ended.
CCFiniteTimeAction* CCRotateBy::reverse() { return CCRotateBy::create(m_fDuration, -m_fAngle); }

}  // namespace cocos2d
