/*
 * Connects screen names with the functions that make their scenes. RegisterRoomScreens hands the
 * registry one builder per room screen, and it must run before one of these screens is opened by
 * name. The builders bring differing scene() parameters under one signature: some ignore the
 * arguments, others pass on entries of args.values by position, so an opener has to fill those in
 * the order read here.
 */
#include "screens/rooms/RoomScreens.h"

#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rooms/CGameUI_Dialog_RoomFilter.h"
#include "screens/rooms/CGameUI_Dialog_RoomPassword.h"
#include "screens/rooms/CGameUI_Dialog_RoomSettings.h"
#include "screens/rooms/CGameUI_Dialog_AutoMatchSettings.h"
#include "screens/rooms/CGameUI_Dialog_autoSearch.h"
#include "screens/rooms/CGameUI_Dialog_roomCreate.h"
#include "screens/rooms/CGameUI_Scene_Room_CP.h"
#include "screens/rooms/CGameUI_Scene_Room_List.h"
#include "screens/rooms/CGameUI_Scene_Room_VS.h"

// Registration and openers share these constants, so the spelling of a name exists in one place.
const char* const kScreenRoomSettings = "CGameUI_Dialog_RoomSettings";
const char* const kScreenAutoSearch = "CGameUI_Dialog_autoSearch";
const char* const kScreenRoomFilter = "CGameUI_Dialog_RoomFilter";
const char* const kScreenRoomPassword = "CGameUI_Dialog_RoomPassword";

namespace {

cocos2d::CCScene* BuildVersusRoomScreen(const SScreenArgs&) { return CGameUI_Scene_Room_VS::scene(); }
cocos2d::CCScene* BuildCoopRoomScreen(const SScreenArgs&) { return CGameUI_Scene_Room_CP::scene(); }
cocos2d::CCScene* BuildRoomSettingsScreen(const SScreenArgs&) { return CGameUI_Dialog_RoomSettings::scene(); }
cocos2d::CCScene* BuildRoomCreateScreen(const SScreenArgs& args) {
  return CGameUI_Dialog_roomCreate::scene(args.values[0]);
}
cocos2d::CCScene* BuildAutoMatchSettingsScreen(const SScreenArgs& args) {
  return CGameUI_Dialog_AutoMatchSettings::scene(args.values[0]);
}
cocos2d::CCScene* BuildAutoSearchScreen(const SScreenArgs& args) {
  // The order is the contract: values 2, 5, 31 arrive as competition mode 2, game mode 5 and map
  // 31.
  return CGameUI_Dialog_autoSearch::scene(args.values[0], args.values[1], args.values[2]);
}
cocos2d::CCScene* BuildRoomListScreen(const SScreenArgs&) { return CGameUI_Scene_Room_List::scene(); }
cocos2d::CCScene* BuildRoomFilterScreen(const SScreenArgs&) { return CGameUI_Dialog_RoomFilter::scene(); }
cocos2d::CCScene* BuildRoomPasswordScreen(const SScreenArgs& args) {
  // The index means the intended room only while the reply it was taken from is still the last
  // one.
  return CGameUI_Dialog_RoomPassword::scene(args.values[0]);
}

}  // namespace

// All builders have the same type, so the compiler does not notice a name paired with the wrong
// one. A new screen needs a builder above and a line here.
void RegisterRoomScreens() {
  RegisterScreenBuilder(kScreenRoomVS, &BuildVersusRoomScreen);
  RegisterScreenBuilder(kScreenRoomCP, &BuildCoopRoomScreen);
  RegisterScreenBuilder(kScreenRoomSettings, &BuildRoomSettingsScreen);
  RegisterScreenBuilder(kScreenRoomCreate, &BuildRoomCreateScreen);
  RegisterScreenBuilder(kScreenAutoMatchSettings, &BuildAutoMatchSettingsScreen);
  RegisterScreenBuilder(kScreenAutoSearch, &BuildAutoSearchScreen);
  RegisterScreenBuilder(kScreenRoomList, &BuildRoomListScreen);
  RegisterScreenBuilder(kScreenRoomFilter, &BuildRoomFilterScreen);
  RegisterScreenBuilder(kScreenRoomPassword, &BuildRoomPasswordScreen);
}
