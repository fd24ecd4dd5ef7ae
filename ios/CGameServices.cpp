/*
 * Joins the game to the network, the screens and the shell by placing objects it owns in shared
 * slots and forwarding calls to free functions. ConnectGameServer pairs with DisconnectGameServer
 * and StartRoomClient with StopRoomClient. Teardown empties a pointer slot only if it still holds
 * this object's own entry, so a replacement installed by someone else survives. The scene calls
 * create the logo and the cover, and the partner calls pass login results to the cover or lead
 * back to it.
 */
#include "ios/CGameServices.h"

#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ios/CShellConfig.h"
#include "ios/IOSBridge.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/CGameHttpConfig.h"
#include "net/http/CGameHttpWorker.h"
#include "net/requests/CGameServerRequests.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/functions/RoomFunctions.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/rooms/CRTMPAgent.h"
#include "screens/rooms/CRoomFlowController.h"
#include "screens/shell/CGameUI_Scene_Loading.h"
#include "screens/shell/CGameUI_Scene_Logo.h"
#include "screens/shell/SPartnerLoginResult.h"
#include "UI/src/input/UIKeyInput.h"

namespace {
constexpr float kCoverFadeSeconds = 0.5f;
}  // namespace

CGameServices::CGameServices() = default;

// The slots hold plain pointers to members, so both teardowns must run before the members are
// destroyed.
CGameServices::~CGameServices() {
  StopRoomClient();
  DisconnectGameServer();
}

void CGameServices::ConnectGameServer(const CShellConfig& config) {
  CGameHttpConfig& http = CGameHttpConfig::Shared();
  http.SetSecret(config.GetSigningSecret());
  http.SetBootstrapUrl(config.GetGameServerUrl());
  // A zero or negative value in the configuration keeps the timeout already set; the same goes for
  // the connect timeout.
  if (config.GetHttpTimeoutMs() > 0) http.SetTotalTimeoutMs(config.GetHttpTimeoutMs());
  if (config.GetHttpConnectTimeoutMs() > 0) http.SetConnectTimeoutMs(config.GetHttpConnectTimeoutMs());
  http.SetShell(this);
  http.SetClientInfo(&m_ClientInfo);
  // The requests object is created only with a server address and an empty slot. One that is
  // already installed stays, and in that case the achievement sync is not installed either.
  if (config.HasGameServerUrl() && g_GameNeighbours.serverRequests == nullptr) {
    m_pRequests = std::make_unique<CGameServerRequests>();
    g_GameNeighbours.serverRequests = m_pRequests.get();
    IAchievementSync::Install(&m_AchievementSync);
  }
}

void CGameServices::DisconnectGameServer() {
  // The shared slot is emptied before m_pRequests is released, so it does not point to a deleted
  // object.
  if (m_pRequests && g_GameNeighbours.serverRequests == m_pRequests.get()) g_GameNeighbours.serverRequests = nullptr;
  if (IAchievementSync::Get() == &m_AchievementSync) IAchievementSync::Install(nullptr);
  m_pRequests.reset();
  CGameHttpConfig& http = CGameHttpConfig::Shared();
  if (http.GetClientInfo() == &m_ClientInfo) http.SetClientInfo(nullptr);
  // The HTTP worker is stopped only while this object is still the shell; if another has taken
  // over, the worker keeps running for it.
  if (http.GetShell() == this) {
    http.SetShell(nullptr);
    CGameHttpWorker::Shared().Stop();
  }
}

void CGameServices::NotYet(const char* what) {
  // One line per kind, not one per frame.
  const std::string mark = std::string("|") + what + "|";
  // The bars make the search match whole texts: "|room|" is not found in "|room list|". Callers
  // that pass the same text share one log line.
  if (m_Said.find(mark) != std::string::npos) return;
  m_Said += mark;
  GameLog("Waring: %s is not available yet", what);
}

// The leading :: selects the free function; without it the method would call itself. The key
// methods below rely on the same.
void CGameServices::DispatchAllHttpResponses() { ::DispatchAllHttpResponses(); }

// The room is left before the battle. Each step has its own test, so a battle without a room is
// still ended, and a room without a battle is still left.
void CGameServices::LeaveBattleAndRoom() {
  if (g_GameNeighbours.room != nullptr) g_GameNeighbours.room->ExitRoom(0);
  CGameSystem* game = ActiveGameSystem();
  if (game != nullptr && game->GetBattleState() != nullptr) game->ExitBattle(0);
}

void CGameServices::UpdateMatchmakingAgent(float frameTime) { UpdateRTMPAgent(frameTime); }

