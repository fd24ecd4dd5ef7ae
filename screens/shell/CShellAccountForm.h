#pragma once
// What the account panels (login, registration and their kin) build and do
// alike: captions, framed text boxes and buttons of their forms, the
// controller's step through a form's boxes, their error boxes, and the
// account values a login or registration reply leaves in the store. Main
// thread only.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/extensions/CCInvocation.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCObject;
}  // namespace cocos2d
class CGameHttpPasswordLogin;
class CMsgBoxDelegate;
class GameUI_TextBox;
class GameUI_customBtn;

class CShellAccountForm {
 public:
  // Byte limits of the user name and password boxes.
  static constexpr int kUserNameLimit = 100;
  static constexpr int kPasswordLimit = 20;
  // The key hints' shared size, before the UI scale.
  static constexpr float kKeyIconSize = 32.0f;

  // The text of the key in the language's font `font`, anchored and placed,
  // added to the parent; null when the label cannot be made.
  static cocos2d::CCLabelTTF* AddCaption(cocos2d::CCNode* parent, const char* key, int font,
                                         const cocos2d::CCPoint& anchor, const cocos2d::CCPoint& position);
  // The text-box frame picture stretched to `size` with a box of the same
  // size over it (z-order `boxZ`), both anchored top left at `topLeft`.
  static GameUI_TextBox* AddFramedTextBox(cocos2d::CCNode* parent, const cocos2d::CCPoint& topLeft,
                                          const cocos2d::CCSize& size, const char* placeholder, bool password,
                                          int limit, int boxZ);
  // A plain button (normal and pressed pictures) with the key's caption in
  // font `font`, at z-order 1 and the panels' touch priority, anchored top
  // left; with `keyCode` the controller key's hint at its left.
  static GameUI_customBtn* AddButton(cocos2d::CCNode* parent, cocos2d::CCObject* target,
                                     cocos2d::extension::SEL_CCControlHandler action, const char* key,
                                     const cocos2d::CCSize& size, int font, const cocos2d::CCPoint& topLeft,
                                     int keyCode);
  // The d-pad's hint for stepping through the boxes, at the panels' place.
  static void AddTextBoxHint(cocos2d::CCNode* content);

  // The controller's step through the boxes in order: Enter in the first
  // one being edited, else the keyboard opens for the first box.
  static void StepTextBoxes(std::initializer_list<GameUI_TextBox*> boxes);
  // Whether one of the boxes is being edited; `close` shuts its keyboard.
  static bool AnyEditing(std::initializer_list<GameUI_TextBox*> boxes, bool close);
  // The box's text, "" without a box.
  static std::string TextOf(GameUI_TextBox* box);

  // A single-button box (tag 0) with the titles' and messages' texts.
  static void ShowTextBox(cocos2d::CCNode* parent, CMsgBoxDelegate* delegate, const char* titleKey,
                          const std::string& text);
  static void ShowKeyBox(cocos2d::CCNode* parent, CMsgBoxDelegate* delegate, const char* titleKey,
                         const char* textKey);
  static void ShowCodeBox(cocos2d::CCNode* parent, CMsgBoxDelegate* delegate, const char* titleKey, int32_t code);
  // The box of a transfer that failed, or of a reply that could not be used.
  static void ShowTransferFailedBox(cocos2d::CCNode* parent, CMsgBoxDelegate* delegate);

  // A registered account's login or registration with code 0 into the
  // store: the reply's values with the name typed. False, with nothing
  // stored, when the reply lacked the uid or the token.
  static bool StoreNamedLogin(const CGameHttpPasswordLogin* request, const std::string& userName);
};
