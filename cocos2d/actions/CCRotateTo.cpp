/*
 * Turns a node to a given angle by fixing a signed difference at the start and adding a share of
 * it on each update. The difference depends on the node's rotation at that moment, so
 * startWithTarget has to run before update. A copy takes over the duration and destination and
 * works out its own difference when started.
 */
#include "cocos2d/actions/CCRotateTo.h"

#include <cmath>

#include "cocos2d/scene/CCNode.h"

namespace cocos2d {

CCRotateTo* CCRotateTo::create(float duration, float angle) {
  CCRotateTo* action = new CCRotateTo();
  action->initWithDuration(duration, angle);
  action->autorelease();
  return action;
}

bool CCRotateTo::initWithDuration(float duration, float angle) {
  CCActionInterval::initWithDuration(duration);
  m_fDstAngle = angle;
  return true;
}

CCObject* CCRotateTo::copyWithZone(CCZone* zone) {
  CCRotateTo* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCRotateTo*>(zone->m_pCopyObject);
  } else {
    copy = new CCRotateTo();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithDuration(m_fDuration, m_fDstAngle);
  return copy;
}

void CCRotateTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // Only the start is reduced; one correction each way, so a destination
  // of 720 from 0 still turns a full circle.
  m_fStartAngle = fmodf(target->getRotation(), 360.0f);
  // From 350 to 10 the difference is -340, which becomes 20, so the node ends at 370, the same
  // direction as 10. A difference of exactly 180 either way is kept, and at most one of the two
  // corrections can apply.
  m_fDiffAngle = m_fDstAngle - m_fStartAngle;
  if (m_fDiffAngle > 180.0f) m_fDiffAngle -= 360.0f;
  if (m_fDiffAngle < -180.0f) m_fDiffAngle += 360.0f;
}

void CCRotateTo::update(float t) {
  if (m_pTarget != nullptr) m_pTarget->setRotation(m_fStartAngle + m_fDiffAngle * t);
}

}  // namespace cocos2d
