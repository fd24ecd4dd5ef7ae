/*
 * Hands each request of the game logic on to a free function, a registered neighbour or the
 * notification centre, and answers its questions from flags those keep. The class has no fields:
 * what it reports lives in the battle UI state, the killer card's flags and the join agent.
 * Several methods share their name with the free function they call, so the leading :: is needed
 * there; without it the method would call itself for ever. Some parameters of the interface have
 * no counterpart in the target function and are dropped.
 */
#include "screens/framework/bridge/CGameUIBridge.h"

#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "screens/framework/base/PopSignFlags.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/IJoinAgent.h"
#include "screens/framework/bridge/IUIBridgeNeighbours.h"
#include "screens/framework/util/actions/ReportSharedFunctions.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/RankUtilities.h"

void CGameUIBridge::StopAllActorSounds() {
  if (IBattleNeighbours* battle = g_GameNeighbours.battle) battle->StopFighterSounds();
  StopCountingSound();
}

void CGameUIBridge::NotifySocketDisconnected(int error) {
  // The room flow shows the lost connection's box; without one installed the
  // connection's own number shows the general text.
  if (GetRoomFlowController() != nullptr) {
    RoomFlowController().socketDisconnect(error);
    return;
  }
  // Stage 2 selects the connection table of EnterRoomErrorKey, so error 9 gives the session-full
  // text. Error 0 has no key and shows nothing.
  ShowEnterRoomErrorToast(2, error);
}

void CGameUIBridge::OpenLevelLoadingScene() { StartRoomLevelLoading(); }

void CGameUIBridge::RefreshPlayerBar() { ::RefreshPlayerBar(); }

void CGameUIBridge::NotifyNewMessage() { ::NotifyNewMessage(); }

void CGameUIBridge::ShowBattleReport(int gameMode, int code) { OpenBattleReport(gameMode, code); }

void CGameUIBridge::OnCreateRoomResult(int error) { ::OnCreateRoomResult(error); }

void CGameUIBridge::NotifyRoomUpdate() { ::NotifyRoomUpdate(); }

void CGameUIBridge::ShowChangeTeamError(int code) { ::ShowChangeTeamError(code); }

void CGameUIBridge::ShowFloatText(const char* text) { PushCentreMessage(text); }

void CGameUIBridge::ShowToastText(const char* textKey) { ::ShowTextToast(textKey); }

// A support dialog that is only requested blocks input too, which covers the time between the push
// of its scene and its open flag.
bool CGameUIBridge::IsBattleInputBlocked() {
  const SBattleUIState& state = BattleUIState();
  return state.supportDialogOpen || state.supportDialogRequested;
}

// The order changes on the way: skill1 marks the coins as doubled and skill0 the experience.
void CGameUIBridge::ShowPopText(float x, float y, int coins, int exp, bool skill1, bool skill0) {
  ShowKillRewardTexts(x, y, coins, skill1, exp, skill0);
}

// The seconds are not used: PushHintMessage shows each hint for 3 seconds. The numbers are tag 0,
// alignments 1 and 0, and no rise.
void CGameUIBridge::ShowHintText(const char* text, float) { PushHintMessage(text, 0, 1, 0, 0); }

// Time and colour are ignored; the text gets the centre queue's yellow and the kill-text time.
void CGameUIBridge::ShowStoryText(const char* text, float, uint8_t, uint8_t, uint8_t) { PushCentreMessage(text); }

void CGameUIBridge::ShowKillerCard(const SPlayerInfo& killer, int32_t killText, int32_t killSound, int32_t gunId) {
  ::ShowKillerCard(killer, killText, killSound, gunId);
}

bool CGameUIBridge::IsKillerCardShown() { return g_bPopSignBuyBoxOpen; }

bool CGameUIBridge::IsKillerCardBuying() { return g_bPopSignBuying; }

// The notification goes out before the flags are cleared, so a card on screen still finds its own
// state while it closes.
void CGameUIBridge::CloseKillerCard() {
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(kPopSignCloseNotification);
  // Without a card on screen nobody heard it; nothing may keep waiting.
  ClearPopSignFlags();
}

// CloseBattleOverlay returns 1 for any call in battle, even when no scene left, so the popped
// count must be checked as well.
bool CGameUIBridge::PopNonBattleScene() {
  int popped = 0;
  return CloseBattleOverlay(&popped) == 1 && popped == 1;
}

bool CGameUIBridge::HasJoinRoomPrompt() {
  IJoinAgent* agent = GetJoinAgent();
  return agent != nullptr && agent->HasJoinPopup();
}

bool CGameUIBridge::JoinPromptedRoom() {
  IJoinAgent* agent = GetJoinAgent();
  return agent != nullptr && agent->AcceptJoinPopup() == 1;
}

// A scoped reticule draws the scope's frame; a sight's reticule alone.
void CGameUIBridge::SetSightReticule(int32_t reticuleId, bool scoped) { SetAimHint(reticuleId, scoped ? 1 : 0); }

void CGameUIBridge::ClearSightReticule() { ClearAimHint(); }

void CGameUIBridge::SetCrosshairScreenPos(float x, float y) { SetAimLockPoint(x, y); }

void CGameUIBridge::ShowLevelUpPopup(int32_t rank) { ::ShowLevelUpPopup(rank, nullptr); }

void CGameUIBridge::NotifyRoomStartTimer(int seconds) { ::NotifyRoomStartTimer(seconds); }

void CGameUIBridge::NotifyRoomPlayerStateTimer(int seconds) { ::NotifyRoomPlayerStateTimer(seconds); }

void CGameUIBridge::ToggleFrameRateDisplay() { ToggleStatsDisplay(); }

// Does nothing during a battle, or for a level whose game mode is neither 0 nor 101.
void CGameUIBridge::StartLevelFromConsole(int32_t levelId) { StartLevelLoadingFromLobby(levelId); }

void CGameUIBridge::ShowHttpWaiting(bool on) { ::ShowHttpWaiting(on ? 1 : 0); }

void CGameUIBridge::ShowEnterRoomErrorText(int stage, int code) { ShowEnterRoomErrorToast(stage, code); }
