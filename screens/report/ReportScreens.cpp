#include "screens/report/ReportScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/report/CGameUI_Scene_BattleReport_Lottery.h"

namespace {

cocos2d::CCScene* BuildLotteryScreen(const SScreenArgs& args) {
  return CGameUI_Scene_BattleReport_Lottery::scene(args.values[0]);
}

}  // namespace

void RegisterReportScreens() { RegisterScreenBuilder(kScreenBattleReportLottery, &BuildLotteryScreen); }
