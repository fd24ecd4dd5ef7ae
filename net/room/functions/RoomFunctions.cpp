/*
 * Turns the player's room actions into room-server requests and gathers the room's state for the
 * screens. Creating and entering share one path, JoinServer, which blocks its caller during the
 * login; only when it succeeds is g_RoomInfo reset and the request sent. Inside a room, the
 * functions check the preconditions, such as session, local record or ownership, before they act
 * through the client or the manager. g_RoomInfo holds the room's settings, the manager the
 * players, and GLI_GetRoomInfo joins both into one view.
 */
#include "net/room/functions/RoomFunctions.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/INetRoomManager.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/functions/SRoomView.h"
#include "net/room/gamemessages/RoomMessageBodies.h"
#include "net/room/gamemessages/SSyncRoomLoadLevelFinishMsg.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "net/room/records/SRoomListItem.h"

namespace {

// The login wait's step: short enough that a quick reply ends it early.
constexpr int kLoginStepMs = 50;
// 1000 / 50 = 20 steps.
constexpr int kLoginStepsPerSecond = 1000 / kLoginStepMs;
// The change-team refusal while team balance holds.
constexpr int kChangeTeamUnbalanced = 2;

// The slot may hold a plain session client (tests); the room functions need
// the game's own.
CProxyServerClient* Client() { return dynamic_cast<CProxyServerClient*>(GetProxyServerClient()); }

// The two modes that a room can be created for or entered with.
bool IsRealTimeGameMode(int32_t mode) { return mode == 301 || mode == 302; }

// Null without a store as well; callers then go on without the record's data.
SWebSavePlayerData* MyOnlineRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

// No online record, or its energy covers the room's game mode.
bool HasEnergyForRoom() {
  const SWebSavePlayerData* mine = MyOnlineRecord();
  return mine == nullptr || mine->m_Role.HasEnoughFatigue(g_RoomInfo.m_eGameMode);
}

// The client is there and inside a session; else the refusal is logged.
bool InRoomOrLog(CProxyServerClient* client, const char* refusal) {
  // A missing client is refused without a log line; only the missing session is logged.
  if (client == nullptr) return false;
  if (!client->IsInSession()) {
    GameLog("%s", refusal);
    return false;
  }
  return true;
}

// A connected client is kept only for the same server: outside a session one
// connected elsewhere is closed first, so that the login goes to the server
// asked for. Then a closed client connects. False when that failed.
bool ConnectTo(CProxyServerClient& client, const char* address, uint16_t port) {
  // A client in a session is left alone even when another server is asked for; JoinServer then
  // answers kRoomJoinAlreadyInRoom.
  if (client.IsConnected() && !client.IsInSession() && !client.IsConnectedTo(address, port)) {
    GameLog("room server changed to %s:%d: reconnecting\n", address != nullptr ? address : "(none)", port);
    client.Disconnect();
  }
  if (!client.IsConnected() && !client.Connect(address, port, g_FormulaConstants.n_MultPlayerTimeOut)) {
    GameLog("connect ProxyServer IP=%s Port=%d，Failed！！\n", address != nullptr ? address : "(none)", port);
    return false;
  }
  // Also logged when an existing connection to the same server was kept.
  GameLog("connect ProxyServer IP=%s Port=%d，Success！！\n", address, port);
  return true;
}

// Logs in with the local PSID (the override first when not 0) and pumps
// the client until the login is in or "n_LoginProxyServerTimeOut" seconds
// have passed; a time-out disconnects the client.
bool LogIn(CProxyServerClient& client, uint32_t psidOverride) {
  // The override becomes the process's local PSID, not just this login's, and stays so after a
  // time-out.
  if (psidOverride != 0) SetLocalPSID(psidOverride);
  client.Login(GetLocalPSID());
  GameLog("Loginning ProxyServer...\n");
  const int seconds = std::max(g_FormulaConstants.n_LoginProxyServerTimeOut, 0);
  // A limit of 5 seconds gives 100 steps: 101 updates with 100 sleeps between them. A limit of 0
  // or less still gives one update and no sleep.
  const int steps = seconds * kLoginStepsPerSecond;
  for (int step = 0; step <= steps; ++step) {
    // The reply is taken in by this update, so the login test has to follow it; the thread is
    // blocked here and nobody else pumps the client meanwhile.
    client.Update(kLoginStepMs / 1000.0f);
    if (client.IsLoggedIn()) return true;
    if (step < steps) std::this_thread::sleep_for(std::chrono::milliseconds(kLoginStepMs));
  }
  GameLog("connecting ProxyServer for time out, using time (%d)second\n", seconds);
  // Closing the connection makes the next attempt connect and log in from the beginning.
  client.Disconnect();
  return false;
}

// The common way in: agent stopped, level tested, connected, outside a
// room, logged in. kRoomJoinSent when the caller may send its request.
int JoinServer(const char* address, uint16_t port, uint32_t psidOverride, int (*testLevel)(int32_t),
               int32_t levelId, const char* noClientLog) {
  // Comes before every test, so the agent stays stopped even when the level is refused; 1 makes a
  // hosting agent leave its room first.
  RoomFlowController().StopRTMPAgent(1);
  // The level is tested before the network is touched: a bad one opens no connection.
  const int levelCode = testLevel(levelId);
  if (levelCode != kRoomJoinSent) return levelCode;
  CProxyServerClient* client = Client();
  if (client == nullptr) {
    GameLog("%s", noClientLog);
    return kRoomJoinNoClient;
  }
  if (!ConnectTo(*client, address, port)) return kRoomJoinConnectFailed;
  // ConnectTo succeeds for a client already in a session, so that case must be caught here, before
  // a second login.
  if (client->IsInSession()) {
    GameLog("You have been in room already！！\n");
    return kRoomJoinAlreadyInRoom;
  }
  if (!LogIn(*client, psidOverride)) return kRoomJoinLoginTimeOut;
  return kRoomJoinSent;
}

// An unknown level and one of another game mode share one code here; EnterLevelCode tells them
// apart.
int CreateLevelCode(int32_t levelId) {
  SLevelInfoDesc level;
  if (FillLevelInfoDesc(RecordTables(), levelId, &level) != kTableOk || !IsRealTimeGameMode(level.m_eGameMode)) {
    GameLog("levelID is invalid\n");
    return kRoomJoinBadLevel;
  }
  return kRoomJoinSent;
}

// Existence is tested first because the mode fields are only filled for a level that was found.
// Unlike creation, entry also requires the competition mode to be open.
int EnterLevelCode(int32_t levelId) {
  SLevelInfoDesc level;
  if (FillLevelInfoDesc(RecordTables(), levelId, &level) != kTableOk) {
    GameLog("关卡不存在\n");
    return kRoomJoinBadLevel;
  }
  if (!IsRealTimeGameMode(level.m_eGameMode)) {
    GameLog("关卡类型非多人模式\n");
    return kRoomJoinNotRealTimeLevel;
  }
  if (!IsMPCompetitionModeOpen(level.m_nCompetitionMode)) {
    GameLog("比赛模式没有开放\n");
    return kRoomJoinModeClosed;
  }
  return kRoomJoinSent;
}

// Changes only the local copy. The bit operators work in int, hence the casts back to 16 bits.
void SetFlag(uint16_t flag, bool on) {
  if (on) {
    g_RoomInfo.m_uFlags = static_cast<uint16_t>(g_RoomInfo.m_uFlags | flag);
  } else {
    g_RoomInfo.m_uFlags = static_cast<uint16_t>(g_RoomInfo.m_uFlags & ~flag);
  }
}

// The owner changes one room flag; the room server is told inside a session.
int SetRoomFlag(uint16_t flag, bool on) {
  // 0 means nothing changed: not the owner, or the flag already stands as asked. 1 means changed
  // here with no session to tell; otherwise the result is the client's.
  if (!g_RoomInfo.IsLocalOwner()) return 0;
  if (((g_RoomInfo.m_uFlags & flag) != 0) == on) return 0;
  SetFlag(flag, on);
  CProxyServerClient* client = Client();
  if (client == nullptr || !client->IsInSession()) return 1;
  // The whole flag word is sent, so the local change has to be made first.
  return client->ModifySessionSettings(g_RoomInfo.m_uFlags);
}

// The local player back in Prepare (or on to Ready), with the countdown
// that repeats the attempt when it runs out.
void ArmLocalCountdown(INetRoomManager& manager, int32_t state, float seconds) {
  manager.SetLocalPlayerState(state);
  manager.SetCountdown(seconds);
}

template <size_t kSize>
void CopyField(char (&field)[kSize], const char* text) {
  // At most kSize - 1 bytes are taken: a field of 8 keeps 7 bytes of a longer text and its
  // terminator. A null text gives an empty field, and the copy is skipped for it.
  const size_t length = text != nullptr ? strnlen(text, kSize - 1) : 0;
  if (length > 0) std::memcpy(field, text, length);
  field[length] = '\0';
}

int32_t DisplayState(const SPlayerRoomAttrib& player) {
  // Ownership wins over the state: an owner who is already playing is still shown as owner.
  if (player.m_nPSID == g_RoomInfo.m_nOwner) return SRoomViewEntry::kOwner;
  switch (player.m_eStateInRoom) {
    case kInRoomReady:
      return SRoomViewEntry::kReady;
    case kInRoomLoading:
    case kInRoomGaming:
      return SRoomViewEntry::kPlaying;
    default:
      return SRoomViewEntry::kNotReady;
  }
}

}  // namespace

