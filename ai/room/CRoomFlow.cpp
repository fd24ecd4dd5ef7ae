/*
 * Runs the room phase around a battle: one countdown, the test whether the owner may begin, the
 * list of players still loading, team changes and the room messages. The countdown is shared by
 * several waits; ownership, the room status and the local player's state together decide what its
 * expiry does, so state and timer are set as a pair. SendPlayersWithMasterEnterGame or its message
 * fills m_PlayersEntering, the load reports empty it, and the host then starts the rules'
 * countdown. The player records themselves stay with the manager.
 */
#include "ai/room/CRoomFlow.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/gamemessages/RoomMessageBodies.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribAckMsg.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribLvlMsg.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribMsg.h"
#include "net/room/gamemessages/SSyncRoomChangeTeamColorMsg.h"
#include "net/room/gamemessages/SSyncRoomLoadLevelFinishMsg.h"
#include "net/room/gamemessages/SSyncRoomLoadLevelMsg.h"
#include "net/room/gamemessages/SSyncRoomPlayersWithMasterEnterGameMsg.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"

namespace {

// A countdown below this has run out.
constexpr float kExpired = 0.001f;
// Below this the countdown is off.
constexpr float kOff = -1.0f;
// Battle notices of team changes and level rises.
constexpr int kNoticeJoinedRed = 39008;
constexpr int kNoticeJoinedBlue = 39007;
constexpr int kNoticeLevelUp = 39013;

// What the room screens show of a countdown: whole seconds, a hair over
// so that 14.99995 reads 15.
int ShownSeconds(float countdown) { return static_cast<int>(countdown + 0.0001f); }

void PostStartTimer(int seconds) {
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->NotifyRoomStartTimer(seconds);
}

void PostPlayerStateTimer(int seconds) {
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->NotifyRoomPlayerStateTimer(seconds);
}

}  // namespace

CRoomFlow::CRoomFlow(CNetRoomManager& manager) : m_Manager(manager) {}

void CRoomFlow::SetAutoReadyMode(bool on) {
  m_bAutoReadyMode = on;
  // Switching off takes the local player back to Prepare only while the room itself is preparing;
  // in another room status the state is left alone. The countdown stops in both cases.
  if (!on) {
    if (g_RoomInfo.m_eStatus == kRoomStatusPrepare) m_Manager.SetLocalPlayerState(kInRoomPrepare);
    StopCountdown();
    return;
  }
  if (g_RoomInfo.IsLocalOwner()) {
    StartBeginGameCountdown();
    return;
  }
  // A guest's timer has two meanings. While the room prepares, it runs in Prepare towards becoming
  // Ready; otherwise it runs in Ready towards entering the game directly. UpdateCountdown picks
  // the action from this pair of status and state, so a timer set with the wrong state would run
  // out without effect.
  if (g_RoomInfo.m_eStatus == kRoomStatusPrepare) {
    m_Manager.SetLocalPlayerState(kInRoomPrepare);
    SetCountdown(g_FormulaConstants.f_RoomGuestEnterRoomReadyTimer);
  } else {
    m_Manager.SetLocalPlayerState(kInRoomReady);
    SetCountdown(g_FormulaConstants.f_RoomGuestEnterGameTimer);
  }
}

void CRoomFlow::StartBeginGameCountdown() {
  if (!GLI_IsInRoom() || !g_RoomInfo.IsLocalOwner() || g_RoomInfo.m_eStatus != kRoomStatusPrepare) return;
  // Each call tests the conditions afresh, so it can be repeated whenever the room changes. The
  // state must become Ready along with the timer, because UpdateCountdown begins the game only for
  // an owner who is Ready. When the test fails, a running countdown is dropped and the screens get
  // -1 in place of a number.
  if (CanBeginGame()) {
    // A running countdown goes on.
    if (m_fCountdown < 0.0f) {
      m_Manager.SetLocalPlayerState(kInRoomReady);
      SetCountdown(g_FormulaConstants.f_RoomMasterBeginGameTimer);
    }
    return;
  }
  StopCountdown();
  PostStartTimer(-1);
}

