/*
 * Binds two screen names to their builder functions, so that opening by name reaches these scenes.
 */
#include "screens/rewards/LuckyHouseMainScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rewards/CGameUI_Dialog_LuckyHousePassGift.h"
#include "screens/rewards/CGameUI_Scene_Lottery_Luck_Main.h"

namespace {

// Fits the argument-free scene factory to the builder signature; the arguments are dropped.
cocos2d::CCScene* BuildLuckyHouseMainScreen(const SScreenArgs&) { return CGameUI_Scene_Lottery_Luck_Main::scene(); }

}  // namespace

void RegisterLuckyHouseMainScreens() {
  RegisterScreenBuilder(kScreenLuckyHouse, &BuildLuckyHouseMainScreen);
  RegisterScreenBuilder(kScreenLuckyHousePassGift, &CGameUI_Dialog_LuckyHousePassGift::BuildFromScreenArgs);
}
