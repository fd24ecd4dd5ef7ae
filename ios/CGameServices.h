#pragma once
// The game's side of the shell glue (IGameServices) as far as the game has
// it: controller buttons become UI key events and battle actions, the
// battle's pause dialog opens when the application comes back, and the
// cover's login notice is posted, and the game server's replies are
// delivered each frame. It holds the process's room client once started
// (StartRoomClient), and the real-time entries go to the room functions and
// the room-flow controller. The game has no player bar or shell scenes yet:
// their calls answer "none" (no scene) and say once in the log what is
// missing. Main thread only.
#include <memory>
#include <string>

#include "GameSystem/src/records/functions/CRecordAchievementSync.h"
#include "ios/CShellClientInfo.h"
#include "ios/IGameServices.h"
#include "net/http/IHttpShell.h"

class CProxyServerClient;
class CShellConfig;
class IGameServerRequests;

class CGameServices : public IGameServices, public IHttpShell {
 public:
  CGameServices();
  ~CGameServices() override;

  // Hands the shell's address, secret and time-outs to the request layer
  // and makes this the shell it returns to. The game logic reaches the
  // server's requests only when an address was configured.
  void ConnectGameServer(const CShellConfig& config);
  // Before libcurl's clean-up: stops the worker and withdraws the requests.
  void DisconnectGameServer();

  void DispatchAllHttpResponses() override;
  // A login the server no longer knows: out of the battle and the room.
  void LeaveBattleAndRoom() override;

  // The process's one room client, made and put in the room-client slot
  // after the room and host manager (the program's offline battle holds
  // it); a second call keeps the first. Stop takes it out of the slot and
  // destroys it (the destructor stops it too).
  void StartRoomClient();
  void StopRoomClient();
  CProxyServerClient* GetRoomClient() const { return m_pRoomClient.get(); }

  void UpdateMatchmakingAgent(float frameTime) override;
  // GLI_IsInRoom and GLI_Disconnect.
  bool IsInRoom() override;
  void Disconnect(int mode) override;
  // The room-flow controller's socketDisconnect.
  void ShowSocketDisconnectNotice(int errorCode) override;
  // "n_MultPlayerTimeOut".
  int GetMultiPlayerTimeOut() override;

  void SaveChangedPlayerRecords() override;
  void UpdateRoleTimers(float secondsAway) override;

  bool IsLoadingSceneShowing() override;
  void OpenBattlePauseScene(int gameMode) override;
  void RefreshPlayerBar() override;
  // Online the logo scene (the first-run copy of the packed resources, the
  // logos, then the cover); offline none.
  cocos2d::CCScene* CreateFirstScene() override;
  void SetOnlineStart(bool online) { m_bOnlineStart = online; }
  bool IsFirstSceneMade() const { return m_bFirstSceneMade; }
  // The scene registered as the cover; null (logged) while none is.
  cocos2d::CCScene* CreateCoverScene() override;

  void PostUIKeyDown(int keyCode) override;
  void PostUIKeyUp(int keyCode) override;
  void ReleaseGamepadKeys(const int* codes, int count) override;

  void NotifyReadyToLogin() override;
  // Fills g_PartnerLoginResult and posts the cover's notification (without
  // an object: the cover reads the record).
  void NotifyPartnerLoginCallback(const char* channel, const char* partnerUid, const char* session,
                                  bool succeeded) override;
  void NotifyPartnerLogout() override;
  // Out of real-time play (GLI_Disconnect 0) and a new cover faded in over
  // half a second; false (nothing changes on screen) without a cover.
  bool ReturnToCoverScene();

 private:
  void NotYet(const char* what);

  std::string m_Said;
  std::unique_ptr<IGameServerRequests> m_pRequests;
  std::unique_ptr<CProxyServerClient> m_pRoomClient;
  CShellClientInfo m_ClientInfo;
  CRecordAchievementSync m_AchievementSync;
  bool m_bOnlineStart = false;
  bool m_bFirstSceneMade = false;
};
