/*
 * Maps a battle's mode, result and death flag to a route, a caption key or a yes-or-no by switches
 * and comparisons alone, so equal arguments give equal answers and the calls need no order. The
 * online test includes the versus test, so a mode added to the versus set counts as online too. A
 * mode without a case of its own takes the kCoverOrOffline route from both buttons.
 */
#include "screens/report/ReportRouting.h"

#include "GameSystem/src/system/CGameSystem.h"

bool IsReportVersusMode(int32_t mode) {
  return mode == CGameSystem::kModeArenaChallenge || mode == CGameSystem::kModeArenaVS ||
         mode == CGameSystem::kModeMultiPlayerVS;
}

bool IsReportOnlineMode(int32_t mode) {
  return mode == CGameSystem::kModeCampaign || mode == CGameSystem::kModeArenaCooperation ||
         mode == CGameSystem::kModeMultiPlayerCooperation || IsReportVersusMode(mode);
}

EReportRoute GetReportContinueRoute(int32_t mode, int32_t result, bool dead, int32_t currentMode) {
  switch (mode) {
    case CGameSystem::kModeCampaign:
      // Death is tested before the result: a dead campaign player is offered the revive whatever
      // `result` holds. Alive, a result of 1 can reach the lottery, while 0 or 2 leads to the
      // lobby.
      if (dead) return EReportRoute::kRevive;
      if (result != 1) return EReportRoute::kCampaignLobby;
      return currentMode == CGameSystem::kModeCampaign ? EReportRoute::kLottery : EReportRoute::kCampaignLobby;
    case CGameSystem::kModeArenaChallenge:
    case CGameSystem::kModeArenaVS:
    case CGameSystem::kModeMultiPlayerVS:
      return EReportRoute::kWinnerTab;
    case CGameSystem::kModeArenaCooperation:
      return EReportRoute::kArenaLobby;
    case CGameSystem::kModeMultiPlayerCooperation:
      return dead ? EReportRoute::kRevive : EReportRoute::kCoopChart;
    default:
      return EReportRoute::kCoverOrOffline;
  }
}

EReportRoute GetReportExitRoute(int32_t mode) {
  switch (mode) {
    case CGameSystem::kModeArenaChallenge:
    case CGameSystem::kModeArenaVS:
    case CGameSystem::kModeArenaCooperation:
      return EReportRoute::kArenaLobby;
    case CGameSystem::kModeCampaign:
      return EReportRoute::kCampaignLobby;
    case CGameSystem::kModeMultiPlayerVS:
    case CGameSystem::kModeMultiPlayerCooperation:
      return EReportRoute::kRealTimeLobby;
    default:
      return EReportRoute::kCoverOrOffline;
  }
}

const char* GetReportContinueCaption(int32_t mode, bool dead) {
  // A versus mode keeps the continue caption even when dead, in step with GetReportContinueRoute,
  // which sends those modes to the winner tab without looking at `dead`.
  if (IsReportVersusMode(mode) || !dead) return "GAME_UI_LOADING_CONTINUE";
  return mode == CGameSystem::kModeSinglePlayerOffline ? "GAME_UI_REPORT_BTN_EXIT" : "GAME_UI_REPORT_BTN_REVIVE";
}

bool HasReportExitButton(int32_t mode, bool dead) { return dead && mode != CGameSystem::kModeSinglePlayerOffline; }

bool IgnoresReportMainKey(int32_t mode, bool dead) {
  return dead && (mode == CGameSystem::kModeCampaign || mode == CGameSystem::kModeArenaCooperation ||
                  mode == CGameSystem::kModeMultiPlayerCooperation);
}