int GLI_CreateRoom(const char* address, uint16_t port, SRoomCreateParam param, uint32_t psidOverride) {
  const int code = JoinServer(address, port, psidOverride, CreateLevelCode, param.m_nLevelId, "pPSClient is null\n");
  if (code != kRoomJoinSent) return code;
  // Reset only after the join succeeded, so a failed attempt leaves the previous room information
  // as it was. The settings below must follow the reset.
  g_RoomInfo.Reset();
  g_RoomInfo.SetLevelAndPrepare(param.m_nLevelId);
  SetFlag(kRoomFlagAimAssist, param.m_bAimAssist != 0);
  SetFlag(kRoomFlagTeamBalance, param.m_bTeamBalance != 0);
  if (const SWebSavePlayerData* mine = MyOnlineRecord()) g_RoomInfo.SetName(mine->m_Role.m_sNickname.c_str());
  // Set even when the password is empty.
  SetFlag(kRoomFlagPassword, true);
  // SetPassword takes no length, so the text must end inside the field. The parameter was passed
  // by value; the caller's copy is not touched.
  param.m_szPassword[SRoomCreateParam::kPasswordSize - 1] = '\0';
  g_RoomInfo.SetPassword(param.m_szPassword);
  SetFlag(kRoomFlagLevelChoiceA, param.m_bLevelChoiceA != 0);
  SetFlag(kRoomFlagLevelChoiceB, param.m_bLevelChoiceB != 0);
  // JoinServer has already found the client, hence no null test. The request takes no arguments,
  // so g_RoomInfo must be filled before it.
  Client()->CreateRoom();
  // Says only that the request went out; the server's answer comes later through
  // createRoomCallBack.
  return kRoomJoinSent;
}

