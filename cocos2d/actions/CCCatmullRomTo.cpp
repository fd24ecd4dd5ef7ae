/*
 * Creates a cardinal spline action with tension 0.5 and inherits its motion from the base.
 */
#include "cocos2d/actions/CCCatmullRomTo.h"

namespace cocos2d {

CCCatmullRomTo* CCCatmullRomTo::create(float duration, CCPointArray* points) {
  CCCatmullRomTo* action = new CCCatmullRomTo();
  action->initWithDuration(duration, points, 0.5f);
  action->autorelease();
  return action;
}

}  // namespace cocos2d
