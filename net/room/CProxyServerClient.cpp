/*
 * Turns the room server's answers into the state of the room the player is in, and passes the
 * player's own requests to the server. Most handlers first let CSessionClient process the message,
 * then drop a body that came too short, and only then act. Room-wide values go to g_RoomInfo,
 * per-player values and the host to the room manager, and results to the flow controller or the UI
 * bridge. The manager and the UI can be absent, so they are tested before use. Relayed game
 * messages are read from the receive ring and handed to the manager.
 */
#include "net/room/CProxyServerClient.h"

#include <cstdio>
#include <string>

#include "Actor/src/object/GameObjRegistry.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "net/CSerializer.h"
#include "net/room/GameMessageSend.h"
#include "net/room/INetRoomManager.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/RoomPasswordNotice.h"
#include "net/room/SGameMsgHeader.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/gamemessages/RoomMessageBodies.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribMsg.h"
#include "net/room/messages/_MSG_S2C_CREATE_SESSION.h"
#include "net/room/messages/_MSG_S2C_ENTER_SESSION.h"
#include "net/room/messages/_MSG_S2C_ENUM_SESSION.h"
#include "net/room/messages/_MSG_S2C_EXIT_SESSION.h"
#include "net/room/messages/_MSG_S2C_LOGIN.h"
#include "net/room/messages/_MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM.h"
#include "net/room/messages/_MSG_S2C_MODIFY_PLAYER_TEAM_COLOR.h"
#include "net/room/messages/_MSG_S2C_MODIFY_SESSION_MAP_ID.h"
#include "net/room/messages/_MSG_S2C_MODIFY_SESSION_PASSWORD.h"
#include "net/room/messages/_MSG_S2C_MODIFY_SESSION_SETTINGS.h"
#include "net/room/messages/_MSG_S2C_MODIFY_SESSION_STATUS.h"
#include "net/room/messages/_MSG_S2C_SESSION_HOST.h"
#include "net/room/messages/_MSG_S2C_SESSION_INFO.h"
#include "net/room/messages/_MSG_S2C_SESSION_OWNER.h"
#include "net/room/records/RoomLevelQueries.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"

namespace {

// The change-team answers the screens show.
constexpr int kChangeTeamDone = 0;
constexpr int kChangeTeamRefused = 3;
// The battle notices of a player who left: with the new owner when the
// owner left (four names), else the leaver alone (two names); by reason
// 0 (left) and 1 (kicked).
constexpr int kNoticeOwnerLeft = 39004;
constexpr int kNoticeOwnerKicked = 39006;
constexpr int kNoticePlayerLeft = 39002;
constexpr int kNoticePlayerKicked = 39005;

// The session client's handler read the whole body: a shorter one left the
// message's fields as they were.
template <class TMessage>
bool Whole(const TMessage& message) {
  // A longer body passes as well; the test only rules out fields that were not filled.
  return message.m_uLength >= TMessage::kBodySize;
}

// Room passwords never reach a log line.
const char* PasswordMark(const char* password) {
  // Null and empty both count as no password.
  return password != nullptr && password[0] != '\0' ? "(set)" : "(none)";
}

bool IsLocalPSID(uint32_t psid) { return psid == GetLocalPSID(); }

// The player actor under the net id, or null (no object, or not a player).
CActorPlayer* PlayerActor(int32_t netId) {
  if (netId == -1) return nullptr;
  // dynamic_cast gives null for a null pointer too, so an id without an object needs no test of
  // its own.
  return dynamic_cast<CActorPlayer*>(GameObj_GetPtr(static_cast<CRID>(netId)));
}

IGameUIBridge* UI() { return g_GameNeighbours.ui; }

// The format must take exactly one int. Labels over 47 characters are cut, and without a reporting
// hook nothing is sent.
void ReportRealTimeError(const char* format, int code) {
  char label[48];
  std::snprintf(label, sizeof label, format, code);
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("error_rtmp", label);
}

void ShowChangeTeamResult(int code) {
  if (IGameUIBridge* ui = UI()) ui->ShowChangeTeamError(code);
}

// The room record from a session block the room server sent; the password
// is taken by the flags held before the block's own.
void TakeSessionBlock(const SSessionBlock& block, bool prepare) {
  // Shared by entering a room (prepare true) and by later information about the room the player is
  // already in (prepare false); only the level call differs.
  SRoomInfo& room = g_RoomInfo;
  room.SetName(block.m_szName);
  room.SetPassword(block.m_szPassword);
  if (prepare) {
    room.SetLevelAndPrepare(block.m_uLevelId);
  } else {
    room.SetLevel(block.m_uLevelId);
  }
  room.m_eCompetitionMode = block.m_uCompetitionMode;
  room.m_uFlags = block.m_uSettings;
  room.SetStatus(block.m_uStatus, true);
  room.m_uMaxPlayers = block.m_uMaxPlayers;
  room.m_uCurPlayers = block.m_uCurrentPlayers;
}

}  // namespace