int GLI_EnterRoom(const char* address, uint16_t port, SRoomEnterParam param, uint32_t psidOverride) {
  const int code = JoinServer(address, port, psidOverride, EnterLevelCode, param.m_nLevelId, "pPSClient is Null！！\n");
  if (code != kRoomJoinSent) return code;
  g_RoomInfo.Reset();
  param.m_szPassword[SRoomEnterParam::kPasswordSize - 1] = '\0';
  // The level id has served its purpose in JoinServer's test; the request names the room by its id
  // and password.
  Client()->EnterSession(static_cast<uint32_t>(param.m_nRoomId), param.m_szPassword);
  return kRoomJoinSent;
}

int GLI_EnterRoom(const SRoomListItem& item, uint32_t psidOverride) {
  SRoomEnterParam param;
  param.m_nRoomId = item.m_nRoomId;
  // Copies the raw bytes, terminator or not; the overload called below closes the field itself.
  std::memcpy(param.m_szPassword, item.m_szPassword, sizeof(param.m_szPassword));
  param.m_nLevelId = item.m_nLevelId;
  param.m_nSecondId = item.m_nSecondId;
  param.m_eCompetitionMode = item.m_eCompetitionMode;
  char address[SRoomListItem::kAddressSize];
  CopyField(address, item.m_szServerAddress);
  // Tested before narrowing, which would turn 65537 into port 1. The level is still tested first,
  // so a bad level gives its own code, not the connect failure.
  if (item.m_nServerPort <= 0 || item.m_nServerPort > 65535) {
    // Port 0 fails the connect with the usual log line and code.
    return GLI_EnterRoom(address, 0, param, psidOverride);
  }
  return GLI_EnterRoom(address, static_cast<uint16_t>(item.m_nServerPort), param, psidOverride);
}

