#pragma once
// A picture-only button (an empty caption) with a picture per given state,
// each stretched as one piece to the preferred size.
#include "cocos2d/core/CCSize.h"
#include "screens/framework/widgets/CPictureButton.h"

class GameUI_imgBtn : public CPictureButton {
 public:
  // Full form; null pictures are states without a picture of their own, a
  // null folder is "components". Autoreleased; null when it cannot be made.
  static GameUI_imgBtn* create(const char* normalPicture, const char* highlightedPicture, cocos2d::CCObject* target,
                               cocos2d::extension::SEL_CCControlHandler action, const cocos2d::CCSize& preferredSize,
                               const char* folder, const char* disabledPicture, const char* selectedPicture);
  // A normal and a pressed picture in "components".
  static GameUI_imgBtn* create(const char* normalPicture, const char* highlightedPicture, cocos2d::CCObject* target,
                               cocos2d::extension::SEL_CCControlHandler action, const cocos2d::CCSize& preferredSize);
  // One picture for every state.
  static GameUI_imgBtn* create(const char* normalPicture, cocos2d::CCObject* target,
                               cocos2d::extension::SEL_CCControlHandler action, const cocos2d::CCSize& preferredSize,
                               const char* folder);
};
