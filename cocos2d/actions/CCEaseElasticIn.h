#pragma once
// Swings below the start before leaving it.
#include "cocos2d/actions/CCEaseElastic.h"

namespace cocos2d {

class CCEaseElasticIn : public CCEaseElastic {
 public:
  // Null for a null action.
  static CCEaseElasticIn* create(CCActionInterval* action, float period);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  CCFiniteTimeAction* reverse() override;
};

}  // namespace cocos2d
