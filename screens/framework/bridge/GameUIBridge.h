#pragma once
// The flat functions through which game and room logic reach the user
// interface: floating reward and message texts, the anchors the 2D battle
// widgets read, room notifications, room-error boxes and toasts, the
// in-battle screens (opened through the screen builders), scene changes and
// rank texts. The logic never builds a screen itself. Main thread only.
#include <cstdint>
#include <string>

#include "cocos2d/core/CCPoint.h"
#include "cocos2d/core/CCSize.h"

class CMsgBoxDelegate;
class CPopTextFIFO;
struct SKillerCardInfo;
struct SPlayerInfo;

// Game modes with floating reward texts and in-battle charts.
bool IsRewardTextMode(int mode);

// Floating texts (dropped outside the reward modes).
void ShowCoinPopText(float x, float y, int amount, bool doubled, int queueValue);
void ShowExpPopText(float x, float y, int amount, bool doubled, int queueValue);
void ShowKillRewardTexts(float x, float y, int coins, bool coinsDoubled, int exp, bool expDoubled);
void PushCentreMessage(const char* text);
void PushHintMessage(const char* text, int a, int b, int c, int d);
CPopTextFIFO& GetCentreMessageQueue();
CPopTextFIFO& GetHintMessageQueue();

// Anchors and states the battle widgets read.
struct SHudAnchor {
  int32_t a = 0;
  int32_t b = 0;
  cocos2d::CCPoint point1;
  cocos2d::CCPoint point2;
  cocos2d::CCSize size{100, 100};
};
struct SBattleUIState {
  int32_t aimHint[2] = {-1, 1};
  cocos2d::CCPoint aimLockPoint;
  // Nothing has placed the lock point yet (it then means nothing).
  bool aimLockPointSet = false;
  int32_t moveState = 0;
  int32_t rotateState = 0;
  SHudAnchor radar;
  SHudAnchor rage;
  SHudAnchor support;
  bool pauseDialogOpen = false;
  bool chartOpen = false;
  bool supportDialogOpen = false;
  bool supportDialogRequested = false;
};
SBattleUIState& BattleUIState();
// Back to the start values (a new battle, tests).
void ResetBattleUIState();

// Where the scope's aim button stands: the middle and width of the HUD's
// "AimUI" element, or a small square in the bottom right corner without one.
void GetAimButtonArea(float* x, float* y, float* size);
void SetAimHint(int a, int b);
void ClearAimHint();
void SetAimLockPoint(float x, float y);
void SetMoveControlState(int value);
void SetRotateControlState(int value);
void SetRadarAnchor(int a, float x, float y, int b, float sx, float sy);
void SetRageAnchor(int a, float x, float y, int b, float sx, float sy);
void SetSupportAnchor(int a, float x, float y, int b, float sx, float sy);

// Notifications and forwarders.
void NotifyRoomUpdate();
void NotifyRoomPlayerStateTimer(int seconds);
void NotifyRoomStartTimer(int seconds);
void NotifyNewMessage();
void NotifySnsCancelAuthorize();
void RefreshPlayerBar();
void OnCreateRoomResult(int result);
void ForwardRoomStateToNetInterface(int value);
void ResumeGame();
// The local player revived where he stands: weapons rebuilt from the
// loadout, his revive counted, the revive sent to the room in a networked
// battle. Nothing without a local player.
void RevivePlayerInPlace();
bool ToggleStatsDisplay();

// Room errors: the text key of a stage and code (null for code 0), the box
// (tag 3201) and the toast; the change-team toast; the avatar binding.
constexpr int kRoomErrorBoxTag = 3201;
const char* EnterRoomErrorKey(int stage, int code, bool toast);
std::string EnterRoomErrorTitle(int code);
void ShowEnterRoomError(int stage, int code, CMsgBoxDelegate* delegate);
void ShowEnterRoomErrorToast(int stage, int code);
void ShowChangeTeamError(int code);
// The 4-second toast with the language text of the key.
void ShowTextToast(const char* textKey);
// The same toast with a text already made.
void ShowToastText(const std::string& text);
void OnSnsBindingResult(int platform);

// In-battle screens (pushed in a 0.2 s fade unless said otherwise); one
// whose builder is not registered is logged and not opened.
void OpenPauseDialog(int mode);
// The score chart of the mode and rules type (modes 101, 201 to 203, 301
// and 302; not while it or the pause dialog is open); the game paused
// outside real-time modes until the chart closes. The flag lets its keys
// close it (every caller sets it).
void OpenInBattleChart(int mode, int rulesType, int closeOnBack);
// The same for the running battle's mode and rules; 1 when it opened.
int OpenInBattleChartForMode(int closeOnBack);
void ToggleSupportDialog(int mode);
void CloseSupportDialogAfterBuy();
int CloseBattleOverlay(int* popped);
// The battle report of the game mode with the result code (1 won), over the
// paused battle; a won offline battle first sets the option record's
// rating-prompt counter to 0 and saves the option file.
void OpenBattleReport(int gameMode, int code);
// The killer's card of the player: the kill text is the name text of the
// kill-text merchandise, the sound the name of the kill-sound merchandise,
// the gun the killer's record's gun of that table id (none: offers only);
// shown for "f_PlayerReviveTime" + "f_PlayerDyingTime" seconds.
void ShowKillerCard(const SPlayerInfo& killer, int32_t killText, int32_t killSound, int32_t gunId);
// How the card is shown; installed by the stores (InstallKillerCard).
using KillerCardShowFunction = void (*)(const char* portrait, const char* title, const char* nickname, int level,
                                        const char* killText, const char* soundName, const SKillerCardInfo* killer,
                                        float duration, int preview);
void SetKillerCardShowFunction(KillerCardShowFunction show);

// The level through the room functions (GLI_LoadRoomLevel): the game
// mode's fight start, the level loaded into the battle state, and the room
// told; false when it did not load.
bool RequestLoadLevel(int levelId);
// Forgets every text box that entered the stage.
void ClearTextBoxRegistry();
// A new battle: the in-battle chart, the military-support dialog and the
// killer's card count as closed.
void ClearBattleShownFlags();

// Scene changes into the loading scene (0.5 s fade, from the root scene).
void StartRoomLevelLoading();
void StartLevelLoadingFromLobby(int levelId);
