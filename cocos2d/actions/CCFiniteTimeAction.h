#pragma once
// An action with a duration, which can be asked for its opposite.
#include "cocos2d/actions/CCAction.h"

namespace cocos2d {

class CCFiniteTimeAction : public CCAction {
 public:
  CCFiniteTimeAction() = default;

  float getDuration() const { return m_fDuration; }
  void setDuration(float duration) { m_fDuration = duration; }

  // An autoreleased action that undoes this one, or null when there is none.
  virtual CCFiniteTimeAction* reverse() { return nullptr; }

 protected:
  float m_fDuration = 0.0f;
};

}  // namespace cocos2d
