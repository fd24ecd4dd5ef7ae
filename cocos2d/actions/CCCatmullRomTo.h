#pragma once
// A cardinal spline with tension 0.5. Its copies and reverses are plain
// cardinal splines with that tension, which move the same way.
#include "cocos2d/actions/CCCardinalSplineTo.h"

namespace cocos2d {

class CCCatmullRomTo : public CCCardinalSplineTo {
 public:
  static CCCatmullRomTo* create(float duration, CCPointArray* points);
};

}  // namespace cocos2d