CProxyServerClient::CProxyServerClient() = default;

// The workers call virtual operations of this object: they stop first.
CProxyServerClient::~CProxyServerClient() { StopWorkers(); }

// Sends the room described in g_RoomInfo, which the caller has filled beforehand. Returns 0
// without sending when no level is chosen, otherwise what CreateSession returns.
int CProxyServerClient::CreateRoom() {
  SRoomInfo& room = g_RoomInfo;
  if (room.m_nLevelId == -1) {
    GameLog("创建的房间信息中的关卡ID无效，创建失败！！\n");
    return 0;
  }
  // The creator is entered as owner before the server has answered; OnSessionOwner can replace the
  // value later.
  room.m_nOwner = static_cast<int32_t>(GetLocalPSID());
  const int32_t version = GetInstalledLevelDataVersion();
  const uint8_t mask = GetLevelClientTypeMask(room.m_nLevelId);
  // The level id is narrowed to 16 bits here: the -1 turned away above would have gone out as
  // level 65535.
  const int sent = CreateSession(room.m_szName, room.m_szPassword, static_cast<uint16_t>(room.m_nLevelId),
                                 static_cast<uint16_t>(room.m_eCompetitionMode), room.m_uFlags,
                                 static_cast<uint16_t>(room.m_eStatus), mask, room.m_uMaxPlayers,
                                 static_cast<uint32_t>(version));
  GameLog("创建的房间信息：房间名称[%s] 密码[%s] 关卡ID【%d】, 比赛模式[%s],房间设置【%d】, 最大人数[%d], 等级[%d]\n",
          room.m_szName, PasswordMark(room.m_szPassword), room.m_nLevelId,
          CompetitionModeNameAtCreation(room.m_eCompetitionMode), room.m_uFlags, room.m_uMaxPlayers, version);
  // The creator is the first player in the room.
  room.m_uCurPlayers = 1;
  return sent;
}

int CProxyServerClient::ExitRoom(int reason) {
  const int sent = ExitSession();
  // Kept until the server confirms the exit; OnExitSession then hands it to GLI_Disconnect.
  m_nExitReason = reason;
  return sent;
}

// This and the six requests below send only while a real-time net game is running; otherwise they
// return 0 and nothing leaves the device. The qualified call reaches the base version, since a
// plain one would call this override again without end.
int CProxyServerClient::ModifySessionName(const char* name) {
  return IsRealTimeNetGameRunning() ? CSessionClient::ModifySessionName(name) : 0;
}

int CProxyServerClient::ModifySessionPassword(const char* password) {
  return IsRealTimeNetGameRunning() ? CSessionClient::ModifySessionPassword(password) : 0;
}

int CProxyServerClient::ModifySessionSettings(uint16_t settings) {
  return IsRealTimeNetGameRunning() ? CSessionClient::ModifySessionSettings(settings) : 0;
}

// g_RoomInfo is not written here. The new status is stored when the server's message reaches
// OnModifySessionStatus.
int CProxyServerClient::ModifySessionStatus(uint16_t status) {
  return IsRealTimeNetGameRunning() ? CSessionClient::ModifySessionStatus(status) : 0;
}

int CProxyServerClient::ModifySessionMapId(uint16_t levelId) {
  return IsRealTimeNetGameRunning() ? CSessionClient::ModifySessionMapId(levelId) : 0;
}

// The player's record keeps its team until OnModifyPlayerTeamColor brings an accepted answer, so a
// refusal leaves nothing to undo here.
int CProxyServerClient::ModifyPlayerTeamColor(uint8_t team) {
  return IsRealTimeNetGameRunning() ? CSessionClient::ModifyPlayerTeamColor(team) : 0;
}

