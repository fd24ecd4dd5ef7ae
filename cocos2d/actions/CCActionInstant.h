#pragma once
// Base of the actions that take no time: they do their work on their first
// step and are then done.
#include "cocos2d/actions/CCFiniteTimeAction.h"

namespace cocos2d {

class CCActionInstant : public CCFiniteTimeAction {
 public:
  CCActionInstant() = default;

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override { (void)t; }
  bool isDone() override { return true; }
  void step(float dt) override;
  // Doing the same thing again: an autoreleased copy.
  CCFiniteTimeAction* reverse() override;
};

}  // namespace cocos2d
