#pragma once
// One frame of a frame-by-frame animation: the sprite frame it shows and for
// how many delay units, with optional user data.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCDictionary;
class CCSpriteFrame;

class CCAnimationFrame : public CCObject {
 public:
  CCAnimationFrame() = default;
  ~CCAnimationFrame() override;

  // Copies the sprite frame and the user info too.
  CCObject* copyWithZone(CCZone* zone) override;

  virtual CCSpriteFrame* getSpriteFrame() { return m_pSpriteFrame; }
  virtual void setSpriteFrame(CCSpriteFrame* frame);
  virtual float getDelayUnits() { return m_fDelayUnits; }
  virtual void setDelayUnits(float units) { m_fDelayUnits = units; }
  virtual CCDictionary* getUserInfo() { return m_pUserInfo; }
  virtual void setUserInfo(CCDictionary* userInfo);

 private:
  CCSpriteFrame* m_pSpriteFrame = nullptr;
  float m_fDelayUnits = 0.0f;
  CCDictionary* m_pUserInfo = nullptr;
};

}  // namespace cocos2d