void CRoomFlow::UpdateCountdown(float dt) {
  // An expired countdown keeps falling, and once it is below -1 this line ends the work. An action
  // that neither re-arms nor stops it is therefore retried for about one second, not for ever.
  if (m_fCountdown < kOff || !GLI_IsInRoom() || g_RoomInfo.m_nLevelId == -1) return;
  const SPlayerRoomAttrib* local = m_Manager.GetLocalRoomPlayer();
  if (local == nullptr) return;
  const int32_t state = local->m_eStateInRoom;
  if (state != kInRoomPrepare && state != kInRoomReady) return;

  bool owner = g_RoomInfo.IsLocalOwner();
  bool preparing = g_RoomInfo.m_eStatus == kRoomStatusPrepare;
  m_fCountdown -= dt;
  if (m_fCountdown < kExpired) {
    // The room functions re-arm or stop the countdown; until they do, the
    // action is tried again each frame.
    if (!owner && preparing && state == kInRoomPrepare) {
      GLI_SetPlayerStateInRoom_Enter_Ready();
    } else if (owner && preparing && state == kInRoomReady) {
      GLI_BeginGame();
    } else if (!owner && !preparing && state == kInRoomReady) {
      GLI_EnterGameDirectly();
    }
  }

  // What the room screens show, by the room and state the action left.
  local = m_Manager.GetLocalRoomPlayer();
  // The record was fetched again because the action may have removed or replaced it; the pointer
  // from before the action must not be used from here on.
  if (local == nullptr) return;
  owner = g_RoomInfo.IsLocalOwner();
  preparing = g_RoomInfo.m_eStatus == kRoomStatusPrepare;
  if (owner) {
    if (preparing) PostStartTimer(local->m_eStateInRoom == kInRoomReady ? ShownSeconds(m_fCountdown) : -1);
    return;
  }
  if (preparing) {
    PostPlayerStateTimer(local->m_eStateInRoom == kInRoomPrepare ? ShownSeconds(m_fCountdown) : -1);
    return;
  }
  // The room has left Prepare while this guest still waits in it. Making the guest Ready here lets
  // the next expiry take the GLI_EnterGameDirectly branch, which asks for that state.
  if (local->m_eStateInRoom == kInRoomPrepare) {
    m_Manager.SetLocalPlayerState(kInRoomReady);
    local = m_Manager.GetLocalRoomPlayer();
  }
  PostPlayerStateTimer(local != nullptr && local->m_eStateInRoom == kInRoomReady ? ShownSeconds(m_fCountdown) : -1);
}

// Deathmatch needs one other player who is Ready; the three team modes need one Ready player
// hostile to the owner's team, and other modes are refused. The owner's own state is not tested.
// If the Ready guests are all on the owner's side, hostileReady stays 0 and the answer is false,
// as it is when the local record is missing.
bool CRoomFlow::CanBeginGame() {
  if (!g_RoomInfo.IsLocalOwner()) return false;
  const uint32_t owner = GetLocalPSID();
  const int32_t mode = g_RoomInfo.m_eCompetitionMode;
  if (mode == kModeDM) {
    for (const auto& entry : m_Manager.GetRoomPlayers()) {
      if (entry.first != owner && entry.second.m_eStateInRoom == kInRoomReady) return true;
    }
    return false;
  }
  if (mode != kModeTDM && mode != kModeVIP && mode != kModeTeamKill) return false;
  const SPlayerRoomAttrib* mine = m_Manager.GetLocalRoomPlayer();
  int hostileReady = 0;
  if (mine != nullptr) {
    for (const auto& entry : m_Manager.GetRoomPlayers()) {
      const SPlayerRoomAttrib& player = entry.second;
      if (player.m_eStateInRoom == kInRoomReady &&
          GetCampRelation(mine->m_eTeam, player.m_eTeam) == kRelationHostile) {
        ++hostileReady;
      }
    }
  }
  if (hostileReady >= 1) {
    GameLog("满足条件，可以进入房间游戏中状态\n");
    return true;
  }
  GameLog("对方玩家处于房间就绪状态的人数 小于 1，不能进入房间游戏中状态\n");
  return false;
}

void CRoomFlow::SendPlayersWithMasterEnterGame() {
  if (!g_RoomInfo.IsLocalOwner()) return;
  // The list is rebuilt from the records on each call, and the owner is on it too when Ready, so
  // its own load must also be reported before the list can empty. With nobody Ready nothing is
  // sent.
  m_PlayersEntering.clear();
  for (const auto& entry : m_Manager.GetRoomPlayers()) {
    if (entry.second.m_eStateInRoom == kInRoomReady) m_PlayersEntering.push_back(entry.first);
  }
  if (m_PlayersEntering.empty()) return;
  SSyncRoomPlayersWithMasterEnterGameMsg message;
  message.m_Players = m_PlayersEntering;
  SendRoomMessage(message, -1);
}

