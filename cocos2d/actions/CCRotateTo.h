#pragma once
// Turns the node to an angle, the short way round from where it starts.
#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCRotateTo : public CCActionInterval {
 public:
  // angle in degrees.
  static CCRotateTo* create(float duration, float angle);
  static CCRotateTo* createAlias(float duration, float angle) { return create(duration, angle); }

  bool initWithDuration(float duration, float angle);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  void startWithTarget(CCNode* target) override;
  // An absolute action has no opposite: null.
  CCFiniteTimeAction* reverse() override { return nullptr; }

 private:
  float m_fDstAngle = 0.0f;
  float m_fStartAngle = 0.0f;
  float m_fDiffAngle = 0.0f;
};

}  // namespace cocos2d
