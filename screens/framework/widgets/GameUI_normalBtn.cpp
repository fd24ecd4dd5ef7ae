/*
 * Builds a captioned button from two fixed pictures. It takes its size from margins around the
 * caption, so no preferred size is set.
 */
#include "screens/framework/widgets/GameUI_normalBtn.h"

#include "cocos2d/extensions/CCScale9Sprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {
// The language's caption font (30 design points).
constexpr int kCaptionFont = 5;
}  // namespace

GameUI_normalBtn* GameUI_normalBtn::create(const char* caption, CCObject* target, SEL_CCControlHandler action) {
  CCScale9Sprite* normal = MakeBackground(ResolvePicture("GameUI_components_normalBtn_0.png", "components", false), true);
  CCScale9Sprite* pressed =
      MakeBackground(ResolvePicture("GameUI_components_normalBtn_1.png", "components", false), true);
  CCLabelTTF* label = CCLabelTTF::create(caption != nullptr ? caption : "", GetUIFontName(kCaptionFont),
                                         GetUIFontSize(kCaptionFont));
  if (label != nullptr) label->setColor(ccc3(255, 255, 255));
  GameUI_normalBtn* button = CreatePictureButton<GameUI_normalBtn>(label, normal);
  if (button == nullptr) return nullptr;
  // The pressed picture is optional: if it cannot be made, the button is still returned and a
  // press shows in the yellow caption.
  if (pressed != nullptr) button->setBackgroundSpriteForState(pressed, CCControlStateHighlighted);
  button->setTitleColorForState(ccc3(255, 255, 0), CCControlStateHighlighted);
  const float scale = GetUIScale();
  // The casts drop fractions: at a scale of 1.5 the margins are 52 (from 52.5) and 12.
  button->setMargins(static_cast<int>(35 * scale), static_cast<int>(8 * scale));
  button->WireActions(target, action);
  return button;
}
