#pragma once
// The base of the game's dialogs: a background by style, a bottom strip, a
// top bar with a back button, a title and the matchmaking-host icon, and a
// content layer the derived dialog fills. Shown in a scene of its own pushed
// on the director and closed by popping it. In a battle a dialog without a
// background shows the live 3D view behind it through the post-processing
// node and hides the battle HUD while it is open. Main thread only.
#include "screens/framework/base/CGameUI_SceneBase.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
namespace extension {
class CCControl;
}
}  // namespace cocos2d

class CGameUI_Dialog_normalDialog : public CGameUI_SceneBase {
 public:
  // Dialogs under this node tag leave the join agent alone when they close.
  static constexpr int kNoJoinAgentTag = 100;

  CGameUI_Dialog_normalDialog() = default;

  // Pushes the dialog in a new scene of its own; false when it is null.
  static bool ShowInOwnScene(CGameUI_Dialog_normalDialog* dialog);

  void onEnter() override;
  void onExit() override;
  bool init() override;
  void OnBack() override;
  void UpdateFrame(float dt) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  // Style 1: window-frame background; 2: the common page; any other keeps
  // the background a derived dialog placed in m_pBackground, or none.
  virtual bool BuildDialog(int style);
  virtual void SetCloseEnabled(bool enabled);
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  virtual void OnCloseButton();

  cocos2d::CCLayer* GetContentLayer() { return m_pContentLayer; }
  cocos2d::CCLayer* GetTopBar() { return m_pTopBar; }
  cocos2d::CCLabelTTF* GetTitleLabel() { return m_pTitleLabel; }
  cocos2d::extension::CCControl* GetBackButton() { return m_pBackButton; }
  cocos2d::CCNode* GetHostAgentIcon() { return m_pHostAgentIcon; }
  cocos2d::CCNode* GetBackground() { return m_pBackground; }

 protected:
  void OnBackButtonEvent(cocos2d::CCObject* sender, unsigned int event);

  int32_t m_nStyle = 2;
  bool m_bCloseOnBack = true;
  cocos2d::CCNode* m_pBackground = nullptr;
  cocos2d::CCNode* m_pHostAgentIcon = nullptr;
  cocos2d::extension::CCControl* m_pBackButton = nullptr;
  cocos2d::CCNode* m_pTitleOrnament = nullptr;
  cocos2d::CCLabelTTF* m_pTitleLabel = nullptr;
  cocos2d::CCLayer* m_pTopBar = nullptr;
  cocos2d::CCLayer* m_pBottomStrip = nullptr;
  cocos2d::CCLayer* m_pContentLayer = nullptr;
  bool m_bCloseEnabled = true;

 private:
  bool HidesBattleHUD() { return m_pBackground == nullptr; }
  void ShowBattleBehind();

  int32_t m_nKeptHUDHidden = 0;
  bool m_bKeptHUD = false;
};
