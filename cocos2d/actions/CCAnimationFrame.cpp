/*
 * Holds a sprite frame and optional user data as retained references, and copies both when it is
 * itself copied.
 */
#include "cocos2d/actions/CCAnimationFrame.h"

#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCZone.h"
#include "cocos2d/core/ccMacros.h"
#include "cocos2d/sprites/CCSpriteFrame.h"

namespace cocos2d {

CCAnimationFrame::~CCAnimationFrame() {
  CC_SAFE_RELEASE(m_pSpriteFrame);
  CC_SAFE_RELEASE(m_pUserInfo);
}

void CCAnimationFrame::setSpriteFrame(CCSpriteFrame* frame) {
  if (frame == m_pSpriteFrame) return;
  // Retained before the old frame is released, so the new one cannot be freed in between.
  CC_SAFE_RETAIN(frame);
  CC_SAFE_RELEASE(m_pSpriteFrame);
  m_pSpriteFrame = frame;
}

void CCAnimationFrame::setUserInfo(CCDictionary* userInfo) {
  if (userInfo == m_pUserInfo) return;
  CC_SAFE_RETAIN(userInfo);
  CC_SAFE_RELEASE(m_pUserInfo);
  m_pUserInfo = userInfo;
}

CCObject* CCAnimationFrame::copyWithZone(CCZone* zone) {
  CCAnimationFrame* copy = zone != nullptr && zone->m_pCopyObject != nullptr
                               ? static_cast<CCAnimationFrame*>(zone->m_pCopyObject)
                               : new CCAnimationFrame();
  // copy returns a reference of its own, which autorelease gives up later because the setter
  // retains for itself. A missing sprite frame stays null in the copy, and the user info below
  // follows the same pattern.
  CCObject* frame = m_pSpriteFrame != nullptr ? m_pSpriteFrame->copy()->autorelease() : nullptr;
  copy->setSpriteFrame(static_cast<CCSpriteFrame*>(frame));
  copy->setDelayUnits(m_fDelayUnits);
  CCObject* info = m_pUserInfo != nullptr ? m_pUserInfo->copy()->autorelease() : nullptr;
  copy->setUserInfo(static_cast<CCDictionary*>(info));
  return copy;
}

}  // namespace cocos2d
