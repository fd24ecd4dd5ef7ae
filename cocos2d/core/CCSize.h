#pragma once
// A width and height in points; a full object like CCPoint.
#include "cocos2d/core/CCObject.h"

namespace cocos2d {

class CCSize : public CCObject {
 public:
  CCSize();
  CCSize(float width, float height);
  CCSize(const CCSize& other);
  CCSize& operator=(const CCSize& other);

  void setSize(float width, float height);
  // Exact comparison of both dimensions.
  bool equals(const CCSize& target) const;

  CCObject* copyWithZone(CCZone* zone) override;

  float width;
  float height;
};

// Built before main, destroyed at exit.
extern const CCSize CCSizeZero;

}  // namespace cocos2d

#define CCSizeMake(width, height) ::cocos2d::CCSize(static_cast<float>(width), static_cast<float>(height))
