#pragma once
// Starts and ends slowly, symmetric about the middle.
#include "cocos2d/actions/CCEaseRateAction.h"

namespace cocos2d {

class CCEaseInOut : public CCEaseRateAction {
 public:
  // Null for a null action.
  static CCEaseInOut* create(CCActionInterval* action, float rate);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  CCFiniteTimeAction* reverse() override;
};

}  // namespace cocos2d
