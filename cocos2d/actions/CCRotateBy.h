#pragma once
// Turns the node by an angle from wherever it starts.
#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCRotateBy : public CCActionInterval {
 public:
  // angle in degrees, clockwise when positive.
  static CCRotateBy* create(float duration, float angle);
  static CCRotateBy* createAlias(float duration, float angle) { return create(duration, angle); }

  bool initWithDuration(float duration, float angle);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  void startWithTarget(CCNode* target) override;
  CCFiniteTimeAction* reverse() override;

 private:
  float m_fAngle = 0.0f;
  float m_fStartAngle = 0.0f;
};

}  // namespace cocos2d