// The server's message about this device's own state is ignored in OnModifyPlayerStateInRoom, so
// the local record has to be set separately, as OnLocalPlayerEntered does through
// SetLocalPlayerState.
int CProxyServerClient::ModifyPlayerStateInRoom(uint8_t state) {
  return IsRealTimeNetGameRunning() ? CSessionClient::ModifyPlayerStateInRoom(state) : 0;
}

void CProxyServerClient::OnLogin(_MSG_S2C_LOGIN& message) {
  CSessionClient::OnLogin(message);
  if (!Whole(message)) return;
  // Only logs. A result of 0 without IsLoggedIn writes neither line.
  if (message.m_uResult != 0) {
    GameLog("Login ProxyServer Fail Invalid Version！！\n");
  } else if (IsLoggedIn()) {
    GameLog("Login ProxyServer Success！！\n");
  }
}

void CProxyServerClient::OnCreateSession(_MSG_S2C_CREATE_SESSION& message) {
  CSessionClient::OnCreateSession(message);
  if (!Whole(message)) return;
  if (message.m_uResult == 0) {
    GameLog("房间(会话)ID = %d\n", static_cast<int>(message.m_uSessionId));
    GameLog("在房间内的索引值 = %d\n", message.m_uSlotIndex);
    if (INetRoomManager* manager = GetNetRoomManager()) {
      // Comes before the slot, team and state are written, the same order as in
      // OnLocalPlayerEntered.
      manager->ResetOnce();
      if (SPlayerRoomAttrib* local = manager->GetLocalRoomPlayer()) {
        local->SetSlotIndex(message.m_uSlotIndex);
        local->SetTeamColor(message.m_uTeam, false);
      }
      manager->SetLocalPlayerState(kInRoomPrepare);
      RefreshRoomView();
    }
  }
  // Called for success and refusal alike, and after the local record is filled, so whatever the
  // flow controller does next finds the slot and team in place.
  RoomFlowController().createRoomCallBack(message.m_uResult);
}

// Writes the list to the log and changes no room state; the blocks themselves are fetched by index
// from the session client.
void CProxyServerClient::OnEnumSession(_MSG_S2C_ENUM_SESSION& message) {
  CSessionClient::OnEnumSession(message);
  if (!Whole(message)) return;
  const uint16_t count = GetSessionCount();
  GameLog("房间数量【%d】\n", count);
  for (uint16_t i = 0; i < count; ++i) {
    const SSessionBlock block = SSessionBlock::FromBytes(GetSessionBlock(i));
    GameLog("【%d】号房间，房间状态【%s】，房间设置【%d】,关卡ID【%d】, 最大人数【%d】, 当前人数【%d】 \n", i,
            RoomStatusName(block.m_uStatus), block.m_uSettings, block.m_uLevelId, block.m_uMaxPlayers,
            block.m_uCurrentPlayers);
  }
}

// One message serves three cases: this player was refused, another player came into the room, or
// this player got in. A result other than 0 is the refusal; otherwise the player id tells the
// other two apart.
void CProxyServerClient::OnEnterSession(_MSG_S2C_ENTER_SESSION& message) {
  CSessionClient::OnEnterSession(message);
  if (!Whole(message)) return;
  const int result = message.m_uResult;
  if (result != 0) {
    // Turned away while fighting (the join agent's try): a floating text,
    // the battle goes on.
    if (IsInBattle()) {
      IGameUIBridge* ui = UI();
      // The waiting display is taken down first, then the failure is reported and shown.
      if (ui != nullptr) ui->ShowHttpWaiting(false);
      ReportRealTimeError("joinRoomCallBack(err=%d)", result);
      if (ui != nullptr) ui->ShowEnterRoomErrorText(0, result);
      CGameSystem* game = ActiveGameSystem();
      // IsNotPaused is negated twice here: Resume runs only when the game is paused.
      if (game != nullptr && !game->IsNotPaused()) game->Resume();
      return;
    }
    // The password dialog, still on top, tells the refusal on its next frame.
    if (result == kRoomEnterWrongPassword) s_bRoomPasswordNoticeShown = false;
    RoomFlowController().joinRoomCallBack(result);
    return;
  }
  if (GetNetRoomManager() == nullptr) return;
  if (!IsLocalPSID(message.m_uPlayerId)) {
    OnOtherPlayerEntered(message.m_uPlayerId);
    return;
  }
  // The room record is filled before the callback reports success, so that the callback does not
  // meet the values of an earlier room.
  OnLocalPlayerEntered(message);
  RoomFlowController().joinRoomCallBack(0);
}