bool GLI_IsInRoom() {
  const CProxyServerClient* client = Client();
  return client != nullptr && client->IsLoggedIn() && client->IsInSession();
}

bool GLI_ExitRoom(int reason) {
  CProxyServerClient* client = Client();
  // Only the session counts here, while GLI_IsInRoom wants the login too. False means there was
  // nothing to leave.
  if (client == nullptr || !client->IsInSession()) return false;
  client->ExitRoom(reason);
  return true;
}

void GLI_Disconnect(int mode) {
  IRoomFlowController& flow = RoomFlowController();
  // The old agent is stopped and its joined mark cleared before the join agent is tried, so the
  // new run does not begin with an old mark. All this happens even without a client.
  flow.StopRTMPAgent(1);
  flow.ClearAgentJoinedFlag();
  flow.TryStartRTMPJoinAgent();
  CProxyServerClient* client = Client();
  if (client == nullptr) return;
  client->Disconnect();
  INetRoomManager* manager = GetNetRoomManager();
  // Mode 1 keeps the local room player, mode 0 leaves the battle and resets the whole manager, and
  // other values end with the disconnect.
  if (mode == 1) {
    if (manager != nullptr) manager->ResetRoomPlayers();
  } else if (mode == 0) {
    ActiveGameSystem()->ExitBattle(0);
    if (manager != nullptr) manager->Reset();
  }
}

void GLI_SetPlayerStateInRoom_Enter_Ready() {
  if (!InRoomOrLog(Client(), "GLI_SetPlayerStateInRoom_Enter_Ready Failed : You aren't in room\n")) return;
  INetRoomManager* manager = GetNetRoomManager();
  SPlayerRoomAttrib* local = manager != nullptr ? manager->GetLocalRoomPlayer() : nullptr;
  if (local == nullptr) return;
  // Energy is tested before ownership, so an owner short of it also gets the toast and the
  // countdown.
  if (!HasEnergyForRoom()) {
    NotifyUI_ShowToast("GAME_UI_ROOM_ENTER_READY_FAILED_NOT_STAMINA");
    ArmLocalCountdown(*manager, kInRoomPrepare, g_FormulaConstants.f_RoomGuestEnterRoomReadyTimer);
    return;
  }
  if (g_RoomInfo.IsLocalOwner()) {
    GameLog("你是房主，不能设置为在房间中的就绪状态\n");
    return;
  }
  // Prepare is the one state that leads to Ready; a player already ready, loading or gaming gets
  // just the log line.
  if (local->m_eStateInRoom == kInRoomPrepare) {
    manager->SetLocalPlayerState(kInRoomReady);
    return;
  }
  GameLog("你当前在房间中的状态是[%s]，不能设置为在房间中的就绪状态\n", PlayerStateInRoomName(local->m_eStateInRoom));
}

void GLI_SetPlayerStateInRoom_Enter_UnReady() {
  if (!InRoomOrLog(Client(), "GLI_SetPlayerStateInRoom_Enter_UnReady Failed : You aren't in room\n")) return;
  INetRoomManager* manager = GetNetRoomManager();
  SPlayerRoomAttrib* local = manager != nullptr ? manager->GetLocalRoomPlayer() : nullptr;
  if (local == nullptr) return;
  if (g_RoomInfo.IsLocalOwner()) {
    GameLog("你是房主，不能设置为在房间中的准备状态\n");
    return;
  }
  // A player in another state is left alone without a log line. Going back to Prepare also starts
  // the ready countdown anew.
  if (local->m_eStateInRoom == kInRoomReady) {
    ArmLocalCountdown(*manager, kInRoomPrepare, g_FormulaConstants.f_RoomGuestEnterRoomReadyTimer);
  }
}

