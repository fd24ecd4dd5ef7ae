/*
 * Blends a node's opacity from the value found at the start to a stored goal. startWithTarget must
 * come before update, because it reads that first value. This class hands its copies the duration
 * and the goal, not the starting value.
 */
#include "cocos2d/actions/CCFadeTo.h"

#include "cocos2d/scene/CCNode.h"
#include "cocos2d/sprites/CCRGBAProtocol.h"

namespace cocos2d {

CCFadeTo* CCFadeTo::create(float duration, GLubyte opacity) {
  CCFadeTo* action = new CCFadeTo();
  action->initWithDuration(duration, opacity);
  action->autorelease();
  return action;
}

bool CCFadeTo::initWithDuration(float duration, GLubyte opacity) {
  CCActionInterval::initWithDuration(duration);
  m_toOpacity = opacity;
  return true;
}

CCObject* CCFadeTo::copyWithZone(CCZone* zone) {
  CCFadeTo* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCFadeTo*>(zone->m_pCopyObject);
  } else {
    copy = new CCFadeTo();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  copy->initWithDuration(m_fDuration, m_toOpacity);
  return copy;
}

void CCFadeTo::startWithTarget(CCNode* target) {
  CCActionInterval::startWithTarget(target);
  // Read at each start, so a repeated run begins from the opacity the node has then.
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(target)) m_fromOpacity = rgba->getOpacity();
}

void CCFadeTo::update(float t) {
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pTarget)) {
    // Going from 200 to 100, t = 0.25 gives 175; the signed difference lets it fade either way.
    float opacity = m_fromOpacity + (static_cast<float>(m_toOpacity) - m_fromOpacity) * t;
    rgba->setOpacity(static_cast<GLubyte>(static_cast<int>(opacity)));
  }
}

}  // namespace cocos2d
