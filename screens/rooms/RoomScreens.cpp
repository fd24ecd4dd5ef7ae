#include "screens/rooms/RoomScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rooms/CGameUI_Dialog_RoomSettings.h"
#include "screens/rooms/CGameUI_Scene_Room_CP.h"
#include "screens/rooms/CGameUI_Scene_Room_VS.h"

const char* const kScreenRoomSettings = "CGameUI_Dialog_RoomSettings";

namespace {

cocos2d::CCScene* BuildVersusRoomScreen(const SScreenArgs&) { return CGameUI_Scene_Room_VS::scene(); }
cocos2d::CCScene* BuildCoopRoomScreen(const SScreenArgs&) { return CGameUI_Scene_Room_CP::scene(); }
cocos2d::CCScene* BuildRoomSettingsScreen(const SScreenArgs&) { return CGameUI_Dialog_RoomSettings::scene(); }

}  // namespace

void RegisterRoomScreens() {
  RegisterScreenBuilder(kScreenRoomVS, &BuildVersusRoomScreen);
  RegisterScreenBuilder(kScreenRoomCP, &BuildCoopRoomScreen);
  RegisterScreenBuilder(kScreenRoomSettings, &BuildRoomSettingsScreen);
}
