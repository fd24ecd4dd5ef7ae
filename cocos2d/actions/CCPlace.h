#pragma once
// Puts the node at a position at once.
#include "cocos2d/actions/CCActionInstant.h"
#include "cocos2d/core/CCPoint.h"

namespace cocos2d {

class CCPlace : public CCActionInstant {
 public:
  static CCPlace* create(const CCPoint& position);

  bool initWithPosition(const CCPoint& position);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(float t) override;

  const CCPoint& getPosition() const { return m_tPosition; }

 private:
  CCPoint m_tPosition;
};

}  // namespace cocos2d
