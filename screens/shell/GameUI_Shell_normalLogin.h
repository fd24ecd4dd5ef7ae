#pragma once
// The login panel of a registered account: user name (pre-filled from the
// stored registered account) and password, the zone that will be entered
// with a button to change it, and buttons to the registration panel and
// the forgotten-password page. A login answered 0 fills the account store
// and sends the cover on to the logged-in state; the zone was chosen here,
// so the cover goes on to server entry without the zone selector. Main
// thread only.
#include <cstdint>

#include "screens/framework/widgets/CTextBoxDelegates.h"
#include "screens/shell/GameUI_Shell_normalUI.h"

class GameUI_TextBox;

class GameUI_Shell_normalLogin : public GameUI_Shell_normalUI, public CTextBoxEnterPressDelegate {
 public:
  // The panel's mark in g_nCurShellPanel.
  static constexpr int32_t kPanelMark = 7;

  // Autoreleased; null when the panel cannot be made.
  static GameUI_Shell_normalLogin* create();

  void onEnter() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void BuildPanel() override;
  void ClearPanel() override;
  void OnReturnButton() override;
  // Sends the login with the typed name and password.
  void OnConfirmButton() override;
  void OnMsgBoxResult(CGameUI_messagebox*, int, int, int) override {}
  void OnTextBoxEnterPressed() override { OnConfirmButton(); }

  // The registration panel, the zone list and the forgotten-password page.
  void OpenRegister();
  void OpenZoneList();
  void OpenForgottenPassword();

  GameUI_TextBox* GetUserNameBox() const { return m_pUserNameBox; }
  GameUI_TextBox* GetPasswordBox() const { return m_pPasswordBox; }

 private:
  void OnLoginReply(cocos2d::CCObject* object);
  void OnLoginFailed(cocos2d::CCObject* object);
  void OnRegisterButton(cocos2d::CCObject* sender, unsigned int event);
  void OnServerButton(cocos2d::CCObject* sender, unsigned int event);
  void OnForgetButton(cocos2d::CCObject* sender, unsigned int event);
  // The chosen zone's status, name and "new" mark left to right from x.
  void AddZoneLine(float x, float y);

  GameUI_TextBox* m_pUserNameBox = nullptr;
  GameUI_TextBox* m_pPasswordBox = nullptr;
};
