#pragma once
// An origin and a size in points. Holds two member objects, so a rectangle is
// three objects, each with its own lock.
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"

namespace cocos2d {

class CCRect : public CCObject {
 public:
  CCRect();
  CCRect(float x, float y, float width, float height);
  CCRect(const CCRect& other);
  CCRect& operator=(const CCRect& other);

  void setRect(float x, float y, float width, float height);
  // Exact comparison of origin and size.
  bool equals(const CCRect& rect) const;

  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }

  // All four edges are inside; a NaN coordinate is outside.
  bool containsPoint(const CCPoint& point) const;

  CCObject* copyWithZone(CCZone* zone) override;

  CCPoint origin;
  CCSize size;
};

// Built before main, destroyed at exit.
extern const CCRect CCRectZero;

// The smallest rectangle holding both: from the smaller left and bottom
// edges to the larger right and top edges.
CCRect CCRectUnion(const CCRect& a, const CCRect& b);

}  // namespace cocos2d

#define CCRectMake(x, y, width, height)                                                 \
  ::cocos2d::CCRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), \
                    static_cast<float>(height))
