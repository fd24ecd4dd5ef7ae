/*
 * Leads campaign and co-operative battles back to the campaign lobby, then exits the battle; other
 * modes change nothing.
 */
#include "screens/report/ReportRoutes.h"

#include "GameSystem/src/system/CGameSystem.h"
#include "screens/framework/bridge/ScreenBuilders.h"

void ReturnToLobbyAfterReport(int mode) {
  if (mode != CGameSystem::kModeCampaign && mode != CGameSystem::kModeMultiPlayerCooperation) return;
  ReplaceRootScreen(kScreenLobbyCampaign, SScreenArgs(), kReportSceneFade);
  ActiveGameSystem()->ExitBattle(0);
}