void GLI_BeginGame() {
  CProxyServerClient* client = Client();
  if (!InRoomOrLog(client, "GLI_BeginGame Failed : You aren't in room\n")) return;
  INetRoomManager* manager = GetNetRoomManager();
  SPlayerRoomAttrib* local = manager != nullptr ? manager->GetLocalRoomPlayer() : nullptr;
  if (local == nullptr) return;
  if (!g_RoomInfo.IsLocalOwner()) {
    GameLog("你不是房主，不能房间状态为游戏中状态\n");
    return;
  }
  if (local->m_eStateInRoom == kInRoomGaming) {
    GameLog("你正在游戏中状态，不能房间状态为游戏中状态\n");
    return;
  }
  // Asked last, once session, local record, ownership and state are settled.
  if (!manager->CanBeginGame()) {
    GameLog("条件不满足，不能房间状态为游戏中状态\n");
    return;
  }
  // Sending comes before this device's own level load.
  manager->SendPlayersWithMasterEnterGame();
  client->KickSender();
  EAI_OnLoadLevel(true);
}

void GLI_EnterGameDirectly() {
  if (HasEnergyForRoom()) {
    // Set before the load begins, so that it is already in place for whatever the load runs.
    g_RoomInfo.m_bDirectEntry = 1;
    EAI_OnLoadLevel(true);
    return;
  }
  NotifyUI_ShowToast("GAME_UI_DIRECTLY_ENTER_GAME");
  if (INetRoomManager* manager = GetNetRoomManager()) {
    // The player is put in Ready, not Prepare, and the countdown uses the enter-game time instead
    // of the ready time.
    ArmLocalCountdown(*manager, kInRoomReady, g_FormulaConstants.f_RoomGuestEnterGameTimer);
  }
}

bool GLI_LoadRoomLevel(int levelId) {
  CGameSystem* system = ActiveGameSystem();
  if (system == nullptr) return false;
  // Reported before the load is tried, so a level that then fails to load has been reported too.
  ReportFightStart(levelId);
  if (!system->LoadLevelById(levelId, 0)) return false;
  INetRoomManager* manager = GetNetRoomManager();
  SPlayerRoomAttrib* local = manager != nullptr ? manager->GetLocalRoomPlayer() : nullptr;
  // Without a local record nobody is told, yet the result is still true: it speaks for the load
  // alone.
  if (local != nullptr) {
    SSyncRoomLoadLevelFinishMsg loaded;
    loaded.m_nPSID = local->m_nPSID;
    SendRoomMessage(loaded, -1);
    // Target -1 reaches the other players, so this device's manager is told directly.
    manager->OnPlayerLoadLevelFinish(static_cast<uint32_t>(local->m_nPSID));
  }
  return true;
}

void GLI_RequestChangeTeam() {
  INetRoomManager* manager = GetNetRoomManager();
  SPlayerRoomAttrib* local = manager != nullptr ? manager->GetLocalRoomPlayer() : nullptr;
  if (local == nullptr || local->m_eStateInRoom != kInRoomPrepare) return;
  const int32_t mine = local->m_eTeam;
  // A player without a red or blue team has no opposite side to move to.
  if (mine != kTeamColorRed && mine != kTeamColorBlue) return;
  const int32_t other = mine == kTeamColorRed ? kTeamColorBlue : kTeamColorRed;
  if ((g_RoomInfo.m_uFlags & kRoomFlagTeamBalance) != 0) {
    // The difference the move would leave behind.
    const int left = manager->CountTeamPlayers(other) - manager->CountTeamPlayers(mine) + 2;
    // The move takes one from this team and adds one to the other, hence + 2. With 3 against 3 it
    // leaves 2, refused at a limit of 2; from a team of 4 to one of 2 it leaves 0 and passes. A
    // move out of a much larger team gives a negative number and passes as well.
    if (left >= g_FormulaConstants.n_TeamAutoBalanceDelta) {
      NotifyUI_ChangeTeamError(kChangeTeamUnbalanced);
      return;
    }
  }
  CProxyServerClient* client = Client();
  // Only asks the server; the local record keeps its team here.
  if (client != nullptr && client->IsInSession()) client->ModifyPlayerTeamColor(static_cast<uint8_t>(other));
}

