/*
 * Connects the lobby's screens to the shared screen registry, so they can be opened by a screen
 * key and a set of arguments. Registration hands over builder functions, not scenes, so a scene is
 * made when its builder runs. The builders ignore their arguments, except the brokerage price one,
 * which turns them into a player profile. Several dialogs register themselves in the same pass,
 * and the campaign lobby and the assistant page are given the objects they depend on.
 */
#include "screens/lobby/LobbyScreens.h"

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/lobby/campaign/CCampaignLevelEntry.h"
#include "screens/lobby/campaign/CCampaignPromotion.h"
#include "screens/lobby/player/CGameUI_Dialog_Change_Brokerage_Price.h"
#include "screens/lobby/gamepad/CGameUI_Dialog_GamePad.h"
#include "screens/lobby/gamepad/CGameUI_Dialog_Gamepad_Lobby.h"
#include "screens/lobby/gamepad/CGameUI_Dialog_MoreGames.h"
#include "screens/lobby/options/CGameUI_Dialog_Options.h"
#include "screens/lobby/player/CGameUI_Dialog_UserInfo.h"
#include "screens/lobby/player/CGameUI_Dialog_WriteEMail.h"
#include "screens/lobby/arena/CGameUI_Scene_Lobby_ArenaChallenge.h"
#include "screens/lobby/arena/CGameUI_Scene_Lobby_AsyncMultiPlayer.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/campaign/CGameUI_Scene_Lobby_Offline.h"
#include "screens/lobby/realtime/CGameUI_Scene_Lobby_RTMultiPlayer.h"
#include "screens/lobby/menu/CGameUI_Scene_Mainmenu_Chart.h"
#include "screens/lobby/gamepad/CLobbyAssistantLayer.h"
#include "screens/lobby/gamepad/LobbyAssistantPage.h"

namespace {


cocos2d::CCScene* BuildMainMenuScreen(const SScreenArgs&) { return CGameUI_Scene_Mainmenu_Chart::scene(); }
cocos2d::CCScene* BuildCampaignLobbyScreen(const SScreenArgs&) { return CGameUI_Scene_Lobby_Campaign::scene(); }
cocos2d::CCScene* BuildArenaLobbyScreen(const SScreenArgs&) { return CGameUI_Scene_Lobby_AsyncMultiPlayer::scene(); }
cocos2d::CCScene* BuildRealTimeLobbyScreen(const SScreenArgs&) { return CGameUI_Scene_Lobby_RTMultiPlayer::scene(); }
cocos2d::CCScene* BuildOfflineLobbyScreen(const SScreenArgs&) { return CGameUI_Scene_Lobby_Offline::scene(); }
cocos2d::CCScene* BuildArenaChallengeScreen(const SScreenArgs&) { return CGameUI_Scene_Lobby_ArenaChallenge::scene(); }

// The price dialog takes the profile of the card it is opened from; without
// that card, the player the arguments name with a profile's defaults.
cocos2d::CCScene* BuildBrokeragePriceScreen(const SScreenArgs& args) {
  // The fallback profile is filled first, so there is a usable one even when no card is found.
  SUserRoleInfo profile;
  profile.uid = args.id;
  profile.nick_name = args.text;
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  // There may be no running scene, and another kind of node could carry the same tag, so both the
  // pointer and the type are checked.
  auto* card = running == nullptr ? nullptr
                                  : dynamic_cast<CGameUI_Dialog_UserInfo*>(
                                        running->getChildByTag(CGameUI_Dialog_UserInfo::kNodeTag));
  // The uid must match, or the dialog would open with another player's data: with args.id 7 and a
  // card for player 9, the fallback profile for 7 is kept.
  if (card != nullptr && card->GetRoleInfo().uid == args.id) profile = card->GetRoleInfo();
  return CGameUI_Dialog_Change_Brokerage_Price::scene(profile);
}

}  // namespace

void RegisterLobbyScreens() {
  RegisterScreenBuilder(kScreenMainMenu, &BuildMainMenuScreen);
  RegisterScreenBuilder(kScreenLobbyCampaign, &BuildCampaignLobbyScreen);
  // Set next to the builder's registration, so both objects are in place before a campaign lobby
  // is opened through its key.
  CGameUI_Scene_Lobby_Campaign::SetPromotion(CCampaignPromotion::Shared());
  CGameUI_Scene_Lobby_Campaign::SetLevelEntry(CCampaignLevelEntry::GetSharedInstance());
  RegisterScreenBuilder(kScreenLobbyOffline, &BuildOfflineLobbyScreen);
  RegisterScreenBuilder(kScreenLobbyArenaChallenge, &BuildArenaChallengeScreen);
  CGameUI_Dialog_UserInfo::Register();
  CGameUI_Dialog_WriteEMail::Register();
  RegisterScreenBuilder(kScreenBrokeragePrice, &BuildBrokeragePriceScreen);
  RegisterScreenBuilder(kScreenLobbyArena, &BuildArenaLobbyScreen);
  RegisterScreenBuilder(kScreenLobbyRealTime, &BuildRealTimeLobbyScreen);
  CGameUI_Dialog_Options::Register();
  // The page is supplied through a factory, so its user needs the base layer type and not
  // CLobbyAssistantLayer.
  SetLobbyAssistantPageFactory([](const cocos2d::CCSize& size) -> CLobbyMenuBaseLayer* {
    return CLobbyAssistantLayer::create(size);
  });
  CGameUI_Dialog_Gamepad_Lobby::Register();
  CGameUI_Dialog_GamePad::Register();
  CGameUI_Dialog_MoreGames::Register();
}
