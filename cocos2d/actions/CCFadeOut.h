#pragma once
// Lowers the opacity of a coloured node from 255 to 0. Nodes without colour
// and opacity are left alone.
#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCFadeOut : public CCActionInterval {
 public:
  static CCFadeOut* create(float duration);
  static CCFadeOut* createAlias(float duration) { return create(duration); }

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  // A CCFadeIn of the same duration.
  CCFiniteTimeAction* reverse() override;
};

}  // namespace cocos2d
