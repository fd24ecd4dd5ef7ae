#pragma once
// Hides and shows the node a number of times. The node keeps whatever
// visibility the last update gave it; stopping does not restore it.
#include <cstdint>

#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCBlink : public CCActionInterval {
 public:
  static CCBlink* create(float duration, unsigned int blinks);

  bool initWithDuration(float duration, unsigned int blinks);

  CCObject* copyWithZone(CCZone* zone) override;
  // Hidden in the first half of each blink, shown in the second.
  void update(float t) override;
  // Blinking backwards looks the same: another blink like this one.
  CCFiniteTimeAction* reverse() override;

  unsigned int getBlinks() const { return m_nTimes; }

 private:
  uint32_t m_nTimes = 0;
};

}  // namespace cocos2d
