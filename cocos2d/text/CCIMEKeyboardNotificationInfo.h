#pragma once
// The keyboard's frame before and after its show or hide animation, in the
// 2D frame (origin bottom left), and the animation's length in seconds.
#include "cocos2d/core/CCRect.h"

namespace cocos2d {

struct CCIMEKeyboardNotificationInfo {
  CCRect begin;
  CCRect end;
  float duration = 0.0f;
};

}  // namespace cocos2d
