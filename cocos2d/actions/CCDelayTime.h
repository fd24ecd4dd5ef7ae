#pragma once
// Waits: does nothing for its duration.
#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCDelayTime : public CCActionInterval {
 public:
  static CCDelayTime* create(float duration);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override { (void)t; }
  CCFiniteTimeAction* reverse() override;
};

}  // namespace cocos2d
