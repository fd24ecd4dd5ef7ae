/*
 * Sets a node's opacity from the time left, so a half-transparent node jumps to 255 at t = 0, and
 * reverses into a fade in.
 */
#include "cocos2d/actions/CCFadeOut.h"

#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/scene/CCNode.h"
#include "cocos2d/sprites/CCRGBAProtocol.h"

namespace cocos2d {

CCFadeOut* CCFadeOut::create(float duration) {
  CCFadeOut* action = new CCFadeOut();
  action->initWithDuration(duration);
  action->autorelease();
  return action;
}

CCObject* CCFadeOut::copyWithZone(CCZone* zone) {
  CCFadeOut* copy = nullptr;
  CCZone fresh;
  if (zone != nullptr && zone->m_pCopyObject != nullptr) {
    copy = static_cast<CCFadeOut*>(zone->m_pCopyObject);
  } else {
    copy = new CCFadeOut();
    fresh.m_pCopyObject = copy;
    zone = &fresh;
  }
  // There are no fields of its own to copy after this.
  CCActionInterval::copyWithZone(zone);
  return copy;
}

void CCFadeOut::update(float t) {
  if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(m_pTarget)) {
    // The fraction is cut off: t = 0.25 gives 191.25, stored as 191.
    rgba->setOpacity(static_cast<GLubyte>(static_cast<int>(255.0f * (1.0f - t))));
  }
}

CCFiniteTimeAction* CCFadeOut::reverse() { return CCFadeIn::create(m_fDuration); }

}  // namespace cocos2d
