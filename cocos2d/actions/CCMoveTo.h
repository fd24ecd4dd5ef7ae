#pragma once
// Moves the node in a straight line to a position.
#include "cocos2d/actions/CCActionInterval.h"
#include "cocos2d/core/CCPoint.h"

namespace cocos2d {

class CCMoveTo : public CCActionInterval {
 public:
  static CCMoveTo* create(float duration, const CCPoint& position);

  bool initWithDuration(float duration, const CCPoint& position);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;
  void startWithTarget(CCNode* target) override;
  // An absolute action has no opposite: null.
  CCFiniteTimeAction* reverse() override { return nullptr; }

 protected:
  CCPoint m_endPosition;
  CCPoint m_startPosition;
  CCPoint m_delta;
};

}  // namespace cocos2d
