#pragma once
// The one strip across the top of every menu screen: portrait, rank,
// title and nickname, experience, coins and credits, stamina and spirit,
// VIP level, and the back, user-centre, friends and controller-help
// buttons. Made once for the process and re-parented into each screen that
// shows it; the screen that attached it last decides what back does.
// Main thread only.
#include <cstdint>
#include <vector>

#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/boxes/CMsgBoxDelegate.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
class CCSpriteUrl;
}  // namespace cocos2d
class CGameUI_messagebox;
class CUIKeyEvent;
class GameUI_control;
class GameUI_imgBtn;
class GameUI_progress;

class GameUI_playerBar : public cocos2d::CCLayer, public CMsgBoxDelegate {
 public:
  using BackHandler = cocos2d::SEL_CallFunc;

  // Box tags of the bar's own boxes; every screen hands their results on.
  static constexpr int kStaminaIntroBox = -1;
  static constexpr int kReplenishBox = 3000;
  static constexpr int kBuyStaminaBox = 3001;
  static constexpr int kInviteBox = 3003;
  static constexpr int kZOrder = 150;

  static GameUI_playerBar* sharedPlayerBar();
  // Whether the bar has been made.
  static bool IsCreated();
  // Out of its scene and gone; the next sharedPlayerBar makes a new one
  // (a new window or GL context, the program's end).
  static void PurgeSharedPlayerBar();

  virtual bool init() override;
  virtual bool OnKeyUp(CUIKeyEvent* event);
  virtual bool OnKeyDown(CUIKeyEvent* event);
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;

  void onEnter() override;
  void onExit() override;
  void draw() override;

  // Into the scene at z-order 150 (moved out of the last one without
  // cleanup); the target's handler runs on back. Both may be null: back
  // then pops the director's scene.
  void AttachToScene(cocos2d::CCNode* scene, cocos2d::CCObject* backTarget, BackHandler backHandler);
  void RefreshPlayerInfo();
  void SetEnabled(bool enabled);
  void HideBackButton();
  void ShowBackButton();
  void SetBackButtonEnabled(bool enabled);
  void SetKeysActive(bool active) { m_bKeysActive = active; }
  // True when back was taken: the stored handler always, else a pop while
  // enabled and not locked.
  bool DoBack();
  // A rank and coins not yet in the record, as a battle report counts them.
  void ShowRankProgress(int64_t experience, int coins);
  void HideStaminaInfo();
  // The friend panel of the owning menu screen; null none. Not owned.
  void SetFriendLayer(cocos2d::CCNode* layer) { m_pFriendLayer = layer; }

  // The stamina boxes: the replenishment box (tag 3000) opened over the
  // running scene, and the answer to any of the bar's boxes.
  static void ShowReplenishBox(CMsgBoxDelegate* delegate);
  static void OnMessageBoxResult(CMsgBoxDelegate* delegate, CGameUI_messagebox* box, int button, int tag, int jump);

