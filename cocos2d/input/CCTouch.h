#pragma once
// One finger on the screen. The GL view keeps five of them in reusable slots;
// positions are in view coordinates (points, origin top left).
#include "cocos2d/core/CCObject.h"
#include "cocos2d/core/CCPoint.h"

namespace cocos2d {

class CCTouch : public CCObject {
 public:
  CCTouch() = default;

  // The current point becomes the previous one.
  void setTouchInfo(int id, float x, float y);

  // The slot index 0..4, not the platform's identifier.
  int getID() const { return m_nId; }
  CCPoint locationInView() const { return m_point; }
  CCPoint previousLocationInView() const { return m_prevPoint; }

 private:
  int m_nId = 0;
  CCPoint m_point;
  CCPoint m_prevPoint;
};

}  // namespace cocos2d