// The caller has already made sure that the manager exists, so it is used here without a test.
void CProxyServerClient::OnOtherPlayerEntered(uint32_t psid) {
  INetRoomManager* manager = GetNetRoomManager();
  // The newcomer learns who is here from each player's own record.
  if (const SPlayerRoomAttrib* local = manager->GetLocalRoomPlayer()) {
    SSyncPlayerRoomAttribMsg record;
    record.m_Attrib = *local;
    // Addressed to the newcomer alone. With four players already in the room, each sends its own
    // record and the newcomer receives four.
    SendRoomMessage(record, static_cast<int32_t>(psid));
  }
  RoomFlowController().NotifyAgentRoomJoined();
}

// Runs in a fixed order: host, leaving the old battle, reset, room record, own record, countdown.
void CProxyServerClient::OnLocalPlayerEntered(const _MSG_S2C_ENTER_SESSION& message) {
  INetRoomManager* manager = GetNetRoomManager();
  const SSessionBlock& block = message.m_Session;
  // The room's host is known before an older battle is left: leaving it sets
  // the room back to Prepare, which only the host may decide.
  manager->SetHostPSID(static_cast<int32_t>(block.m_uHostId));
  if (CGameSystem* game = ActiveGameSystem()) game->ExitBattle(0);
  manager->ResetOnce();
  // Host and owner are two separate roles and may be different players: the host went to the
  // manager above, the owner belongs to g_RoomInfo.
  g_RoomInfo.m_nOwner = static_cast<int32_t>(block.m_uOwnerId);
  // Must come before the countdown is chosen below, because that choice reads the status stored
  // here.
  TakeSessionBlock(block, true);
  if (SPlayerRoomAttrib* local = manager->GetLocalRoomPlayer()) {
    local->SetSlotIndex(message.m_uSlotIndex);
    local->SetTeamColor(message.m_uTeam, false);
    local->SetStateInRoom(kInRoomPrepare);
  }
  // A room still gathering gives time to get ready; one already under way
  // takes the newcomer in once its own countdown runs out.
  if (g_RoomInfo.m_eStatus == kRoomStatusPrepare) {
    // The player stays in Prepare, as set above, and gets the longer-lived choice of when to be
    // ready from this timer.
    manager->SetCountdown(g_FormulaConstants.f_RoomGuestEnterRoomReadyTimer);
  } else {
    // Ready is set through the manager instead of on the record, replacing the Prepare state
    // written above.
    manager->SetLocalPlayerState(kInRoomReady);
    manager->SetCountdown(g_FormulaConstants.f_RoomGuestEnterGameTimer);
  }
}

// The server sends this for every leaver, so the id decides between closing the own connection and
// tidying up after someone else.
void CProxyServerClient::OnExitSession(_MSG_S2C_EXIT_SESSION& message) {
  CSessionClient::OnExitSession(message);
  if (!Whole(message)) return;
  GameLog("[PSID = %d]退出PS服务器的Session！！！\n", static_cast<int>(message.m_uPlayerId));
  const int32_t me = GetPlayerId();
  // Without the test for -1, an unset id would be cast to 4294967295 and could match a message
  // carrying that number.
  if (me != -1 && message.m_uPlayerId == static_cast<uint32_t>(me)) {
    const int32_t reason = m_nExitReason;
    GLI_Disconnect(reason);
    // Cleared once used, so that a later exit does not repeat this reason.
    m_nExitReason = -1;
    if (INetRoomManager* manager = GetNetRoomManager()) {
      if (SPlayerRoomAttrib* local = manager->GetLocalRoomPlayer()) {
        // The local record outlives the room, so it goes back to slot 0, blue and Prepare before
        // the next one.
        local->SetSlotIndex(0);
        local->SetTeamColor(kTeamColorBlue, false);
        local->SetStateInRoom(kInRoomPrepare);
      }
    }
    return;
  }
  OnOtherPlayerLeft(message);
}

