#pragma once
// Scales the node to given scales on each axis.
#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCScaleTo : public CCActionInterval {
 public:
  // The same end scale on both axes.
  static CCScaleTo* create(float duration, float scale);
  static CCScaleTo* create(float duration, float scaleX, float scaleY);
  static CCScaleTo* createAlias(float duration, float scale) { return create(duration, scale); }

  bool initWithDuration(float duration, float scale);
  bool initWithDuration(float duration, float scaleX, float scaleY);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  void startWithTarget(CCNode* target) override;
  // An absolute action has no opposite: null.
  CCFiniteTimeAction* reverse() override { return nullptr; }

 private:
  float m_fStartScaleX = 0.0f;
  float m_fStartScaleY = 0.0f;
  float m_fEndScaleX = 0.0f;
  float m_fEndScaleY = 0.0f;
  float m_fDeltaX = 0.0f;
  float m_fDeltaY = 0.0f;
};

}  // namespace cocos2d
