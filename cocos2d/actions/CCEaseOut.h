#pragma once
// Ends slowly: passes t to the power of one over the rate.
#include "cocos2d/actions/CCEaseRateAction.h"

namespace cocos2d {

class CCEaseOut : public CCEaseRateAction {
 public:
  // Null for a null action.
  static CCEaseOut* create(CCActionInterval* action, float rate);
  static CCEaseOut* createAlias(CCActionInterval* action, float rate) { return create(action, rate); }

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  CCFiniteTimeAction* reverse() override;
};

}  // namespace cocos2d
