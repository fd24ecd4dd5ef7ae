/*
 * Implements a rectangle whose copying, comparison and hit testing are built on its origin and
 * size members. Copies and assignments carry over coordinates only, so each rectangle keeps its
 * own id and reference count.
 */
#include "cocos2d/core/CCRect.h"

#include <algorithm>

#include "cocos2d/core/CCZone.h"

namespace cocos2d {

const CCRect CCRectZero;

CCRect::CCRect() = default;

CCRect::CCRect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}

CCRect::CCRect(const CCRect& other) : CCObject(), origin(other.origin), size(other.size) {}

CCRect& CCRect::operator=(const CCRect& other) {
  setRect(other.origin.x, other.origin.y, other.size.width, other.size.height);
  return *this;
}

void CCRect::setRect(float x, float y, float width, float height) {
  origin.setPoint(x, y);
  size.setSize(width, height);
}

bool CCRect::equals(const CCRect& rect) const { return origin.equals(rect.origin) && size.equals(rect.size); }

bool CCRect::containsPoint(const CCPoint& point) const {
  // Written as inclusive comparisons so that NaN fails every one of them.
  return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

// Works on edges and then turns them back into a size: (0, 0, 2, 2) and (5, 1, 1, 4) have right
// edges 2 and 6 and top edges 2 and 5, giving (0, 0, 6, 5). A zero-sized rectangle still counts
// through its origin.
CCRect CCRectUnion(const CCRect& a, const CCRect& b) {
  const float left = std::min(a.getMinX(), b.getMinX());
  const float bottom = std::min(a.getMinY(), b.getMinY());
  const float right = std::max(a.getMaxX(), b.getMaxX());
  const float top = std::max(a.getMaxY(), b.getMaxY());
  return CCRect(left, bottom, right - left, top - bottom);
}

CCObject* CCRect::copyWithZone(CCZone* zone) {
  // Without a zone, or when its object is not a CCRect, the cast result is null and a new
  // rectangle is made.
  CCRect* copied = zone ? dynamic_cast<CCRect*>(zone->m_pCopyObject) : nullptr;
  if (copied == nullptr) copied = new CCRect();
  copied->setRect(origin.x, origin.y, size.width, size.height);
  return copied;
}

}  // namespace cocos2d