void CRoomFlow::OnPlayerLoadLevelFinish(uint32_t psid) {
  if (m_PlayersEntering.empty()) {
    GameLog("当前与房主一起进入房间的角色列表为0了，不再处理了\n");
    return;
  }
  const auto found = std::find(m_PlayersEntering.begin(), m_PlayersEntering.end(), psid);
  if (found != m_PlayersEntering.end()) m_PlayersEntering.erase(found);
  // With 7 and 9 on the list, the report of 7 leaves 9, and the report of 9 empties it and lets
  // the host set the countdown state. A repeated report then meets the empty list at the top, so
  // one list starts the countdown once. Other devices shrink their copy but leave the rules to the
  // host.
  if (!m_PlayersEntering.empty() || !m_Manager.IsHost()) return;
  if (CCompetitionRulesBase* rules = m_Manager.GetCompetitionRules()) rules->SetState(kCompetitionCountDown, false);
}

void CRoomFlow::ApplyTeamColors(const std::vector<std::pair<uint32_t, int32_t>>& colors) {
  for (const auto& color : colors) {
    // Each pair is judged alone: an unknown PSID is skipped silently, a team outside the range is
    // logged, and the remaining pairs still apply. The range test relies on the team values lying
    // between kTeamColorEvil and kTeamColorNeutral without gaps.
    if (!m_Manager.HasRoomPlayer(color.first)) continue;
    if (color.second < kTeamColorEvil || color.second > kTeamColorNeutral) {
      GameLog("Error: team %d for PSID %u refused\n", static_cast<int>(color.second),
              static_cast<unsigned>(color.first));
      continue;
    }
    SPlayerRoomAttrib* player = m_Manager.FindRoomPlayerByPSID(color.first);
    if (player == nullptr) continue;
    player->SetTeamColor(color.second, true);
    if (color.second == kTeamColorRed) {
      m_Manager.AddSystemMessage(kNoticeJoinedRed, {player->GetUserTitle(), player->GetNickname()});
    } else if (color.second == kTeamColorBlue) {
      m_Manager.AddSystemMessage(kNoticeJoinedBlue, {player->GetUserTitle(), player->GetNickname()});
    }
  }
  RefreshRoomView();
}

void CRoomFlow::AutoBalanceTeams() {
  if (!m_Manager.IsHost()) {
    GameLog("I'm not master host so I can't balance team automatically!\n");
    return;
  }
  if ((g_RoomInfo.m_uFlags & kRoomFlagTeamBalance) == 0) return;
  const int d = m_Manager.CountTeamPlayers(kTeamColorRed) - m_Manager.CountTeamPlayers(kTeamColorBlue);
  if (std::abs(d) <= g_FormulaConstants.n_TeamAutoBalanceDelta) return;
  const int32_t source = d > 0 ? kTeamColorRed : kTeamColorBlue;
  const int32_t target = d > 0 ? kTeamColorBlue : kTeamColorRed;
  // Moving one player changes the difference by two, hence the half, rounded down. With 6 red and
  // 1 blue, d is 5 and 2 players move, which gives 4 against 3.
  const size_t moves = static_cast<size_t>(std::abs(d) / 2);

  // The humans of the battle on the larger team, lowest ranked first; the
  // unranked (position 0) stay.
  std::vector<CActorPlayer*> candidates;
  if (CPlayerManager* players = CPlayerManager::GetSingleton()) players->GetRemotePlayers(&candidates);
  CActorPlayer* const local = CActorPlayer::GetLocalPlayer();
  if (local != nullptr) candidates.push_back(local);
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                  [source](const CActorPlayer* player) {
                                    return player->GetTeam() != source || player->GetStatistics().m_nPlacing <= 0;
                                  }),
                   candidates.end());
  // A larger placing is a lower rank, so descending order puts the weakest first and the cut below
  // keeps them: from placings 2, 5 and 7 with two moves, 7 and 5 change team. On equal placings
  // the local player comes after the remote ones, as it was appended last.
  std::stable_sort(candidates.begin(), candidates.end(), [](const CActorPlayer* a, const CActorPlayer* b) {
    return a->GetStatistics().m_nPlacing > b->GetStatistics().m_nPlacing;
  });
  if (candidates.size() > moves) candidates.resize(moves);

  SSyncRoomChangeTeamColorMsg message;
  for (const CActorPlayer* player : candidates) {
    // A remote player's room session is the device's that drives it.
    const int32_t psid = player == local ? static_cast<int32_t>(GetLocalPSID()) : player->GetOwnerSession();
    // A negative session names no room player, so that candidate is left out and fewer players
    // move than planned.
    if (psid >= 0) message.m_Colors.emplace_back(static_cast<uint32_t>(psid), target);
  }
  if (message.m_Colors.empty()) return;
  // The host changes its own records here; the others run the same function when the message
  // reaches them.
  ApplyTeamColors(message.m_Colors);
  SendRoomMessage(message, -1);
}

