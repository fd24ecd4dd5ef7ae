/*
 * Maps screen names to builder functions and puts the scenes they make on the director's stack.
 * Registration fills one map, which the availability check, the lookup and BuildScreen read, so a
 * screen has to be registered before it is opened. The push and replace calls reach BuildScreen
 * through FadedScreen. They build the new scene first and turn to the director only when there is
 * one, so a failed build does not cost the player the running screen.
 */
#include "screens/framework/bridge/ScreenBuilders.h"

#include <map>
#include <string>

#include "GameSystem/src/system/functions/GameLog.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCTransitionFade.h"

// The header's extern declarations give these const pointers external linkage; without that
// include they would be private to this file. The map is keyed by the text, not the pointer, so a
// name spelt out elsewhere must match exactly, prefix included: some values start with CGameUI_,
// others with GameUI_ or neither.
const char* const kScreenGamePause = "GamePause";
const char* const kScreenInBattleChart = "InBattleChart";
const char* const kScreenMilitarySupport = "MilitarySupport";
const char* const kScreenBattleReport = "BattleReport";
const char* const kScreenLoading = "Loading";
const char* const kScreenBattleReportLottery = "CGameUI_Scene_BattleReport_Lottery";
const char* const kScreenBattleReportWinner = "CGameUI_Scene_BattleReport_Winner";
const char* const kScreenBattleReportChartVS = "CGameUI_Scene_BattleReport_ChartVS";
const char* const kScreenBattleReportChartCoop = "CGameUI_Scene_BattleReport_ChartCoop";
const char* const kScreenArmoryShop = "CGameUI_Scene_Armory_Shop";
const char* const kScreenUAVShop = "CGameUI_Scene_Item_UAV";
const char* const kScreenArmoryBar = "CGameUI_Scene_Armory_Bar";
const char* const kScreenItemShop = "CGameUI_Scene_Item_gift";
const char* const kScreenAssistant = "CGameUI_Dialog_Assistant";
const char* const kScreenChat = "CGameUI_Dialog_Chat";
const char* const kScreenMailSystem = "CGameUI_Scene_EMail_System";
const char* const kScreenMailPlayer = "CGameUI_Scene_EMail_Player";
const char* const kScreenMailApply = "CGameUI_Scene_EMail_Apply";
const char* const kScreenFriends = "CGameUI_Dialog_Friends";
const char* const kScreenStoreWeapon = "GameUI_Scene_Store_Weapon";
const char* const kScreenStoreArmor = "GameUI_Scene_Store_Armor";
const char* const kScreenWeaponUpgrade = "CGameUI_Scene_Armory_WeaponUpgrade";
const char* const kScreenArmorUpgrade = "CGameUI_Scene_Armory_ArmorUpgrade";
const char* const kScreenAddLvlArmor = "GameUI_Scene_AddLvl_Armor";
const char* const kScreenWeaponModify = "CGameUI_Scene_Armory_WeaponModify";
const char* const kScreenHelp = "CGameUI_Dialog_Help";
const char* const kScreenAddLvlWeapon = "GameUI_Scene_AddLvl_Weapon";
const char* const kScreenSelectWeapon = "GameUI_Scene_Select_Weapon";
const char* const kScreenSelectArmory = "GameUI_Scene_Select_Armory";
const char* const kScreenSignature = "CGameUI_Dialog_Signature";
const char* const kScreenAchievement = "CGameUI_Dialog_Achievement";
const char* const kScreenRanking = "CGameUI_Dialog_RankingList";
const char* const kScreenLobbyCampaign = "CGameUI_Scene_Lobby_Campaign";
const char* const kScreenLobbyArena = "CGameUI_Scene_Lobby_AsyncMultiPlayer";
const char* const kScreenLobbyRealTime = "CGameUI_Scene_Lobby_RTMultiPlayer";
const char* const kScreenGamepadLobby = "CGameUI_Dialog_Gamepad_Lobby";
const char* const kScreenGamepadHelp = "CGameUI_Dialog_GamePad";
const char* const kScreenMoreGames = "CGameUI_Dialog_MoreGames";
const char* const kScreenItemBoost = "CGameUI_Scene_Item_Boost";
const char* const kScreenItemMunition = "CGameUI_Scene_Item_Munition";
const char* const kScreenLobbyArenaChallenge = "CGameUI_Scene_Lobby_ArenaChallenge";
const char* const kScreenUserInfo = "CGameUI_Dialog_UserInfo";
const char* const kScreenArenaHeroRank = "CGameUI_Dialog_ArenaHeroRank";
const char* const kScreenWriteMail = "CGameUI_Dialog_WriteEMail";
const char* const kScreenBrokeragePrice = "CGameUI_Dialog_Change_Brokerage_Price";
const char* const kScreenOptions = "CGameUI_Dialog_Options";
const char* const kScreenMainMenu = "CGameUI_Scene_Mainmenu_Chart";
const char* const kScreenLobbyOffline = "CGameUI_Scene_Lobby_Offline";
const char* const kScreenRoomVS = "CGameUI_Scene_Room_VS";
const char* const kScreenRoomCP = "CGameUI_Scene_Room_CP";
const char* const kScreenCover = "CGameUI_Scene_Cover";
const char* const kScreenAutoMatchSettings = "CGameUI_Dialog_AutoMatchSettings";
const char* const kScreenRoomCreate = "CGameUI_Dialog_roomCreate";
const char* const kScreenRoomList = "CGameUI_Scene_Room_List";
const char* const kScreenQuestMain = "CGameUI_Scene_Quest_Main";
const char* const kScreenNews = "CGameUI_Dialog_News";
const char* const kScreenGashapon = "CGameUI_Dialog_Gashapon";
const char* const kScreenLuckyHouse = "CGameUI_Scene_Lottery_Luck_Main";
const char* const kScreenLuckyHousePlay = "CGameUI_Scene_Lottery_Luck_Play";
const char* const kScreenLuckyHousePassGift = "CGameUI_Dialog_LuckyHousePassGift";

