#pragma once
// The calls from the game logic into the user interface that the game
// system and the game-flow hooks make: the logic-to-UI bridge
// (CGameUIBridge), installed in g_GameNeighbours.ui by the program.
#include <cstdint>

struct SPlayerInfo;

class IGameUIBridge {
 public:
  virtual ~IGameUIBridge() = default;
  // Stops the sounds of every player and AI actor and the shared loop.
  virtual void StopAllActorSounds() = 0;
  // The notice of a lost room connection.
  virtual void NotifySocketDisconnected(int error) = 0;
  // Replaces the running scene by the level-loading scene (0.5 s fade).
  virtual void OpenLevelLoadingScene() = 0;
  // The shared player bar shows the record afresh.
  virtual void RefreshPlayerBar() = 0;
  // Posts "GAME_EVENT_UI_LOGIC_NEW_MSG": the menus show the new-message mark.
  virtual void NotifyNewMessage() = 0;
  // Opens the battle report of the game mode with the result code.
  virtual void ShowBattleReport(int gameMode, int code) = 0;
  // The room screens' answers: creation result, room update (the room
  // view refreshed, then "GAME_EVENT_UI_ROOM_UPDATE"), change-team error.
  virtual void OnCreateRoomResult(int error) = 0;
  virtual void NotifyRoomUpdate() = 0;
  virtual void ShowChangeTeamError(int code) = 0;
  // A floating text on screen (UTF-8, never null).
  virtual void ShowFloatText(const char* text) = 0;
  // The 4-second toast (480 x 160 design points) with the language text of
  // the key; a UI that does not take it shows nothing.
  virtual void ShowToastText(const char* /*textKey*/) {}
  // A screen that takes the battle's input is open: the military-support
  // dialog, the battle report or the sign-in pop-up.
  virtual bool IsBattleInputBlocked() = 0;
  // A floating reward text rising from a screen point; the passive skills
  // 1 and 0 of the player choose its look.
  virtual void ShowPopText(float x, float y, int coins, int exp, bool skill1, bool skill0) = 0;
  // A UTF-8 hint text on the battle screen for the seconds, shown with the
  // story-hint display switches the level script set.
  virtual void ShowHintText(const char* text, float seconds) = 0;
  // A UTF-8 story text floating for the seconds in the colour (bytes).
  virtual void ShowStoryText(const char* text, float seconds, uint8_t red, uint8_t green, uint8_t blue) = 0;

  // The fighter's calls into the screens; a UI that does not take them
  // leaves them undone (and pops nothing).
  // The killer's card: the killer's player information, his kill-text and
  // kill-sound merchandise ids and the killing gun's table id (-1 none).
  virtual void ShowKillerCard(const SPlayerInfo& /*killer*/, int32_t /*killText*/, int32_t /*killSound*/,
                              int32_t /*gunId*/) {}
  // The killer's card: its weapon buy box open (the revive countdown
  // stands, arena rules pause), a purchase started from it runs; Close
  // posts "GAME_EVENT_UI_POP_SIGN_CLOSE".
  virtual bool IsKillerCardShown() { return false; }
  virtual bool IsKillerCardBuying() { return false; }
  virtual void CloseKillerCard() {}
  // The battle report's revive button: the local player, reset, revives
  // (CActorPlayer::ResetAndRevive counted).
  virtual void ResetAndReviveLocalPlayer();
  // The join-agent pop-up: one is live; accept its room (true when it
  // went ahead).
  virtual bool HasJoinRoomPrompt() { return false; }
  virtual bool JoinPromptedRoom() { return false; }
  // The HUD's sight: a reticule (scoped or not), the one of a sight
  // attachment, none, and the crosshair's place in pixels.
  virtual void SetSightReticule(int32_t /*reticuleId*/, bool /*scoped*/) {}
  virtual void SetSightReticuleByAttachment(int32_t /*attachmentId*/) {}
  virtual void ClearSightReticule() {}
  virtual void SetCrosshairScreenPos(float /*x*/, float /*y*/) {}
  // In a battle, pops the running scene unless it is the battle scene
  // (tag 1); whether it popped.
  virtual bool PopNonBattleScene() { return false; }
  // The rank-up toast on the battle screen.
  virtual void ShowLevelUpPopup(int32_t /*rank*/) {}
  // The room screens' countdowns in whole seconds, -1 for none: the
  // owner's start timer and a guest's ready or enter-game timer.
  virtual void NotifyRoomStartTimer(int /*seconds*/) {}
  virtual void NotifyRoomPlayerStateTimer(int /*seconds*/) {}

  // The debug console's screen operations; a UI that does not take them
  // leaves them undone.
  virtual void ToggleFrameRateDisplay() {}
  // Back to the root scene, then the level's loading scene (0.5 s fade).
  virtual void StartLevelFromConsole(int32_t) {}

  // The room client's calls; a UI that does not take them shows nothing.
  // The shared waiting overlay on or off.
  virtual void ShowHttpWaiting(bool /*on*/) {}
  // A room-entry error of the stage (0 the room server's answer, 1 the
  // entry checks) as a toast: its title with the code, and its text.
  virtual void ShowEnterRoomErrorText(int /*stage*/, int /*code*/) {}
};
