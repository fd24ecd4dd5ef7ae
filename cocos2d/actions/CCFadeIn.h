#pragma once
// Raises the opacity of a coloured node from 0 to 255. Nodes without colour
// and opacity are left alone.
#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCFadeIn : public CCActionInterval {
 public:
  static CCFadeIn* create(float duration);
  static CCFadeIn* createAlias(float duration) { return create(duration); }

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  // A CCFadeOut of the same duration.
  CCFiniteTimeAction* reverse() override;
};

}  // namespace cocos2d
