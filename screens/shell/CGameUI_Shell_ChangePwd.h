#pragma once
// The panel in which the owner of a registered account sets a new
// password: the user name, the old password, the new one and the new one
// again. The three are checked here before anything is sent; a change the
// server accepts leads back to a new user centre. The passwords live only
// in the boxes: nothing here stores or logs them. Main thread only.
#include <cstdint>

#include "screens/framework/widgets/CTextBoxDelegates.h"
#include "screens/shell/GameUI_Shell_normalUI.h"

namespace cocos2d {
class CCLabelTTF;
}
class GameUI_TextBox;

class CGameUI_Shell_ChangePwd : public GameUI_Shell_normalUI, public CTextBoxEnterPressDelegate {
 public:
  // The panel's mark in g_nCurShellPanel.
  static constexpr int32_t kPanelMark = 8;
  // The box of a changed password; closing it opens the user centre.
  static constexpr int kBoxChanged = 1;
  static constexpr int kMaxPasswordBytes = 20;

  // Autoreleased; null when the panel cannot be made.
  static CGameUI_Shell_ChangePwd* create();

  void onEnter() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void BuildPanel() override;
  void ClearPanel() override;
  // A new user centre over the same parent.
  void OnReturnButton() override;
  // Checks the three boxes; the first row at fault says why, else the
  // change is sent.
  void OnConfirmButton() override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnTextBoxEnterPressed() override { OnConfirmButton(); }

  void OnChangePwdReply(cocos2d::CCObject* object);
  void OnChangePwdTimeout(cocos2d::CCObject* object);

  GameUI_TextBox* GetOldPwdBox() const { return m_pOldPwdBox; }
  GameUI_TextBox* GetNewPwdBox() const { return m_pNewPwdBox; }
  GameUI_TextBox* GetReNewPwdBox() const { return m_pReNewPwdBox; }
  cocos2d::CCLabelTTF* GetOldPwdMsg() const { return m_pOldPwdMsg; }
  cocos2d::CCLabelTTF* GetNewPwdMsg() const { return m_pNewPwdMsg; }
  cocos2d::CCLabelTTF* GetReNewPwdMsg() const { return m_pReNewPwdMsg; }

 private:
  // A password row's box on its frame from `left`, and its message line
  // after it.
  GameUI_TextBox* AddPasswordBox(float left, float y, cocos2d::CCLabelTTF** message);
  // The box being typed into, or null.
  GameUI_TextBox* EditedBox() const;

  GameUI_TextBox* m_pOldPwdBox = nullptr;
  GameUI_TextBox* m_pNewPwdBox = nullptr;
  GameUI_TextBox* m_pReNewPwdBox = nullptr;
  cocos2d::CCLabelTTF* m_pOldPwdMsg = nullptr;
  cocos2d::CCLabelTTF* m_pNewPwdMsg = nullptr;
  cocos2d::CCLabelTTF* m_pReNewPwdMsg = nullptr;
};