// Within the cases, break means the body could not be read and leads to the log line at the end;
// the other outcomes return directly.
int CRoomFlow::OnRoomMessage(uint16_t id, const uint8_t* body, uint32_t size) {
  const uint32_t localPsid = GetLocalPSID();
  switch (id) {
    case kMsgSyncRoomSetting:
      // No device sends the settings: the room server's notices carry them.
      if (g_RoomInfo.IsLocalOwner()) {
        GameLog("错误：房主收到了一个房间设置修改信息 msgID=%d\n", static_cast<int>(id));
      } else {
        GameLog("Error: room settings message %d from a peer refused\n", static_cast<int>(id));
      }
      return 0;
    case kMsgSyncPlayerRoomAttrib:
    case kMsgSyncPlayerRoomAttribAck: {
      SSyncPlayerRoomAttribMsg request;
      SSyncPlayerRoomAttribAckMsg answer;
      // The answer type is a kind of the request type, so one reference lets both messages share
      // the reading and the storing below.
      SSyncPlayerRoomAttribMsg& message = id == kMsgSyncPlayerRoomAttrib ? request : answer;
      if (!ReadSyncMsgBody(message, body, size)) break;
      const SPlayerRoomAttrib& record = message.m_Attrib;
      // This device keeps its own record; a peer's message must not overwrite it.
      if (static_cast<uint32_t>(record.m_nPSID) == localPsid) {
        GameLog("Error: room message %d naming my own PSID %u ignored\n", static_cast<int>(id),
                static_cast<unsigned>(localPsid));
        return 0;
      }
      m_Manager.SetRoomPlayer(record);
      // An answer is stored but not answered. Without this return, two devices would go on
      // answering each other without end.
      if (id == kMsgSyncPlayerRoomAttribAck) return 0;
      const SPlayerRoomAttrib* mine = m_Manager.GetLocalRoomPlayer();
      if (mine == nullptr) return 1;
      answer.m_Attrib = *mine;
      SendRoomMessage(answer, record.m_nPSID);
      return 1;
    }
    case kMsgSyncRoomPlayersWithMasterEnterGame: {
      SSyncRoomPlayersWithMasterEnterGameMsg message;
      if (!ReadSyncMsgBody(message, body, size)) break;
      // The received list replaces the old one whole, so this device counts down the same loads as
      // the owner.
      m_PlayersEntering = message.m_Players;
      return 1;
    }
    case kMsgSyncRoomLoadLevelFinish: {
      SSyncRoomLoadLevelFinishMsg message;
      if (!ReadSyncMsgBody(message, body, size)) break;
      OnPlayerLoadLevelFinish(static_cast<uint32_t>(message.m_nPSID));
      return 1;
    }
    case kMsgSyncRoomChangeTeamColor: {
      SSyncRoomChangeTeamColorMsg message;
      if (!ReadSyncMsgBody(message, body, size)) break;
      ApplyTeamColors(message.m_Colors);
      return 1;
    }
    case kMsgSyncRoomLoadLevel: {
      SSyncRoomLoadLevelMsg message;
      if (!ReadSyncMsgBody(message, body, size)) break;
      // Guests that are Ready follow the owner into the level.
      const SPlayerRoomAttrib* mine = m_Manager.GetLocalRoomPlayer();
      if (!g_RoomInfo.IsLocalOwner() && mine != nullptr && mine->m_eStateInRoom == kInRoomReady) {
        EAI_OnLoadLevel(true);
      }
      return 1;
    }
    case kMsgSyncPlayerRoomAttribLvl: {
      SSyncPlayerRoomAttribLvlMsg message;
      if (!ReadSyncMsgBody(message, body, size)) break;
      const auto psid = static_cast<uint32_t>(message.m_nPSID);
      // A message naming this device's own PSID is treated like one for an unknown player: nothing
      // changes and the result is 0.
      SPlayerRoomAttrib* record = psid != localPsid ? m_Manager.FindRoomPlayerByPSID(psid) : nullptr;
      if (record == nullptr) return 0;
      record->m_nLevel = message.m_nLevel;
      CPlayerManager* players = CPlayerManager::GetSingleton();
      // The room record has its new level by now even if the player has no actor; only the notice
      // depends on one.
      if (CActorPlayer* player = players != nullptr ? players->GetPlayerByNetId(message.m_nNetId) : nullptr) {
        // The argument list holds bare pointers, so these local strings keep the texts alive until
        // AddSystemMessage returns.
        const std::string title = player->GetTitle();
        const std::string nickname = player->GetNickname();
        const std::string level = std::to_string(message.m_nLevel);
        m_Manager.AddSystemMessage(kNoticeLevelUp, {title.c_str(), nickname.c_str(), level.c_str()});
      }
      return 1;
    }
    default:
      return 0;
  }
  GameLog("Error: room message %d of %u bytes refused\n", static_cast<int>(id), static_cast<unsigned>(size));
  return 0;
}
