#include "screens/lobby/LobbyScreens.h"

#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/lobby/CCampaignLevelEntry.h"
#include "screens/lobby/CCampaignPromotion.h"
#include "screens/lobby/CGameUI_Dialog_Options.h"
#include "screens/lobby/CGameUI_Dialog_UserInfo.h"
#include "screens/lobby/CGameUI_Scene_Lobby_ArenaChallenge.h"
#include "screens/lobby/CGameUI_Scene_Lobby_AsyncMultiPlayer.h"
#include "screens/lobby/CGameUI_Scene_Lobby_Campaign.h"
#include "screens/lobby/CGameUI_Scene_Lobby_Offline.h"
#include "screens/lobby/CGameUI_Scene_Mainmenu_Chart.h"
#include "screens/rewards/ComJumpToUI.h"

namespace {

constexpr float kLobbyFade = 0.5f;
constexpr int32_t kMainMenuMark = 101;
constexpr int32_t kCampaignLobbyMark = 103;
constexpr int32_t kArenaLobbyMark = 104;

cocos2d::CCScene* BuildMainMenuScreen(const SScreenArgs&) { return CGameUI_Scene_Mainmenu_Chart::scene(); }
cocos2d::CCScene* BuildCampaignLobbyScreen(const SScreenArgs&) { return CGameUI_Scene_Lobby_Campaign::scene(); }
cocos2d::CCScene* BuildArenaLobbyScreen(const SScreenArgs&) { return CGameUI_Scene_Lobby_AsyncMultiPlayer::scene(); }
cocos2d::CCScene* BuildOfflineLobbyScreen(const SScreenArgs&) { return CGameUI_Scene_Lobby_Offline::scene(); }
cocos2d::CCScene* BuildArenaChallengeScreen(const SScreenArgs&) { return CGameUI_Scene_Lobby_ArenaChallenge::scene(); }

// The jump table opens a lobby on the root scene, in place of whatever was pushed over it.
void JumpToScene(cocos2d::CCScene* scene) {
  if (scene == nullptr) return;
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  director->popToRootScene();
  director->replaceScene(cocos2d::CCTransitionFade::create(kLobbyFade, scene));
}

void JumpToMainMenu(int32_t, int32_t) { JumpToScene(CGameUI_Scene_Mainmenu_Chart::scene()); }
void JumpToCampaignLobby(int32_t, int32_t) { JumpToScene(CGameUI_Scene_Lobby_Campaign::scene()); }
void JumpToArenaLobby(int32_t, int32_t) { JumpToScene(CGameUI_Scene_Lobby_AsyncMultiPlayer::scene()); }

}  // namespace

void RegisterLobbyScreens() {
  RegisterScreenBuilder(kScreenMainMenu, &BuildMainMenuScreen);
  RegisterJumpTarget(kMainMenuMark, &JumpToMainMenu);
  RegisterScreenBuilder(kScreenLobbyCampaign, &BuildCampaignLobbyScreen);
  RegisterJumpTarget(kCampaignLobbyMark, &JumpToCampaignLobby);
  CGameUI_Scene_Lobby_Campaign::SetPromotion(CCampaignPromotion::Shared());
  CGameUI_Scene_Lobby_Campaign::SetLevelEntry(CCampaignLevelEntry::GetSharedInstance());
  RegisterScreenBuilder(kScreenLobbyOffline, &BuildOfflineLobbyScreen);
  RegisterScreenBuilder(kScreenLobbyArenaChallenge, &BuildArenaChallengeScreen);
  CGameUI_Dialog_UserInfo::Register();
  RegisterScreenBuilder(kScreenLobbyArena, &BuildArenaLobbyScreen);
  RegisterJumpTarget(kArenaLobbyMark, &JumpToArenaLobby);
  CGameUI_Dialog_Options::Register();
}
