#pragma once
// The frame every menu screen stands on: a full-screen background, the
// bottom strip with the rolling chat and notice line, a right-hand frame
// with a panel for the screen's own content, a bottom frame with two layers
// for bottom content, a content area over a translucent backdrop, the
// assistant, notice and mail buttons at the top right, an optional shop
// column at the left with four shop buttons and their controller key
// hints, an optional tool bar, the chat button, the clock and the friend
// panel. On entering, the shared player bar joins the screen.
//
// Every frame it keeps the clock, the mail button and the key hints up to
// date and offers the join prompt; it answers the controller's keys (the
// left trigger held turns A, B, X and Y into the shop buttons), shows the
// player's pending notices in a box, and routes the results of its boxes.
// A derived screen calls BuildScene from its init once, then fills the
// right panel, the content layer and the bottom layers. Without network the
// top-right buttons, the friend panel and the chat button are not built.
// Main thread only.
#include <cstdint>

#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/CGameUI_SceneBase.h"
#include "screens/framework/base/CToolsBarDelegate.h"

namespace cocos2d {
class CCLabelTTF;
class CCLayer;
class CCSprite;
}  // namespace cocos2d
class CMenuFriendPanel;
class CMenuToolsBar;
class GameUI_RollFrame;
class GameUI_control;
class GameUI_imgBtn;

class GameUI_normalScene : public CGameUI_SceneBase, public CToolsBarDelegate {
 public:
  // Kinds of frame.
  static constexpr int kFullFrame = 0;
  static constexpr int kNoRightFrame = 1;
  static constexpr int kFrameWithoutTopButtons = 2;
  // Tags of the shop buttons, the content backdrop and the mail pulse.
  static constexpr int kUAVShopTag = 1000;
  static constexpr int kArmoryShopTag = 1001;
  static constexpr int kItemShopTag = 1002;
  static constexpr int kArmoryBarTag = 1003;
  static constexpr int kBackdropTag = 1111;
  static constexpr int kMailPulseTag = 10;
  // Box tags handled here.
  static constexpr int kNoticeBoxTag = 99999;
  static constexpr int kAccountBindingBoxTag = 3102;
  // The key cool-down after a box result and the join prompt's period.
  static constexpr float kBoxKeyCooldown = 2.0f;
  static constexpr float kAgentCheckSeconds = 2.0f;

  // Where the frame reads whether the network can be reached (tests);
  // null: the machine's status.
  using NetworkStatusSource = int (*)();
  static void SetNetworkStatusSource(NetworkStatusSource source);
  // The network as the menus see it (the source above, or the platform's).
  static bool IsNetworkReachable();
  // The network status from that source (platform::CNetworkStatus codes).
  static int GetNetworkStatus();
  // The friend panel's size of the last frame built (its default height).
  static cocos2d::CCSize GetFriendPanelSize();

  GameUI_normalScene();
  ~GameUI_normalScene() override;

  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void OnBack() override;
  void UpdateFrame(float dt) override;
  bool OnKeyUp(CUIKeyEvent* event) override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  // False when the layer's init failed; nothing is built then.
  virtual bool BuildScene(int kind, bool shopColumn, bool toolsBar);
  virtual void SetTopBarEnabled(bool enabled);
  void OnToolsBarEvent(int) override {}
  // The item shops build their pages here.
  virtual bool BuildShopPage() { return true; }
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnFreshGuide(int step) override;

  // x < 0 is half the screen's width; see the source for the moves.
  void SetChatButtonX(float x);
  void SetChatButtonEnabled(bool enabled);
  // The shop column's child of the tag as a control, or null.
  cocos2d::extension::CCControl* GetShopButton(int tag);
  // The sum of the unread counters, or -1 without the player's record.
  int RefreshUnreadMail();
  void UpdateClock();
  void UpdateMailIndicator();
  void RefreshNoticeIndicator();
  void OnNewMessage(cocos2d::CCObject* sender);

