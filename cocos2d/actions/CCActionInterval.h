#pragma once
// Base of all timed actions: turns the frame times given to step into a
// normalised time in [0, 1] for update.
#include <cfloat>

#include "cocos2d/actions/CCFiniteTimeAction.h"

namespace cocos2d {

class CCActionInterval : public CCFiniteTimeAction {
 public:
  CCActionInterval() = default;

  // An action that only takes time; mostly useful as a base or a placeholder.
  static CCActionInterval* create(float duration);

  // A duration of exactly 0 becomes FLT_EPSILON, so t never divides by 0.
  bool initWithDuration(float duration);

  CCObject* copyWithZone(CCZone* zone) override;
  bool isDone() override { return m_elapsed >= m_fDuration; }
  // Starting again restarts from time 0.
  void startWithTarget(CCNode* target) override;
  // The first step after a start drops its dt and updates with 0.
  void step(float dt) override;
  CCFiniteTimeAction* reverse() override { return nullptr; }

  float getElapsed() const { return m_elapsed; }

 protected:
  float m_elapsed = 0.0f;
  bool m_bFirstTick = true;
};

}  // namespace cocos2d
