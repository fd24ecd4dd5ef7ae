#pragma once
// Moves the node by an offset from wherever it starts.
#include "cocos2d/actions/CCMoveTo.h"

namespace cocos2d {

// Keeps the offset in the delta and ignores the end position.
class CCMoveBy : public CCMoveTo {
 public:
  static CCMoveBy* create(float duration, const CCPoint& offset);

  bool initWithDuration(float duration, const CCPoint& offset);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  CCFiniteTimeAction* reverse() override;
};

}  // namespace cocos2d
