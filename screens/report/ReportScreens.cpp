#include "screens/report/ReportScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/report/CGameUI_Scene_BattleReport_Result.h"

void RegisterReportScreens() { CGameUI_Scene_BattleReport_Result::Register(); }
