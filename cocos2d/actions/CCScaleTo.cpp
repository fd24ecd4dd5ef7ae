/*
 * Moves a node's two scales in a straight line from their values at the start to fixed end values.
 * startWithTarget reads the current scales and stores the difference for each axis, and update
 * sets start plus a share of that difference. Run again from the end scales, the differences are 0
 * and nothing moves.
 */
#include "cocos2d/actions/CCScaleTo.h"

#include "cocos2d/scene/CCNode.h"

namespace cocos2d {

CCScaleTo* CCScaleTo::create(float duration, float scale) {
  CCScaleTo* action = new CCScaleTo();
  action->initWithDuration(duration, scale);
  action->autorelease();
  return action;
}

CCScaleTo* CCScaleTo::create(float duration, float scaleX, float scaleY) {
  CCScaleTo* action = new CCScaleTo();
  action->initWithDuration(duration, scaleX, scaleY);
  action->autorelease();
  return action;
}

// Goes through the two-axis form, so the end scales are stored in one place.
bool CCScaleTo::initWithDuration(float duration, float scale) { return initWithDuration(duration, scale, scale); }

bool CCScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
  CCActionInterval::initWithDuration(duration);
  m_fEndScaleX = scaleX;
  m_fEndScaleY = scaleY;
  return true;
}

CCObject* CCScaleTo::copyWithZone(CCZone* zone) {
  CCScaleTo* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCScaleTo*>(zone->m_pCopyObject);
  } else {
    copy = new CCScaleTo();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  // Only the settings are handed on; the start scales and differences belong to a run and are
  // worked out when the copy is started.
  copy->initWithDuration(m_fDuration, m_fEndScaleX, m_fEndScaleY);
  return copy;
}

void CCScaleTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  m_fStartScaleX = target->getScaleX();
  m_fStartScaleY = target->getScaleY();
  m_fDeltaX = m_fEndScaleX - m_fStartScaleX;
  m_fDeltaY = m_fEndScaleY - m_fStartScaleY;
}

void CCScaleTo::update(float t) {
  if (m_pTarget != nullptr) {
    // From 1 to 3 the difference is 2, so t = 0.25 sets 1.5. Each axis has its own difference, so
    // unequal scales reach their ends together.
    m_pTarget->setScaleX(m_fStartScaleX + m_fDeltaX * t);
    m_pTarget->setScaleY(m_fStartScaleY + m_fDeltaY * t);
  }
}

}  // namespace cocos2d
