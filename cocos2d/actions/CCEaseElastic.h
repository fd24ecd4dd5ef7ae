#pragma once
// Base of the eases that spring past their ends; the period sets the swing.
#include "cocos2d/actions/CCActionEase.h"

namespace cocos2d {

// Single-precision pi, as the elastic curves use it.
constexpr float kCCEasePi = 3.14159274f;

class CCEaseElastic : public CCActionEase {
 public:
  bool initWithAction(CCActionInterval* action, float period);

  float getPeriod() const { return m_fPeriod; }
  void setPeriod(float period) { m_fPeriod = period; }

 protected:
  CCEaseElastic() = default;

  float m_fPeriod = 0.0f;
};

}  // namespace cocos2d
