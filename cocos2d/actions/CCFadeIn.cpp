/*
 * Sets a node's opacity straight from t, whatever opacity it had before, and reverses into a fade
 * out.
 */
#include "cocos2d/actions/CCFadeIn.h"

#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/sprites/CCRGBAProtocol.h"

namespace cocos2d {

CCFadeIn* CCFadeIn::create(float duration) {
  CCFadeIn* action = new CCFadeIn();
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}

CCObject* CCFadeIn::copyWithZone(CCZone* zone) {
  CCFadeIn* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCFadeIn*>(zone->m_pCopyObject);
  } else {
    copy = new CCFadeIn();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  CCActionInterval::copyWithZone(zone);
  return copy;
}

void CCFadeIn::update(float t) {
  // The cast gives null for a node without the colour interface, and for a null target.
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pTarget)) {
    // The fraction is cut off: t = 0.5 gives 127.
    rgba->setOpacity(static_cast<GLubyte>(static_cast<int>(255.0f * t)));
  }
}

CCFiniteTimeAction* CCFadeIn::reverse() { return CCFadeOut::create(m_fDuration); }

}  // namespace cocos2d