  // Button handlers.
  void OnBackButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnUserCenterButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void ToggleFriendPanel(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OpenGamepadHelp(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnStaminaArea(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

  bool IsEnabled() const { return m_bEnabled; }
  bool IsLocked() const { return m_bLocked; }
  bool AreKeysActive() const { return m_bKeysActive; }
  int GetShownRank() const { return m_nShownRank; }
  cocos2d::CCObject* GetBackTarget() const { return m_pBackTarget; }
  GameUI_imgBtn* GetBackButton() const { return m_pBackBtn; }
  GameUI_imgBtn* GetUserCenterButton() const { return m_pUserCenterBtn; }
  GameUI_imgBtn* GetFriendsButton() const { return m_pFriendsBtn; }
  GameUI_imgBtn* GetGamepadButton() const { return m_pGamepadBtn; }
  cocos2d::CCNode* GetBackKeyIcon() const { return m_pBackKeyIcon; }
  cocos2d::CCSprite* GetRankIcon() const { return m_pRankIcon; }
  cocos2d::CCLabelTTF* GetRankLabel() const { return m_pRankLabel; }
  cocos2d::CCLabelTTF* GetNicknameLabel() const { return m_pNicknameLabel; }
  GameUI_progress* GetExpProgress() const { return m_pExpProgress; }
  cocos2d::CCLabelTTF* GetVipLabel() const { return m_pVipLabel; }
  cocos2d::CCLabelTTF* GetCoinsLabel() const { return m_pCoinsLabel; }
  cocos2d::CCLabelTTF* GetCreditsLabel() const { return m_pCreditsLabel; }
  cocos2d::CCSprite* GetCoinIcon() const { return m_pCoinIcon; }
  cocos2d::CCSprite* GetCreditIcon() const { return m_pCreditIcon; }
  cocos2d::CCLabelTTF* GetStaminaLabel() const { return m_pStaminaLabel; }
  cocos2d::CCLabelTTF* GetSpiritLabel() const { return m_pSpiritLabel; }
  GameUI_control* GetStaminaArea() const { return m_pStaminaArea; }
  cocos2d::CCSprite* GetHostAgentIcon() const { return m_pHostAgentIcon; }
  cocos2d::CCSpriteUrl* GetPortrait() const { return m_pPortrait; }

 private:
  GameUI_playerBar();
  ~GameUI_playerBar() override;
  void BuildLeftSide(float s, float h, float p);
  void BuildRightSide(float s, float w, float h);
  void BuildKeyHints(float s, float p);
  // The rank's icon from the texture cache, only when the rank changed.
  void ShowRankIcon(int rank);
  void ShowOnline(bool online);
  void UpdateFriendsButton();
  bool HasBackHandler() const { return m_pBackTarget != nullptr && m_pfnBackHandler != nullptr; }

  bool m_bEnabled = true;
  bool m_bGamepadConnected = false;
  bool m_bLocked = false;
  GameUI_imgBtn* m_pBackBtn = nullptr;
  GameUI_imgBtn* m_pUserCenterBtn = nullptr;
  cocos2d::CCNode* m_pBackKeyIcon = nullptr;
  GameUI_imgBtn* m_pGamepadBtn = nullptr;
  cocos2d::CCSpriteUrl* m_pPortrait = nullptr;
  cocos2d::CCSprite* m_pRankIcon = nullptr;
  cocos2d::CCLabelTTF* m_pRankLabel = nullptr;
  cocos2d::CCSprite* m_pHostAgentIcon = nullptr;
  GameUI_imgBtn* m_pFriendsBtn = nullptr;
  cocos2d::CCNode* m_pFriendLayer = nullptr;
  cocos2d::CCLabelTTF* m_pNicknameLabel = nullptr;
  GameUI_progress* m_pExpProgress = nullptr;
  int m_nShownRank = -1;
  cocos2d::CCLabelTTF* m_pVipLabel = nullptr;
  cocos2d::CCLabelTTF* m_pCoinsLabel = nullptr;
  cocos2d::CCLabelTTF* m_pCreditsLabel = nullptr;
  cocos2d::CCSprite* m_pCreditIcon = nullptr;
  cocos2d::CCSprite* m_pCoinIcon = nullptr;
  cocos2d::CCLabelTTF* m_pStaminaLabel = nullptr;
  cocos2d::CCLabelTTF* m_pSpiritLabel = nullptr;
  GameUI_control* m_pStaminaArea = nullptr;
  // Not retained: dropped when the bar leaves the stage, so a screen that
  // went away is never called.
  cocos2d::CCObject* m_pBackTarget = nullptr;
  BackHandler m_pfnBackHandler = nullptr;
  std::vector<cocos2d::CCNode*> m_vecKeyHints;
  bool m_bKeysActive = true;
  // The friends button's look at the network, once a game second.
  float m_fNetworkCheckTime = -1.0f;
  bool m_bNetworkReachable = false;
  bool m_bInBackHandler = false;
};
