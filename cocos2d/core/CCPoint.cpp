#include "cocos2d/core/CCPoint.h"

#include "cocos2d/core/CCZone.h"

namespace cocos2d {

const CCPoint CCPointZero;

CCPoint::CCPoint() : x(0.0f), y(0.0f) {}

CCPoint::CCPoint(float x_, float y_) : x(x_), y(y_) {}

// The base is default-constructed: a copy is a new object with its own id.
CCPoint::CCPoint(const CCPoint& other) : CCObject(), x(other.x), y(other.y) {}

CCPoint& CCPoint::operator=(const CCPoint& other) {
  setPoint(other.x, other.y);
  return *this;
}

void CCPoint::setPoint(float x_, float y_) {
  x = x_;
  y = y_;
}

bool CCPoint::equals(const CCPoint& target) const { return x == target.x && y == target.y; }

CCObject* CCPoint::copyWithZone(CCZone* zone) {
  CCPoint* copied = zone ? dynamic_cast<CCPoint*>(zone->m_pCopyObject) : nullptr;
  if (copied == nullptr) copied = new CCPoint();
  copied->setPoint(x, y);
  return copied;
}

}  // namespace cocos2d
