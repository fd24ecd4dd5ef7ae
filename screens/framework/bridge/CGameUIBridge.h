#pragma once
// The game system's UI bridge (g_GameNeighbours.ui) over the flat bridge
// functions: what the game logic asks of the interface, handed to the
// pop texts, boxes, notifications and screens of the framework. Main thread
// only.
#include "GameSystem/src/system/hooks/IGameUIBridge.h"

class CGameUIBridge : public IGameUIBridge {
 public:
  // The fighters' looping sounds, through the battle's neighbours (the
  // battle report's counting sound comes with the report screen).
  void StopAllActorSounds() override;
  void NotifySocketDisconnected(int error) override;
  void OpenLevelLoadingScene() override;
  void RefreshPlayerBar() override;
  void NotifyNewMessage() override;
  void ShowBattleReport(int gameMode, int code) override;
  void OnCreateRoomResult(int error) override;
  void NotifyRoomUpdate() override;
  void ShowChangeTeamError(int code) override;
  void ShowFloatText(const char* text) override;
  void ShowToastText(const char* textKey) override;
  bool IsBattleInputBlocked() override;
  void ShowPopText(float x, float y, int coins, int exp, bool skill1, bool skill0) override;
  void ShowHintText(const char* text, float seconds) override;
  void ShowStoryText(const char* text, float seconds, uint8_t red, uint8_t green, uint8_t blue) override;
  void ShowKillerCard(const SPlayerInfo& killer, int32_t killText, int32_t killSound, int32_t gunId) override;
  // The card's flags: its weapon buy box open, a purchase from it under way.
  bool IsKillerCardShown() override;
  bool IsKillerCardBuying() override;
  void CloseKillerCard() override;
  bool PopNonBattleScene() override;
  // The join agent's pop-up (none without an agent).
  bool HasJoinRoomPrompt() override;
  bool JoinPromptedRoom() override;
  // The sight's reticule and the crosshair's point, kept for the battle
  // scene's scope and sight (the aim hint pair and the lock point).
  void SetSightReticule(int32_t reticuleId, bool scoped) override;
  void ClearSightReticule() override;
  void SetCrosshairScreenPos(float x, float y) override;
  void ShowLevelUpPopup(int32_t rank) override;
  void NotifyRoomStartTimer(int seconds) override;
  void NotifyRoomPlayerStateTimer(int seconds) override;
  void ToggleFrameRateDisplay() override;
  void StartLevelFromConsole(int32_t levelId) override;
  void ShowHttpWaiting(bool on) override;
  void ShowEnterRoomErrorText(int stage, int code) override;
};
