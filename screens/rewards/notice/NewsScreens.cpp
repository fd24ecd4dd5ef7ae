/*
 * Connects the dialog's builder to kScreenNews, so the registry can create it.
 */
#include "screens/rewards/notice/NewsScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rewards/notice/CGameUI_Dialog_News.h"

void RegisterNewsScreens() { RegisterScreenBuilder(kScreenNews, &CGameUI_Dialog_News::BuildFromScreenArgs); }
