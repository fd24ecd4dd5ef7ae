/*
 * Assembles a captioned button from a background, a label and pictures for further states. The
 * normal background and the label come first because CreatePictureButton takes both; the pressed,
 * disabled and selected pictures, the size and the action are then set on the finished button. The
 * caption is white at rest and yellow while pressed.
 */
#include "screens/framework/widgets/GameUI_customBtn.h"

#include "cocos2d/extensions/CCScale9Sprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {
constexpr int kCaptionFont = 5;
}  // namespace

GameUI_customBtn* GameUI_customBtn::create(const char* caption, const char* normalPicture,
                                           const char* pressedPicture, CCObject* target,
                                           SEL_CCControlHandler action, const CCSize& preferredSize,
                                           const char* fontName, float fontSize, const char* disabledPicture,
                                           const char* selectedPicture, int localised, const char* folder) {
  // Exactly 1 asks for localised pictures; 0 and other values such as 2 do not.
  const bool local = localised == 1;
  CCScale9Sprite* normal = MakeBackground(ResolvePicture(normalPicture, folder, local), false);
  const char* text = caption != nullptr ? caption : "";
  CCLabelTTF* label = fontName != nullptr
                          ? CCLabelTTF::create(text, fontName, fontSize)
                          : CCLabelTTF::create(text, GetUIFontName(kCaptionFont), GetUIFontSize(kCaptionFont));
  if (label != nullptr) label->setColor(ccc3(255, 255, 255));
  GameUI_customBtn* button = CreatePictureButton<GameUI_customBtn>(label, normal);
  if (button == nullptr) return nullptr;
  // The same folder and localised choice apply to all four pictures, so one button cannot mix
  // localised and plain ones.
  button->SetStatePicture(pressedPicture, folder, local, false, CCControlStateHighlighted);
  button->setTitleColorForState(ccc3(255, 255, 0), CCControlStateHighlighted);
  button->SetStatePicture(disabledPicture, folder, local, false, CCControlStateDisabled);
  button->SetStatePicture(selectedPicture, folder, local, false, CCControlStateSelected);
  button->setPreferredSize(preferredSize);
  button->WireActions(target, action);
  return button;
}