int GLI_GetLocalRoomTeam() {
  INetRoomManager* manager = GetNetRoomManager();
  const SPlayerRoomAttrib* local = manager != nullptr ? manager->GetLocalRoomPlayer() : nullptr;
  // Neutral therefore also stands for a player who is ready, loading or gaming, whatever the team.
  if (local == nullptr || local->m_eStateInRoom != kInRoomPrepare) return kTeamColorNeutral;
  return local->m_eTeam;
}

int GLI_GetLocalRoomRole() {
  // -1 without a level, 0 for the owner in any room status, 1 for a guest while the room prepares,
  // 2 for a guest afterwards.
  if (g_RoomInfo.m_nLevelId == -1) return -1;
  if (g_RoomInfo.IsLocalOwner()) return 0;
  return g_RoomInfo.m_eStatus == kRoomStatusPrepare ? 1 : 2;
}

void GLI_GetRoomInfo(SRoomView* view) {
  if (view == nullptr) return;
  // Emptied first, so a reused view keeps no old players and stays empty without a manager.
  view->m_AllPlayers.clear();
  view->m_RedPlayers.clear();
  view->m_BluePlayers.clear();
  if (INetRoomManager* manager = GetNetRoomManager()) {
    for (const auto& item : manager->GetRoomPlayers()) {
      const SPlayerRoomAttrib& player = item.second;
      SRoomViewEntry entry;
      CopyField(entry.m_szAvatarUrl, player.GetAvatarUrl());
      entry.m_nLevel = player.m_nLevel;
      CopyField(entry.m_szUserTitle, player.GetUserTitle());
      CopyField(entry.m_szNickname, player.GetNickname());
      entry.m_nDisplayState = DisplayState(player);
      entry.m_eTeam = player.m_eTeam;
      entry.m_uUid = player.GetUid();
      // The entry is a copy, so the view stays valid when the manager drops the player. A neutral
      // player appears in this list alone.
      view->m_AllPlayers.push_back(entry);
      if (entry.m_eTeam == kTeamColorRed) view->m_RedPlayers.push_back(entry);
      if (entry.m_eTeam == kTeamColorBlue) view->m_BluePlayers.push_back(entry);
    }
  }
  // The room's own fields are filled even when there is no manager.
  view->m_bTeamBalance = (g_RoomInfo.m_uFlags & kRoomFlagTeamBalance) != 0 ? 1 : 0;
  view->m_bAimAssist = (g_RoomInfo.m_uFlags & kRoomFlagAimAssist) != 0 ? 1 : 0;
  CopyField(view->m_szRoomName, g_RoomInfo.m_szName);
  CopyField(view->m_szRoomPassword, g_RoomInfo.m_szPassword);
  view->m_nLevelId = g_RoomInfo.m_nLevelId;
}

// Switches the flag alone; the stored password text stays.
int GLI_SetRoomPasswordEnabled(bool on) { return SetRoomFlag(kRoomFlagPassword, on); }

int GLI_SetRoomTeamBalance(bool on) { return SetRoomFlag(kRoomFlagTeamBalance, on); }

int GLI_SetRoomAimAssist(bool on) { return SetRoomFlag(kRoomFlagAimAssist, on); }

int GLI_SetRoomPassword(const char* password) {
  // A refused text gives 0, just as for a guest, and nothing is sent.
  if (!g_RoomInfo.IsLocalOwner() || !g_RoomInfo.SetPassword(password)) return 0;
  GameLog("room password %s\n", g_RoomInfo.m_szPassword[0] != '\0' ? "(set)" : "(none)");
  CProxyServerClient* client = Client();
  if (client == nullptr || !client->IsInSession()) return 1;
  // Sends the text as stored in g_RoomInfo, not the argument.
  return client->ModifySessionPassword(g_RoomInfo.m_szPassword);
}

int GLI_SetRoomLevel(int levelId) {
  if (!g_RoomInfo.IsLocalOwner()) return 0;
  g_RoomInfo.SetLevel(levelId);
  CProxyServerClient* client = Client();
  // 1 without a client: the level is changed on this device only.
  if (client == nullptr) return 1;
  return client->ModifySessionMapId(static_cast<uint16_t>(levelId));
}

void RefreshRoomView() {
  // Filled before the notice, so that screens reading g_RoomView on it find the new state.
  GLI_GetRoomInfo(&g_RoomView);
  NotifyUI_RoomUpdate();
}
