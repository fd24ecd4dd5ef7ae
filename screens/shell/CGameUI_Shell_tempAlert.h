#pragma once
// The panel the cover shows at start for a device that holds a guest
// account: the guest's name, a reminder to register, and three ways on:
// register now, log in with a registered account, or go on as the guest,
// which logs the guest in. When the server no longer knows this device's
// guest (3013) the box that says so leads to the guest registration panel.
// Main thread only.
#include <cstdint>

#include "screens/shell/GameUI_Shell_normalUI.h"

class CGameUI_Shell_tempAlert : public GameUI_Shell_normalUI {
 public:
  // The panel's mark in g_nCurShellPanel.
  static constexpr int32_t kPanelMark = 5;
  // The box whose closing replaces this panel by the guest registration.
  static constexpr int kBoxGuestGone = 1;
  // The guest's account is not this device's, or no longer exists.
  static constexpr int32_t kCodeGuestGone = 3013;

  // Autoreleased; null when the panel cannot be made.
  static CGameUI_Shell_tempAlert* create();

  void onEnter() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void BuildPanel() override;
  void ClearPanel() override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  // "Later": logs the saved guest in.
  void LoginAsGuest();
  void OpenRegister();
  void OpenLogin();

  void OnLoginReply(cocos2d::CCObject* object);
  void OnLoginTimeout(cocos2d::CCObject* object);

  GameUI_customBtn* GetRegisterButton() const { return m_pRegisterBtn; }
  GameUI_customBtn* GetLoginButton() const { return m_pLoginBtn; }
  GameUI_customBtn* GetLaterButton() const { return m_pLaterBtn; }

 private:
  void OnRegisterButton(cocos2d::CCObject* sender, unsigned int event);
  void OnLoginButton(cocos2d::CCObject* sender, unsigned int event);
  void OnLaterButton(cocos2d::CCObject* sender, unsigned int event);
  GameUI_customBtn* AddButton(const char* textKey, cocos2d::extension::SEL_CCControlHandler action, int keyCode);

  // Set by BuildPanel, not retained.
  GameUI_customBtn* m_pRegisterBtn = nullptr;
  GameUI_customBtn* m_pLoginBtn = nullptr;
  GameUI_customBtn* m_pLaterBtn = nullptr;
};
