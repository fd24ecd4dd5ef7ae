#pragma once
// The registration panel: a user name whose availability can be checked
// first, and a password typed twice. The form is checked here (a name, a
// password, the same password twice) before anything is sent; a
// registration answered 0 logs the new account in at once and sends the
// cover on to the logged-in state. Opened by the login and guest panels,
// which stay concealed behind it. Main thread only.
#include <cstdint>

#include "screens/framework/widgets/CTextBoxDelegates.h"
#include "screens/shell/GameUI_Shell_normalUI.h"

namespace cocos2d {
class CCLabelTTF;
}
class GameUI_TextBox;

class CGameUI_Shell_Register : public GameUI_Shell_normalUI, public CTextBoxEnterPressDelegate {
 public:
  // The panel's mark in g_nCurShellPanel.
  static constexpr int32_t kPanelMark = 6;

  // Autoreleased; null when the panel cannot be made.
  static CGameUI_Shell_Register* create();

  void onEnter() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void BuildPanel() override;
  void ClearPanel() override;
  void OnReturnButton() override;
  // Checks the form and sends the registration.
  void OnConfirmButton() override;
  void OnMsgBoxResult(CGameUI_messagebox*, int, int, int) override {}
  void OnTextBoxEnterPressed() override { OnConfirmButton(); }

  // Asks the server whether the typed name is free; the check line shows
  // the answer.
  void CheckUserName();

  GameUI_TextBox* GetUserNameBox() const { return m_pUserNameBox; }
  GameUI_TextBox* GetPasswordBox() const { return m_pPasswordBox; }
  GameUI_TextBox* GetRePasswordBox() const { return m_pRePasswordBox; }
  cocos2d::CCLabelTTF* GetCheckResult() const { return m_pLblCheckResult; }

 private:
  void OnCheckButton(cocos2d::CCObject* sender, unsigned int event);
  void OnCheckReply(cocos2d::CCObject* object);
  void OnRegisterReply(cocos2d::CCObject* object);
  void OnRegisterFailed(cocos2d::CCObject* object);
  // The first rule the form breaks, as its message key; null when none.
  const char* FirstFormError() const;
  void ShowCheckLine(const char* text, unsigned char r, unsigned char g, unsigned char b);

  GameUI_TextBox* m_pUserNameBox = nullptr;
  GameUI_TextBox* m_pPasswordBox = nullptr;
  GameUI_TextBox* m_pRePasswordBox = nullptr;
  cocos2d::CCLabelTTF* m_pLblCheckResult = nullptr;
};
