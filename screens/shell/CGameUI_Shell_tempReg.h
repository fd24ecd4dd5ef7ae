#pragma once
// The first panel on a device without an account: the short way creates a
// guest account on the server with one tap and logs in with it; the other
// two buttons open the registration and login panels. Only builds with the
// game's own accounts come here; a partner build that does is refused and
// the cover gets its controls back. Main thread only.
#include <cstdint>

#include "screens/shell/GameUI_Shell_normalUI.h"

class GameUI_normalBtn;

class CGameUI_Shell_tempReg : public GameUI_Shell_normalUI {
 public:
  // The panel's mark in g_nCurShellPanel.
  static constexpr int32_t kPanelMark = 4;

  // Autoreleased; null when the panel cannot be made.
  static CGameUI_Shell_tempReg* create();

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void BuildPanel() override;
  void ClearPanel() override;
  // The boxes of this panel only inform.
  void OnMsgBoxResult(CGameUI_messagebox*, int, int, int) override {}

  // The short way: a guest account with a name the server chooses.
  void RegisterGuest();
  void OpenRegister();
  void OpenLogin();

  void OnRegisterReply(cocos2d::CCObject* object);
  void OnRegisterTimeout(cocos2d::CCObject* object);

  GameUI_normalBtn* GetShortWayButton() const { return m_pShortWayBtn; }
  GameUI_normalBtn* GetRegisterButton() const { return m_pRegisterBtn; }
  GameUI_normalBtn* GetLoginButton() const { return m_pLoginBtn; }

 private:
  void OnShortWayButton(cocos2d::CCObject* sender, unsigned int event);
  void OnRegisterButton(cocos2d::CCObject* sender, unsigned int event);
  void OnLoginButton(cocos2d::CCObject* sender, unsigned int event);
  GameUI_normalBtn* AddButton(const char* textKey, cocos2d::extension::SEL_CCControlHandler action, int keyCode);

  GameUI_normalBtn* m_pShortWayBtn = nullptr;
  GameUI_normalBtn* m_pLoginBtn = nullptr;
  GameUI_normalBtn* m_pRegisterBtn = nullptr;
  // Set when this build's accounts are a partner's: the panel only leaves.
  bool m_bRefused = false;
};
