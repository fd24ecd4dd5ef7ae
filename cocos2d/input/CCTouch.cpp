/*
 * Moves a touch to a new position, remembering the last one.
 */
#include "cocos2d/input/CCTouch.h"

namespace cocos2d {

void CCTouch::setTouchInfo(int id, float x, float y) {
  m_prevPoint = m_point;
  m_point.setPoint(x, y);
  m_nId = id;
}

}  // namespace cocos2d
