#pragma once
// The single-line input field of the screens: a text field fed by the
// keyboard through the IME dispatcher, with a blinking cursor, "*" per byte
// for passwords, a byte limit, focus by tap (every box sees every tap
// first and passes it on, so a tap elsewhere closes its keyboard), Return
// doing nothing, moving to a next box or finishing, and a white input bar
// along the top of the screen that mirrors the text above the keyboard.
// With a controller the bar also names the key that closes the keyboard.
// Every box that entered the stage is in one registry, so that all
// keyboards can be closed at once. Main thread only.
#include <map>
#include <string>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"
#include "cocos2d/input/CCTouchDelegate.h"
#include "cocos2d/text/CCTextFieldDelegate.h"
#include "cocos2d/text/CCTextFieldTTF.h"

namespace cocos2d {
class CCAction;
class CCLayerColor;
class CCSprite;
}  // namespace cocos2d
class CTextBoxChangeDelegate;
class CTextBoxEnterPressDelegate;

class GameUI_TextBox : public cocos2d::CCTextFieldTTF,
                       public cocos2d::CCTouchDelegate,
                       public cocos2d::CCTextFieldDelegate {
 public:
  static constexpr int kTouchPriority = -1000;
  static constexpr int kTapSlop = 20;  // points on either axis
  enum EReturnKey { kReturnNothing = 0, kReturnNext = 1, kReturnFinish = 2 };

  GameUI_TextBox();
  ~GameUI_TextBox() override;

  // Autoreleased; null when the label cannot be made. `maxLength` counts
  // bytes of the UTF-8 text.
  static GameUI_TextBox* create(const char* placeholder, const char* fontName, float fontSize, bool password,
                                const cocos2d::CCSize& size, int maxLength);

  // The stored text and what the label shows (the placeholder when the
  // stored text is empty).
  void setString(const char* display, const char* stored);
  // The text itself, masked in a password box.
  void setString(const char* text) override;

  void AttachIME() { attachWithIME(); }
  void DetachIME() { detachWithIME(); }
  bool IsCursorVisible() const;
  void SetReturnKeyType(int type) { m_nReturnKeyType = type; }
  void SetNextTextBox(GameUI_TextBox* box) { m_pNextBox = box; }
  void SetEnterPressDelegate(CTextBoxEnterPressDelegate* delegate) { m_pEnterDelegate = delegate; }
  void SetChangeDelegate(CTextBoxChangeDelegate* delegate) { m_pChangeDelegate = delegate; }

  // Closes the keyboard of every box still on the stage.
  static void DetachAllIME(int value);
  static void ClearRegistry();
  static size_t RegistrySize();
  // "GAME_EVENT_UI_DETACH_IME": without an object the edited box closes.
  void OnDetachIME(cocos2d::CCObject* object);

  void onEnter() override;
  void onExit() override;
  bool attachWithIME() override;
  bool detachWithIME() override;

  bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
  bool onTextFieldAttachWithIME(cocos2d::CCTextFieldTTF* sender) override;
  bool onTextFieldDetachWithIME(cocos2d::CCTextFieldTTF* sender) override;
  bool onTextFieldInsertText(cocos2d::CCTextFieldTTF* sender, const char* text, int len) override;
  bool onTextFieldDeleteBackward(cocos2d::CCTextFieldTTF* sender, const char* delText, int len) override;
  bool onDraw(cocos2d::CCTextFieldTTF*) override { return false; }
  void keyboardDidHide(cocos2d::CCIMEKeyboardNotificationInfo& info) override;

  cocos2d::CCSprite* GetCursor() { return m_pCursor; }
  cocos2d::CCLayerColor* GetInputBar() { return m_pInputBar; }
  cocos2d::CCLabelTTF* GetMirrorLabel() { return m_pMirrorLabel; }
  cocos2d::CCLabelTTF* GetGamepadHint() { return m_pGamepadHint; }
  cocos2d::CCLabelTTF* GetConflictHint() { return m_pConflictHint; }
  const cocos2d::CCPoint& GetTouchBegin() const { return m_TouchBegin; }

 private:
  bool initBox(const char* placeholder, const char* fontName, float fontSize);
  void BuildCursor(int height);
  void PlaceCursor();
  void ShowCursor(bool shown);
  void ShowInputBar();
  void BuildGamepadHints();
  void RemoveInputBar();
  // The stored text shown as this box shows it.
  std::string Displayed(const std::string& stored) const;
  void ShowStored(const std::string& stored);
  void OnReturn();

  cocos2d::CCPoint m_TouchBegin{-1, -1};
  cocos2d::CCSprite* m_pCursor = nullptr;
  cocos2d::CCAction* m_pCursorBlink = nullptr;
  bool m_bPassword = false;
  int m_nMaxLength = 30;
  cocos2d::CCSize m_BoxSize;
  int m_nReturnKeyType = kReturnNothing;
  GameUI_TextBox* m_pNextBox = nullptr;
  CTextBoxEnterPressDelegate* m_pEnterDelegate = nullptr;
  // Retained: it lives in the running scene, not under the box.
  cocos2d::CCLayerColor* m_pInputBar = nullptr;
  cocos2d::CCLabelTTF* m_pMirrorLabel = nullptr;
  CTextBoxChangeDelegate* m_pChangeDelegate = nullptr;
  cocos2d::CCLabelTTF* m_pGamepadHint = nullptr;
  cocos2d::CCLayerColor* m_pGamepadHintBack = nullptr;
  cocos2d::CCLabelTTF* m_pConflictHint = nullptr;
  cocos2d::CCLayerColor* m_pConflictHintBack = nullptr;
  std::string m_FontName;
  float m_fFontSize = 0;
};
