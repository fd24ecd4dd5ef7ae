#pragma once
// The real-time lobby: the menu frame with the shared player bar, the shop
// column (the "top bar") and the tool bar; four battle modes as icons on
// the main area, a side panel with the chosen mode's picture, description,
// enter button and the matchmaking agent's settings button; tabs to the
// campaign and arena lobbies.
//
// A first touch on a mode selects it, a second starts it: mode 0 opens the
// automatic matching settings (a quick-started match), mode 1 room creation,
// mode 2 is not playable yet (coming-soon box), mode 3 the room list. Off
// Wi-Fi the player confirms first. The join agent rests while the lobby is
// on stage. The controller walks the icons with the d-pad as in the arena
// lobby; a short left-trigger press opens the campaign lobby. Main thread.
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

class CGameUI_Scene_Lobby_RTMultiPlayer : public CModeLobbyScene {
 public:
  static constexpr int kNodeTag = 105;
  static constexpr int kGameMode = 301;
  static constexpr int kModeCount = 4;
  // Message boxes: the two advanced-control reminders, the Wi-Fi question
  // of mode m (kNoWiFiBox + m).
  static constexpr int kReminderBox = 1;
  static constexpr int kReminderOptionsBox = 2;
  static constexpr int kNoWiFiBox = 10;
  // Guide steps met here.
  static constexpr int32_t kGuideShownFrom = 2003;
  static constexpr int32_t kRoomGuideStep = 3000;
  static constexpr int32_t kRoomPointerStep = 3001;
  static constexpr int32_t kGuideChapterDone = 4000;
  // The tool bar's button the guide points at.
  static constexpr int kGuideToolTag = 4;

  // The mode chosen last, for the life of the process (0 at first).
  static int s_nLastRTMode;

  static cocos2d::CCScene* scene();
  static CGameUI_Scene_Lobby_RTMultiPlayer* create();
  // The process-wide state as a new process has it (tests).
  static void ResetProcessState();

  CGameUI_Scene_Lobby_RTMultiPlayer();
  ~CGameUI_Scene_Lobby_RTMultiPlayer() override;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  void UpdateFrame(float dt) override;
  void OnBack() override;
  void SetTopBarEnabled(bool enabled) override;
  void OnToolsBarEvent(int tag) override;
  void OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) override;
  void OnFreshGuide(int step) override;

  void OnModeIcon0(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnModeIcon1(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnModeIcon2(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnModeIcon3(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnEnterButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnAgentSettingsButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnCampaignTab(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnArenaTab(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnBackButton();
  // Marks the mode (-1: none) chosen, with the click when asked.
  void SelectMode(int mode, bool sound) override;

  cocos2d::extension::CCControl* GetModeIcon(int mode) { return GetLobbyModeIcon(this, mode); }
  cocos2d::CCNode* GetSelectFrame(int mode) { return GetLobbyModeFrame(this, mode); }
  GameUI_customBtn* GetAgentButton() { return m_pAgentButton; }
  cocos2d::CCNode* GetAgentKeyIcon() { return m_pAgentKeyIcon; }
  cocos2d::CCLabelTTF* GetDescLabel() { return m_pDescLabel; }
  cocos2d::CCSprite* GetModePicture() { return m_pModePicture; }
  GameUI_imgBtn* GetCampaignTab() { return m_pCampaignTab; }
  GameUI_imgBtn* GetArenaTab() { return m_pArenaTab; }

 private:
  void BuildModeIcons();
  void BuildSidePanel(float s);
  void BuildTabs();
  void TouchMode(int mode);
  // The mode's action, on Wi-Fi or once the player agreed to go without.
  void RunMode(int mode);
  void ShowAdvancedControlReminder();
  bool HandleOwnKeyDown(int code) override;
  void PressEnterButton() override;
  bool OnTriggerTap() override;

  GameUI_customBtn* m_pAgentButton = nullptr;
  cocos2d::CCNode* m_pAgentKeyIcon = nullptr;
  cocos2d::CCLabelTTF* m_pDescLabel = nullptr;
  cocos2d::CCSprite* m_pModePicture = nullptr;
  GameUI_imgBtn* m_pCampaignTab = nullptr;
  GameUI_imgBtn* m_pArenaTab = nullptr;
};
