#pragma once
// Shifts the colour of a coloured node by signed amounts per channel. Nodes
// without colour are left alone.
#include <cstdint>

#include "cocos2d/actions/CCActionInterval.h"

namespace cocos2d {

class CCTintBy : public CCActionInterval {
 public:
  static CCTintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

  bool initWithDuration(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

  CCObject* copyWithZone(CCZone* zone) override;
  // Channels are held within 0..255: a shift past either end stops there.
  void update(float t) override;
  void startWithTarget(CCNode* target) override;
  CCFiniteTimeAction* reverse() override;

 private:
  int16_t m_deltaR = 0;
  int16_t m_deltaG = 0;
  int16_t m_deltaB = 0;
  int16_t m_fromR = 0;
  int16_t m_fromG = 0;
  int16_t m_fromB = 0;
};

}  // namespace cocos2d