// The order matters: the notice needs the old owner and the leaver's actor, so it is written
// before the owner changes and the leaver is removed.
void CProxyServerClient::OnOtherPlayerLeft(const _MSG_S2C_EXIT_SESSION& message) {
  const uint32_t psid = message.m_uPlayerId;
  const int32_t netId = GetPlayerIdByPSID(psid);
  if (INetRoomManager* manager = GetNetRoomManager()) {
    CActorPlayer* leaver = PlayerActor(netId);
    if (leaver != nullptr) {
      // The names are held in local strings, which keeps the c_str pointers valid throughout the
      // AddSystemMessage call.
      const std::string title = leaver->GetTitle();
      const std::string nickname = leaver->GetNickname();
      // m_nOwner still holds the old owner here. The message already carries the new one, whose
      // actor supplies the other two names.
      if (static_cast<int32_t>(psid) == g_RoomInfo.m_nOwner) {
        CActorPlayer* owner = PlayerActor(GetPlayerIdByPSID(message.m_uOwnerId));
        if (owner == nullptr) {
          GameLog("Error: the new room owner PSID %u has no player actor\n", static_cast<unsigned>(message.m_uOwnerId));
        } else if (message.m_uReason <= 1) {
          const std::string ownerTitle = owner->GetTitle();
          const std::string ownerNickname = owner->GetNickname();
          // An owner who was kicked gives 39006, one who left gives 39004.
          manager->AddSystemMessage(message.m_uReason == 1 ? kNoticeOwnerKicked : kNoticeOwnerLeft,
                                    {title.c_str(), nickname.c_str(), ownerTitle.c_str(), ownerNickname.c_str()});
        }
      } else if (message.m_uReason <= 1) {
        manager->AddSystemMessage(message.m_uReason == 1 ? kNoticePlayerKicked : kNoticePlayerLeft,
                                  {title.c_str(), nickname.c_str()});
      }
    }
    manager->SetHostPSID(static_cast<int32_t>(message.m_uHostId));
    g_RoomInfo.m_nOwner = static_cast<int32_t>(message.m_uOwnerId);
    // Done while the leaver's actor can still be asked for its team, before the removals below.
    if (leaver != nullptr && leaver->IsVIP()) manager->SelectVIP(leaver->GetTeam(), netId);
    manager->RemoveRoomPlayer(psid);
    RefreshRoomView();
    // Called after the record is gone, so the countdown is looked at with the remaining players.
    manager->StartBeginGameCountdown();
  }
  // Outside the manager's block, so the player is removed even without a room manager, and last,
  // so that the leaver pointer is not used after it.
  if (CPlayerManager* players = CPlayerManager::GetSingleton()) players->RemoveLeftPlayer(netId);
}

void CProxyServerClient::OnModifySessionPassword(_MSG_S2C_MODIFY_SESSION_PASSWORD& message) {
  CSessionClient::OnModifySessionPassword(message);
  // A body that came too short leaves the old password in place.
  if (Whole(message)) g_RoomInfo.SetPassword(message.m_szPassword);
}

void CProxyServerClient::OnModifySessionSettings(_MSG_S2C_MODIFY_SESSION_SETTINGS& message) {
  CSessionClient::OnModifySessionSettings(message);
  if (Whole(message)) g_RoomInfo.m_uFlags = message.m_uSettings;
}

void CProxyServerClient::OnModifySessionStatus(_MSG_S2C_MODIFY_SESSION_STATUS& message) {
  CSessionClient::OnModifySessionStatus(message);
  if (Whole(message)) g_RoomInfo.SetStatus(message.m_uStatus, true);
}

void CProxyServerClient::OnModifySessionMapId(_MSG_S2C_MODIFY_SESSION_MAP_ID& message) {
  CSessionClient::OnModifySessionMapId(message);
  if (!Whole(message)) return;
  // Uses SetLevel, not the preparing variant that TakeSessionBlock takes on entering a room.
  g_RoomInfo.SetLevel(message.m_uLevelId);
  GameLog("你所在的房间关卡ID变更为：【%d】\n", message.m_uLevelId);
}

void CProxyServerClient::OnModifyPlayerTeamColor(_MSG_S2C_MODIFY_PLAYER_TEAM_COLOR& message) {
  CSessionClient::OnModifyPlayerTeamColor(message);
  INetRoomManager* manager = GetNetRoomManager();
  if (!Whole(message) || manager == nullptr) return;
  const bool local = IsLocalPSID(message.m_uPlayerId);
  // Only 1 means accepted. The refusal is shown just on the device whose player asked; the others
  // keep quiet.
  if (message.m_uAccepted != 1) {
    if (local) ShowChangeTeamResult(kChangeTeamRefused);
    return;
  }
  SPlayerRoomAttrib* player = manager->FindRoomPlayerByPSID(message.m_uPlayerId);
  if (player == nullptr) return;
  // The colour is stored first, since the countdown and the view that follow should work with the
  // new team.
  player->SetTeamColor(message.m_uTeam, false);
  manager->StartBeginGameCountdown();
  RefreshRoomView();
  if (local) ShowChangeTeamResult(kChangeTeamDone);
}