namespace {

// Constructed on the first call, so a registration made during another file's static
// initialisation still finds a working map.
std::map<std::string, ScreenBuilder>& Builders() {
  static std::map<std::string, ScreenBuilder> builders;
  return builders;
}

}  // namespace

// Registering a name again replaces its earlier builder; a null name is ignored.
void RegisterScreenBuilder(const char* name, ScreenBuilder builder) {
  if (name == nullptr) return;
  if (builder == nullptr) {
    // Erased, not stored as null: IsScreenAvailable tests only for the key, so a null entry would
    // pass and BuildScreen would call it.
    Builders().erase(name);
  } else {
    Builders()[name] = builder;
  }
}

bool IsScreenAvailable(const char* name) { return name != nullptr && Builders().count(name) != 0; }

cocos2d::CCScene* BuildScreen(const char* name, const SScreenArgs& args) {
  if (!IsScreenAvailable(name)) {
    GameLog("Waring: the screen \"%s\" is not available yet", name != nullptr ? name : "");
    return nullptr;
  }
  // The check above guarantees the key, so operator[] inserts nothing here. The builder may still
  // return null, which is passed on without a log line.
  return Builders()[name](args);
}

ScreenBuilder GetScreenBuilder(const char* name) {
  if (name == nullptr) return nullptr;
  // Uses find because operator[] would add a null entry for an unknown name, which would then
  // count as available.
  const auto found = Builders().find(name);
  return found != Builders().end() ? found->second : nullptr;
}

void ClearScreenBuilders() { Builders().clear(); }

namespace {

// The built screen, in a fade when one is asked for; null when none was built.
cocos2d::CCScene* FadedScreen(const char* name, const SScreenArgs& args, float fade) {
  cocos2d::CCScene* scene = BuildScreen(name, args);
  // A zero or negative fade gives back the bare scene; 0.5 wraps it in a half-second transition.
  if (scene == nullptr || fade <= 0) return scene;
  return cocos2d::CCTransitionFade::create(fade, scene);
}

}  // namespace

bool PushScreen(const char* name, const SScreenArgs& args, float fade) {
  cocos2d::CCScene* scene = FadedScreen(name, args, fade);
  if (scene == nullptr) return false;
  cocos2d::CCDirector::sharedDirector()->pushScene(scene);
  return true;
}

// The running scene gives up its place on the stack, so a later pop leads to the scene beneath it.
bool ReplaceScreen(const char* name, const SScreenArgs& args, float fade) {
  cocos2d::CCScene* scene = FadedScreen(name, args, fade);
  if (scene == nullptr) return false;
  cocos2d::CCDirector::sharedDirector()->replaceScene(scene);
  return true;
}

bool ReplaceRootScreen(const char* name, const SScreenArgs& args, float fade) {
  cocos2d::CCScene* scene = FadedScreen(name, args, fade);
  if (scene == nullptr) return false;
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // Popping first leaves just the root, which replaceScene then swaps; without the pop only the
  // top scene would go. Three stacked scenes end as one, the new screen.
  director->popToRootScene();
  director->replaceScene(scene);
  return true;
}
