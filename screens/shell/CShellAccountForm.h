#pragma once
// The forms of the login and registration panels: captions, framed text
// boxes and buttons, the controller's step through a form's boxes, and the
// named account a login or registration reply leaves in the store. Main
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
class GameUI_Shell_normalUI;
class GameUI_TextBox;
class GameUI_customBtn;

class CShellAccountForm {
 public:
  // Byte limits of the user name and password boxes.
  static constexpr int kUserNameLimit = 100;
  static constexpr int kPasswordLimit = 20;
  // The key hint's size, before the UI scale.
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

  // A named account's login or registration answered 0: the reply's values
  // with the typed name into the store, then the cover on from the login.
  // A reply without its uid or token stores nothing and shows the box of a
  // failed transfer; false then.
  static bool FinishNamedLogin(GameUI_Shell_normalUI* panel, const CGameHttpPasswordLogin* request,
                               const std::string& userName);
};