void CProxyServerClient::OnModifyPlayerStateInRoom(_MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM& message) {
  CSessionClient::OnModifyPlayerStateInRoom(message);
  // This device's own state is its own to keep.
  if (!Whole(message) || IsLocalPSID(message.m_uPlayerId)) return;
  INetRoomManager* manager = GetNetRoomManager();
  if (manager == nullptr) return;
  SPlayerRoomAttrib* player = manager->FindRoomPlayerByPSID(message.m_uPlayerId);
  // A player without a record here is skipped; there is nothing to store the state in.
  if (player == nullptr) return;
  player->SetStateInRoom(message.m_uState);
  RefreshRoomView();
  // Follows the new state for the same reason as after a team change: the start of the game is
  // considered afresh.
  manager->StartBeginGameCountdown();
}

// The body is a game message header followed by the message's own bytes. Unlike the other
// handlers, it gets only a size, and the bytes still lie in the receive ring.
void CProxyServerClient::OnRelayData(uint32_t bodySize) {
  // Also protects the unsigned subtraction below: a body one byte shorter than the header would
  // give a size of 4294967295.
  if (bodySize < SGameMsgHeader::kSize) {
    GameLog("Warning: a relayed game message of %u bytes is shorter than its header; dropped\n", bodySize);
    return;
  }
  INetRoomManager* manager = GetNetRoomManager();
  if (manager == nullptr) return;
  // Read in place: Update holds the receive ring and skips what is left.
  CSerializer in;
  in.BeginRead(GetRecvBuffer(), false);
  SGameMsgHeader header;
  header.Serialize(in);
  const uint32_t size = bodySize - SGameMsgHeader::kSize;
  // A member buffer, so its capacity is reused from one message to the next. The size may be 0,
  // and then nothing is read into it.
  m_RelayBody.resize(size);
  if (size != 0) in.Read(m_RelayBody.data(), size);
  // The read is ended before the failure test, so both outcomes leave the serializer closed.
  in.EndRead(false);
  if (in.IsFailed()) return;
  // The pointer leads into m_RelayBody and holds only until the next relayed message resizes it; a
  // receiver that needs the bytes longer must copy them.
  manager->OnGameMessage(header.m_nSenderId, header.m_uMessageId, m_RelayBody.data(), size);
}

void CProxyServerClient::OnSessionHost(_MSG_S2C_SESSION_HOST& message) {
  CSessionClient::OnSessionHost(message);
  if (!Whole(message)) return;
  // The host is kept by the manager, unlike the owner, which OnSessionOwner stores in g_RoomInfo.
  if (INetRoomManager* manager = GetNetRoomManager()) manager->SetHostPSID(static_cast<int32_t>(message.m_uHostId));
}

void CProxyServerClient::OnSessionOwner(_MSG_S2C_SESSION_OWNER& message) {
  CSessionClient::OnSessionOwner(message);
  if (Whole(message)) g_RoomInfo.m_nOwner = static_cast<int32_t>(message.m_uOwnerId);
}

void CProxyServerClient::OnSessionInfo(_MSG_S2C_SESSION_INFO& message) {
  CSessionClient::OnSessionInfo(message);
  if (!Whole(message)) return;
  const SSessionBlock& block = message.m_Session;
  // The player is already in this room, so the level is set without the preparing step. Own slot,
  // team and state are not touched.
  TakeSessionBlock(block, false);
  GameLog("你所在的房间信息：名称【%s】, 密码【%s】, 关卡ID【%d】, 比赛模式【%s】, 房间状态【%s】, 房间设置【%d】, "
          "最大人数【%d】, 当前人数【%d】\n",
          g_RoomInfo.m_szName, PasswordMark(block.m_szPassword), block.m_uLevelId,
          CompetitionModeName(block.m_uCompetitionMode), RoomStatusName(block.m_uStatus), block.m_uSettings,
          block.m_uMaxPlayers, block.m_uCurrentPlayers);
}
