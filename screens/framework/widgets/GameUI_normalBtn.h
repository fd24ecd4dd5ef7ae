#pragma once
// A caption on the standard button picture pair that grows with its
// caption: the picture's side caps (a sixth of its width each) stay, the
// middle stretches to the caption plus margins of 35 x 8 design points.
#include "screens/framework/widgets/CPictureButton.h"

class GameUI_normalBtn : public CPictureButton {
 public:
  // Autoreleased; null when the button cannot be made.
  static GameUI_normalBtn* create(const char* caption, cocos2d::CCObject* target,
                                  cocos2d::extension::SEL_CCControlHandler action);
};