  // Button actions.
  void OpenAssistantDialog(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OpenMailScene(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OpenUAVShop(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OpenArmoryShop(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OpenItemShop(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OpenArmoryBar(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OpenChatDialog(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void ShowNoticeBox(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

  int GetKind() const { return m_nKind; }
  int GetMailKind() const { return m_nMailKind; }
  bool IsTopBarEnabled() const { return m_bTopBarEnabled; }
  CMenuToolsBar* GetToolsBar() { return m_pToolsBar; }
  GameUI_imgBtn* GetAssistantButton() { return m_pAssistantButton; }
  GameUI_imgBtn* GetChatButton() { return m_pChatButton; }
  GameUI_imgBtn* GetMailButton() { return m_pMailButton; }
  cocos2d::CCLabelTTF* GetMailCaption() { return m_pMailCaption; }
  cocos2d::CCSprite* GetUnreadMailMark() { return m_pUnreadMailMark; }
  CMenuFriendPanel* GetFriendPanel() { return m_pFriendPanel; }
  GameUI_RollFrame* GetRollFrame() { return m_pRollFrame; }
  cocos2d::CCLabelTTF* GetClockLabel() { return m_pClockLabel; }
  GameUI_control* GetNoticeControl() { return m_pNoticeControl; }
  cocos2d::CCSprite* GetNoticeIcon() { return m_pNoticeIcon; }
  cocos2d::CCSprite* GetRightFrame() { return m_pRightFrame; }
  cocos2d::CCLayer* GetRightPanel() { return m_pRightPanel; }
  cocos2d::CCLayer* GetContentLayer() { return m_pContentLayer; }
  cocos2d::CCLayer* GetBottomLayer() { return m_pBottomLayer; }
  cocos2d::CCLayer* GetBottomRightLayer() { return m_pBottomRightLayer; }
  cocos2d::CCLayer* GetShopColumn() { return m_pShopColumn; }
  // The key hint of shop button 1000 + index, or null.
  cocos2d::CCNode* GetKeyHint(int index) { return index >= 0 && index < 4 ? m_pKeyHints[index] : nullptr; }

 private:
  bool IsLeftTriggerHeld() const;
  bool IsShopColumnShown();
  void BuildTopRightButtons(float s, float w, float top);
  void BuildShopColumn(float s, float columnHeight);
  void BuildChatButton(float s, float w);
  void UpdateKeyHints();
  void UpdateJoinPrompt();
  void OnNoticeBoxResult(int button);

  int32_t m_nKind = 0;
  bool m_bShopColumnWanted = false;
  float m_fLastAgentCheck = 0.0f;
  CMenuToolsBar* m_pToolsBar = nullptr;
  GameUI_imgBtn* m_pAssistantButton = nullptr;
  GameUI_imgBtn* m_pChatButton = nullptr;
  CMenuFriendPanel* m_pFriendPanel = nullptr;
  int32_t m_nMailKind = -1;
  GameUI_RollFrame* m_pRollFrame = nullptr;
  cocos2d::CCSprite* m_pUnreadMailMark = nullptr;
  bool m_bMarkShown = false;
  cocos2d::CCLabelTTF* m_pClockLabel = nullptr;
  GameUI_imgBtn* m_pMailButton = nullptr;
  cocos2d::CCLabelTTF* m_pMailCaption = nullptr;
  cocos2d::CCLabelTTF* m_pMailCaptionShadow = nullptr;
  int32_t m_nUnreadSystem = 0;
  int32_t m_nUnreadPlayer = 0;
  int32_t m_nUnreadRequests = 0;
  GameUI_control* m_pNoticeControl = nullptr;
  cocos2d::CCSprite* m_pNoticeIcon = nullptr;
  cocos2d::CCSprite* m_pRightFrame = nullptr;
  cocos2d::CCLayer* m_pRightPanel = nullptr;
  cocos2d::CCLayer* m_pContentLayer = nullptr;
  cocos2d::CCLayer* m_pBottomLayer = nullptr;
  cocos2d::CCLayer* m_pBottomRightLayer = nullptr;
  cocos2d::CCLayer* m_pShopColumn = nullptr;
  cocos2d::CCNode* m_pKeyHints[4] = {};
  bool m_bTopBarEnabled = true;
};