void CGameServices::StartRoomClient() {
  // A second start keeps the running client.
  if (m_pRoomClient) return;
  m_pRoomClient = std::make_unique<CProxyServerClient>();
  // The client is in its slot before the flow controller is installed; StopRoomClient undoes the
  // two in reverse order.
  SetProxyServerClient(m_pRoomClient.get());
  CRoomFlowController::Install();
}

void CGameServices::StopRoomClient() {
  if (!m_pRoomClient) return;
  CRoomFlowController::Uninstall();
  // The slot is emptied while the client still exists, and only if it still refers to this one.
  if (GetProxyServerClient() == m_pRoomClient.get()) SetProxyServerClient(nullptr);
  m_pRoomClient.reset();
}

bool CGameServices::IsInRoom() { return GLI_IsInRoom(); }

void CGameServices::Disconnect(int mode) { GLI_Disconnect(mode); }

void CGameServices::ShowSocketDisconnectNotice(int errorCode) { RoomFlowController().socketDisconnect(errorCode); }

int CGameServices::GetMultiPlayerTimeOut() { return g_FormulaConstants.n_MultPlayerTimeOut; }

void CGameServices::SaveChangedPlayerRecords() { NotYet("the player's server records"); }

void CGameServices::UpdateRoleTimers(float) { NotYet("the player's server records"); }

void CGameServices::OpenBattlePauseScene(int gameMode) {
  // Coming back twice must not stack a second dialog.
  if (BattleUIState().pauseDialogOpen) return;
  OpenPauseDialog(gameMode);
}

void CGameServices::RefreshPlayerBar() { NotifyUI_RefreshPlayerBar(); }

cocos2d::CCScene* CGameServices::CreateFirstScene() {
  // Offline runs show a demo or a battle in its place: the logo leads to the
  // cover, which needs the game server.
  if (!m_bOnlineStart) return nullptr;
  // The copied folders go to the engine before the cover, as after an
  // update.
  SetLogoResourcePathsHook(&InitEngineResPaths);
  cocos2d::CCScene* logo = CGameUI_Scene_Logo::scene();
  // Stays false when the logo could not be created, so the flag means that a scene was really
  // handed out.
  m_bFirstSceneMade = logo != nullptr;
  return logo;
}

cocos2d::CCScene* CGameServices::CreateCoverScene() { return BuildScreen(kScreenCover, SScreenArgs()); }

void CGameServices::PostUIKeyDown(int keyCode) { ::PostUIKeyDown(keyCode); }

void CGameServices::PostUIKeyUp(int keyCode) { ::PostUIKeyUp(keyCode); }

void CGameServices::ReleaseGamepadKeys(const int* codes, int count) { ::ReleaseGamepadKeys(codes, count); }

void CGameServices::NotifyReadyToLogin() {
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification("GAME_EVENT_UI_COVER_READYTOLOGIN");
}

void CGameServices::NotifyPartnerLoginCallback(const char* channel, const char* partnerUid, const char* session,
                                               bool succeeded) {
  // The whole record is filled before the notification goes out, because a listener may read it
  // during the post. Null texts are stored as empty, so nothing remains from an earlier login.
  g_PartnerLoginResult.m_strChannelId = channel != nullptr ? channel : "";
  g_PartnerLoginResult.m_strPartnerUid = partnerUid != nullptr ? partnerUid : "";
  g_PartnerLoginResult.m_strSession = session != nullptr ? session : "";
  g_PartnerLoginResult.m_bSucceeded = succeeded ? 1 : 0;
  // The record is no object of the notification centre: the cover reads
  // the process's one record when told.
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(
      "GAME_EVENT_UI_COVER_LOGIN_PARNTER_CALLBACK");
}

void CGameServices::NotifyPartnerLogout() { ReturnToCoverScene(); }

bool CGameServices::ReturnToCoverScene() {
  // The connection is dropped first, even if no cover can be made. A false result therefore means
  // that the old scene is still running but already disconnected.
  GLI_Disconnect(0);
  cocos2d::CCScene* cover = CreateCoverScene();
  if (cover == nullptr) return false;
  cocos2d::CCTransitionFade* fade = cocos2d::CCTransitionFade::create(kCoverFadeSeconds, cover);
  if (fade == nullptr) return false;
  // The director is given the fade, which brings in the cover over half a second, and not the
  // cover itself.
  cocos2d::CCDirector::sharedDirector()->replaceScene(fade);
  return true;
}

bool CGameServices::IsLoadingSceneShowing() { return CGameUI_Scene_Loading::Showing() != nullptr; }
