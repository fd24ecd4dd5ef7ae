/*
 * Ties each report screen's name to a builder that unpacks the bridge's positional values into the
 * arguments of that screen's own scene() function. The order of the values is therefore an
 * agreement with the code that opens the screen by name, and changing it on one side alone mixes
 * up the arguments. The result screen registers itself through its own Register().
 */
#include "screens/report/ReportScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/report/CGameUI_Dialog_InBattle_Chart.h"
#include "screens/report/CGameUI_Scene_BattleReport_ChartCoop.h"
#include "screens/report/CGameUI_Scene_BattleReport_ChartVS.h"
#include "screens/report/CGameUI_Scene_BattleReport_Lottery.h"
#include "screens/report/CGameUI_Scene_BattleReport_Result.h"
#include "screens/report/CGameUI_Scene_BattleReport_Winner.h"

namespace {

cocos2d::CCScene* BuildLotteryScreen(const SScreenArgs& args) {
  return CGameUI_Scene_BattleReport_Lottery::scene(args.values[0]);
}
cocos2d::CCScene* BuildWinnerScreen(const SScreenArgs& args) {
  // The bridge carries plain numbers, so the third value becomes a flag here: 0 is false and any
  // other value true.
  return CGameUI_Scene_BattleReport_Winner::scene(args.values[0], args.values[1], args.values[2] != 0);
}
cocos2d::CCScene* BuildChartVSScreen(const SScreenArgs& args) {
  return CGameUI_Scene_BattleReport_ChartVS::scene(args.values[0], args.values[1], args.values[2] != 0);
}
cocos2d::CCScene* BuildChartCoopScreen(const SScreenArgs& args) {
  return CGameUI_Scene_BattleReport_ChartCoop::scene(args.values[0], args.values[1], args.values[2] != 0);
}
// The bridge's values: the game mode, the rules type and the close-on-back flag.
cocos2d::CCScene* BuildInBattleChartScreen(const SScreenArgs& args) {
  // Unlike in the builders above, the third value is handed on as it stands, without being turned
  // into a flag first.
  return CGameUI_Dialog_InBattle_Chart::scene(args.values[0], args.values[1], args.values[2]);
}

}  // namespace

void RegisterReportScreens() {
  CGameUI_Scene_BattleReport_Result::Register();
  RegisterScreenBuilder(kScreenBattleReportLottery, &BuildLotteryScreen);
  RegisterScreenBuilder(kScreenBattleReportWinner, &BuildWinnerScreen);
  RegisterScreenBuilder(kScreenBattleReportChartVS, &BuildChartVSScreen);
  RegisterScreenBuilder(kScreenBattleReportChartCoop, &BuildChartCoopScreen);
  RegisterScreenBuilder(kScreenInBattleChart, &BuildInBattleChartScreen);
}
