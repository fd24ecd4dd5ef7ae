#pragma once
// Overshoots the end and settles on it.
#include "cocos2d/actions/CCEaseElastic.h"

namespace cocos2d {

class CCEaseElasticOut : public CCEaseElastic {
 public:
  // Null for a null action.
  static CCEaseElasticOut* create(CCActionInterval* action, float period);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  CCFiniteTimeAction* reverse() override;
};

}  // namespace cocos2d
