#pragma once
// A position in points. A full object (id, lock, reference count) so that it
// can be stored in containers; copying constructs a new object.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCPoint : public CCObject {
 public:
  CCPoint();
  CCPoint(float x, float y);
  CCPoint(const CCPoint& other);
  CCPoint& operator=(const CCPoint& other);

  void setPoint(float x, float y);
  // Exact comparison of both coordinates.
  bool equals(const CCPoint& target) const;

  CCObject* copyWithZone(CCZone* zone) override;

  float x;
  float y;
};

// Built before main, destroyed at exit.
extern const CCPoint CCPointZero;

}  // namespace cocos2d

#define CCPointMake(x, y) ::cocos2d::CCPoint(static_cast<float>(x), static_cast<float>(y))
#define ccp(x, y) CCPointMake(x, y)
