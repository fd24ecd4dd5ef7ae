#pragma once
// Starts slowly: passes t to the power of the rate.
#include "cocos2d/actions/CCEaseRateAction.h"

namespace cocos2d {

class CCEaseIn : public CCEaseRateAction {
 public:
  // Null for a null action.
  static CCEaseIn* create(CCActionInterval* action, float rate);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  CCFiniteTimeAction* reverse() override;
};

}  // namespace cocos2d
