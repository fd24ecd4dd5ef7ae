#pragma once
// The arena lobby: the menu frame with the shared player bar, the shop
// column (the "top bar") and the tool bar; four arena mode icons on the
// main area and a side panel with the chosen mode's picture, description
// and enter button; tabs to the campaign and real-time lobbies.
//
// A first touch on a mode selects it, a second enters it: mode 0 opens the
// challenge lobby, mode 1 refreshes the bodyguard list and pushes the
// death-match dialog, modes 2 and 3 are not playable yet (coming-soon box).
// The controller walks the icons with the d-pad, steps from the leftmost
// onto the shop column and back with right; a short left-trigger press
// opens the real-time lobby. The mode chosen last is chosen again on the
// next visit. Main thread only.
#include <cstdint>

#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/lobby/LobbyControls.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_imgBtn;

class CGameUI_Scene_Lobby_AsyncMultiPlayer : public GameUI_normalScene {
 public:
  static constexpr int kNodeTag = 104;
  static constexpr int kGameMode = 202;
  static constexpr int kModeCount = 4;
  // Focus areas of the controller.
  static constexpr int kFocusIcons = 0;
  static constexpr int kFocusTopBar = 1;
  // Tags in the main area: icon 100 + mode, selection frame 200 + mode;
  // inside an icon: its name and the split lines of either state.
  static constexpr int kIconTag = kLobbyModeIconTag;
  static constexpr int kSelectFrameTag = kLobbyModeFrameTag;
  static constexpr int kNameTag = kLobbyModeNameTag;
  static constexpr int kTopLineTag = kLobbyTopLineTag;
  static constexpr int kTopLineSelectedTag = kLobbyTopLineSelectedTag;
  static constexpr int kBottomLineTag = kLobbyBottomLineTag;
  static constexpr int kBottomLineSelectedTag = kLobbyBottomLineSelectedTag;
  // Guide steps met here.
  static constexpr int32_t kQuestGuideStep = 1000;
  static constexpr int32_t kQuestPointerStep = 1001;
  static constexpr int32_t kArenaGuideStep = 1006;
  static constexpr int32_t kArenaEnterStep = 1007;
  static constexpr int32_t kArenaDoneStep = 1008;

  // The mode chosen last, for the life of the process (0 at first).
  static int s_nLastArenaMode;

  static cocos2d::CCScene* scene();
  static CGameUI_Scene_Lobby_AsyncMultiPlayer* create();
  // The process-wide state as a new process has it (tests).
  static void ResetProcessState();
  // Where each mode icon stands, as fractions of the main area (x of its
  // width, y of its height).
  static cocos2d::CCPoint ModePosition(int mode);
  // The mode nearest to `from` on the side of the d-pad key, judged on that
  // key's axis only; -1 when none lies that way.
  static int FindNeighbourMode(int from, int keyCode);

  CGameUI_Scene_Lobby_AsyncMultiPlayer();
  ~CGameUI_Scene_Lobby_AsyncMultiPlayer() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void UpdateFrame(float dt) override;
  bool OnKeyUp(CUIKeyEvent* event) override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void OnBack() override;
  void SetTopBarEnabled(bool enabled) override;
  void OnToolsBarEvent(int tag) override;
  void OnFreshGuide(int step) override;

  // The mode icons' actions: select, or enter the selected mode.
  void OnModeIcon0(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnModeIcon1(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnModeIcon2(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnModeIcon3(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnEnterButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnCampaignTab(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnMultiplayerTab(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBackButton();
  // Marks the mode (-1: none) chosen, with the click when asked.
  void SelectMode(int mode, bool sound);
  // The focus frame onto the shop button of the tag, shown or hidden.
  void SetShopButtonFocus(int tag, bool focused);

  int GetSelectedMode() const { return m_nSelectedMode; }
  int GetFocusArea() const { return m_nFocusArea; }
  int GetFocusedShopTag() const { return m_nFocusedShopTag; }
  cocos2d::extension::CCControl* GetModeIcon(int mode);
  cocos2d::CCNode* GetSelectFrame(int mode);
  GameUI_customBtn* GetEnterButton() { return m_pEnterButton; }
  cocos2d::CCNode* GetConfirmKeyIcon() { return m_pConfirmKeyIcon; }
  cocos2d::CCLabelTTF* GetDescLabel() { return m_pDescLabel; }
  cocos2d::CCSprite* GetModePicture() { return m_pModePicture; }
  cocos2d::CCSprite* GetShopFocusFrame() { return m_pShopFocusFrame; }
  GameUI_imgBtn* GetCampaignTab() { return m_pCampaignTab; }
  GameUI_imgBtn* GetMultiplayerTab() { return m_pMultiplayerTab; }

 private:
  void BuildModeIcons();
  void BuildSidePanel(float s);
  void BuildTabs();
  void BuildShopFocusFrame();
  // The mode's action when it is the selected one; else it is selected.
  void TouchMode(int mode);
  void EnterMode(int mode);
  void SetEnterButtonActive(bool active);
  bool HandleOwnKeyDown(int code);
  bool HandleTopBarKey(int code);

  GameUI_customBtn* m_pEnterButton = nullptr;
  cocos2d::CCNode* m_pConfirmKeyIcon = nullptr;
  cocos2d::CCLabelTTF* m_pDescLabel = nullptr;
  cocos2d::CCSprite* m_pModePicture = nullptr;
  int m_nFocusArea = kFocusIcons;
  int m_nFocusedShopTag = kUAVShopTag;
  cocos2d::CCSprite* m_pShopFocusFrame = nullptr;
  int m_nSelectedMode = -1;
  GameUI_imgBtn* m_pCampaignTab = nullptr;
  GameUI_imgBtn* m_pMultiplayerTab = nullptr;
};
