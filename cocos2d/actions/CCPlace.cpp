/*
 * Sets a node's position in a single step to a value stored at creation.
 */
#include "cocos2d/actions/CCPlace.h"

#include "cocos2d/scene/CCNode.h"

namespace cocos2d {

CCPlace* CCPlace::create(const CCPoint& position) {
  CCPlace* action = new CCPlace();
  action->initWithPosition(position);
  action->autorelease();
  return action;
}

bool CCPlace::initWithPosition(const CCPoint& position) {
  m_tPosition = position;
  return true;
}

CCObject* CCPlace::copyWithZone(CCZone* zone) {
  CCPlace* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCPlace*>(zone->m_pCopyObject);
  } else {
    copy = new CCPlace();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInstant::copyWithZone(zone);
  // The base step knows nothing of the position, so it is added here.
  copy->initWithPosition(m_tPosition);
  return copy;
}

void CCPlace::update(float t) {
  (void)t;
  // The same position is set for any t; m_pTarget must already point to a node.
  m_pTarget->setPosition(m_tPosition);
}

}  // namespace cocos2d
