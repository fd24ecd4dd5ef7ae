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
#include "screens/lobby/CModeLobbyScene.h"
#include "screens/lobby/LobbyControls.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_imgBtn;

class CGameUI_Scene_Lobby_AsyncMultiPlayer : public CModeLobbyScene {
 public:
  static constexpr int kNodeTag = 104;
  static constexpr int kGameMode = 202;
  static constexpr int kModeCount = 4;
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

  CGameUI_Scene_Lobby_AsyncMultiPlayer();
  ~CGameUI_Scene_Lobby_AsyncMultiPlayer() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void OnBack() override;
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
  void SelectMode(int mode, bool sound) override;

  cocos2d::extension::CCControl* GetModeIcon(int mode);
  cocos2d::CCNode* GetSelectFrame(int mode);
  cocos2d::CCLabelTTF* GetDescLabel() { return m_pDescLabel; }
  cocos2d::CCSprite* GetModePicture() { return m_pModePicture; }
  GameUI_imgBtn* GetCampaignTab() { return m_pCampaignTab; }
  GameUI_imgBtn* GetMultiplayerTab() { return m_pMultiplayerTab; }

 private:
  void BuildModeIcons();
  void BuildSidePanel(float s);
  void BuildTabs();
  // The mode's action when it is the selected one; else it is selected.
  void TouchMode(int mode);
  void EnterMode(int mode);
  void PressEnterButton() override;
  bool OnTriggerTap() override;

  cocos2d::CCLabelTTF* m_pDescLabel = nullptr;
  cocos2d::CCSprite* m_pModePicture = nullptr;
  GameUI_imgBtn* m_pCampaignTab = nullptr;
  GameUI_imgBtn* m_pMultiplayerTab = nullptr;
};
