/*
 * Makes buttons that show a picture and no text. The two short forms of create fill in arguments
 * for the full one, which passes a background and an empty label to CreatePictureButton and then
 * sets the other states, the action and the size.
 */
#include "screens/framework/widgets/GameUI_imgBtn.h"

#include "cocos2d/extensions/CCScale9Sprite.h"
#include "cocos2d/text/CCLabelTTF.h"

using namespace cocos2d;
using namespace cocos2d::extension;

GameUI_imgBtn* GameUI_imgBtn::create(const char* normalPicture, const char* highlightedPicture, CCObject* target,
                                     SEL_CCControlHandler action, const CCSize& preferredSize, const char* folder,
                                     const char* disabledPicture, const char* selectedPicture) {
  CCScale9Sprite* normal = MakeBackground(ResolvePicture(normalPicture, folder, false), false);
  // The label has no text, so its font and size have no visible effect.
  GameUI_imgBtn* button = CreatePictureButton<GameUI_imgBtn>(CCLabelTTF::create("", "Marker Felt", 5), normal);
  if (button == nullptr) return nullptr;
  button->SetStatePicture(highlightedPicture, folder, false, false, CCControlStateHighlighted);
  button->SetStatePicture(disabledPicture, folder, false, false, CCControlStateDisabled);
  button->SetStatePicture(selectedPicture, folder, false, false, CCControlStateSelected);
  button->WireActions(target, action);
  button->setPreferredSize(preferredSize);
  return button;
}

GameUI_imgBtn* GameUI_imgBtn::create(const char* normalPicture, const char* highlightedPicture, CCObject* target,
                                     SEL_CCControlHandler action, const CCSize& preferredSize) {
  return create(normalPicture, highlightedPicture, target, action, preferredSize, "components", nullptr, nullptr);
}

// Passes null for the highlighted, disabled and selected pictures. The folder comes from the
// caller, whereas the two-picture form fixes it.
GameUI_imgBtn* GameUI_imgBtn::create(const char* normalPicture, CCObject* target, SEL_CCControlHandler action,
                                     const CCSize& preferredSize, const char* folder) {
  return create(normalPicture, nullptr, target, action, preferredSize, folder, nullptr, nullptr);
}
