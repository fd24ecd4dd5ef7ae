#pragma once
// Changes the opacity of a coloured node to a given value. Nodes without
// colour and opacity are left alone.
#include "cocos2d/actions/CCActionInterval.h"
#include "cocos2d/core/ccTypes.h"

namespace cocos2d {

class CCFadeTo : public CCActionInterval {
 public:
  static CCFadeTo* create(float duration, GLubyte opacity);

  bool initWithDuration(float duration, GLubyte opacity);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  void startWithTarget(CCNode* target) override;
  // An absolute action has no opposite: null.
  CCFiniteTimeAction* reverse() override { return nullptr; }

 private:
  GLubyte m_toOpacity = 0;
  GLubyte m_fromOpacity = 0;
};

}  // namespace cocos2d
