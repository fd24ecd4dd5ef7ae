#pragma once
// Base of the eases shaped by a power: the rate.
#include "cocos2d/actions/CCActionEase.h"

namespace cocos2d {

class CCEaseRateAction : public CCActionEase {
 public:
  bool initWithAction(CCActionInterval* action, float rate);

  float getRate() const { return m_fRate; }
  void setRate(float rate) { m_fRate = rate; }

 protected:
  CCEaseRateAction() = default;

  float m_fRate = 0.0f;
};

}  // namespace cocos2d
