#pragma once
// The general button: a caption over a picture per state (normal, pressed,
// optional disabled and selected), each stretched as one piece to the
// preferred size; pictures optionally localised.
#include "cocos2d/core/CCSize.h"
#include "screens/framework/widgets/CPictureButton.h"

class GameUI_customBtn : public CPictureButton {
 public:
  // A null font name uses the language's caption font and size (the size
  // given is then ignored); a null folder is "components", ignored for
  // localised pictures. Autoreleased; null when it cannot be made.
  static GameUI_customBtn* create(const char* caption, const char* normalPicture, const char* pressedPicture,
                                  cocos2d::CCObject* target, cocos2d::extension::SEL_CCControlHandler action,
                                  const cocos2d::CCSize& preferredSize, const char* fontName = nullptr,
                                  float fontSize = 0, const char* disabledPicture = nullptr,
                                  const char* selectedPicture = nullptr, int localised = 0,
                                  const char* folder = nullptr);
};
