/*
 * Sorts a relayed message by its id's range and, for the two introductions (6 and 202), builds the
 * sender's player on this device. Both introductions take the same path: the body is read and
 * matched to a room record, the player manager creates the remote player, the message's extras are
 * set, and OnRemotePlayerCreated lets a host admit it. Only the entering message is answered with
 * a 202, so two devices introduce each other once and the exchange ends. Room messages are handed
 * on before the player manager is looked up; the rest return 0 without one.
 */
#include "ai/room/CGameMessageDispatch.h"

#include "Actor/src/world/CDropItemSystem.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionMessages.h"
#include "ai/rules/CompetitionTypes.h"
#include "net/room/GameMessageNames.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"

namespace {

// Both ends are inclusive, so 99 is still a player message and 100 already a host broadcast.
struct SRange {
  uint16_t first;
  uint16_t last;
  bool Holds(uint16_t id) const { return id >= first && id <= last; }
};

// The ranges don't overlap, so an id has at most one destination; 600 and above match none and
// OnGameMessage returns 0.
constexpr SRange kPlayerMessages{0, 99};
constexpr SRange kHostBroadcasts{100, 199};
constexpr SRange kToOnePlayer{200, 299};
constexpr SRange kHostRequests{300, 399};
constexpr SRange kRoomMessages{400, 499};
constexpr SRange kAIMessages{500, 599};

// The host's answer to an entering player, and its admission of one.
constexpr uint16_t kMsgRequirePlayerAddPlayer = 202;
constexpr uint16_t kMsgHostAddPlayerAffirm = 101;
// "%s %s entered the battle": title, nickname.
constexpr int kNoticePlayerEntered = 39001;

// The frequent position and state messages flood the log: never named.
bool LogsReceive(uint16_t id) {
  if (id == 4 || id == 5 || id == kMsgPlayerState) return false;
  // Without a game system, or with debug mode 0, nothing is named in the log; the message itself
  // is still handled.
  const CGameSystem* system = ActiveGameSystem();
  return system != nullptr && system->GetDebugMode() != 0;
}

}  // namespace

// The manager is kept by reference, so it must outlive this object.
CGameMessageDispatch::CGameMessageDispatch(CNetRoomManager& manager) : m_Manager(manager) {}

int CGameMessageDispatch::OnGameMessage(int32_t sender, uint16_t id, const uint8_t* body, uint32_t size) {
  if (LogsReceive(id)) GameLog("接收到消息：%s\n", GetGameMessageName(id));
  if (kRoomMessages.Holds(id)) return m_Manager.OnRoomMessage(id, body, size);
  // Everything else belongs to a battle and its players.
  CPlayerManager* players = CPlayerManager::GetSingleton();
  // The handlers called below use the singleton without testing it again, so this check has to
  // stay ahead of them.
  if (players == nullptr) return 0;
  if (kPlayerMessages.Holds(id)) {
    if (id == kMsgPlayerEnterGame) return OnPlayerEnterGame(sender, body, size);
    if (id == kMsgPlayerDeadBroadcast) return players->OnDeadBroadcast(sender, body, size);
    // Ids of 0 to 99 that IsRemotePlayerMessage does not accept end here with 0 and never reach
    // the player manager.
    return IsRemotePlayerMessage(id) ? players->OnPlayerMessage(sender, id, body, size) : 0;
  }
  if (kToOnePlayer.Holds(id)) {
    if (id == kMsgRequirePlayerAddPlayer) return OnHostAddPlayer(sender, body, size);
    return OnPlayerToPlayer(sender, id, body, size);
  }
  if (kHostBroadcasts.Holds(id)) return m_Manager.OnHostSyncMessage(sender, id, body, size);
  if (kHostRequests.Holds(id)) return m_Manager.OnHostRequestMessage(sender, id, body, size);
  if (kAIMessages.Holds(id)) return m_Manager.OnAIMessage(sender, id, body, size);
  return 0;
}

int CGameMessageDispatch::OnPlayerToPlayer(int32_t sender, uint16_t id, const uint8_t* body, uint32_t size) {
  const CPlayerManager* players = CPlayerManager::GetSingleton();
  CActorPlayer* local = players->GetLocalPlayer();
  // Two players are needed: the sender as a remote player of this battle, and a local one to
  // receive the request. If either is missing the message is ignored.
  if (players->GetRemotePlayer(sender) == nullptr || local == nullptr) return 0;
  return local->OnHostRequest(sender, id, body, size);
}

namespace {

// The mirror's init record from a 6 or a 202: the sender's player as the
// room knows it by its uid, driven from the sender's session. A uid that
// is no other player's of the room is refused: the mirror could not be
// told apart from this device's own players when messages go out to it.
// The room's record of that player, or null.
template <class Msg>
const SPlayerRoomAttrib* ReadIntroduction(CNetRoomManager& room, const char* what, int32_t sender,
                                          const uint8_t* body, uint32_t size, Msg* msg, SPlayerInit* init) {
  // The body is read first because the lookup below needs the uid from it; a body that fails
  // leaves init untouched.
  if (!ReadSyncMsgBody(*msg, body, size)) {
    GameLog("Error: %s of %u bytes from player %d refused: not one whole record\n", what, unsigned{size}, int{sender});
    return nullptr;
  }
  const SPlayerRoomAttrib* record = room.FindRoomPlayerByUid(msg->m_uUid);
  // The uid must belong to a known record that is not this device's own and whose m_nPSID is not
  // negative, since that number goes into the init record.
  if (record == nullptr || record->IsLocal() || record->m_nPSID < 0) {
    GameLog("Error: %s from player %d refused: no other player of the room has its user id\n", what, int{sender});
    return nullptr;
  }
  FillPlayerInit(*msg, record->m_nPSID, init);
  return record;
}

}  // namespace

int CGameMessageDispatch::OnPlayerEnterGame(int32_t sender, const uint8_t* body, uint32_t size) {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  // A net id that already has a player makes a repeated 6 a no-op: no second player, no second
  // answer and no second notice.
  if (players->GetPlayerByNetId(sender) != nullptr) return 0;
  SSyncPlayerEnterGameMsg entered;
  SPlayerInit init;
  const SPlayerRoomAttrib* record =
      ReadIntroduction(m_Manager, "an entering player", sender, body, size, &entered, &init);
  if (record == nullptr) return 0;
  CNetActorPlayer* made = players->CreateRemotePlayer(sender, init);
  if (made == nullptr) return 0;
  made->SetPack(entered.m_nPack);
  // On a host this sends the 101, so the newcomer's admission goes out before the 202 below.
  if (OnRemotePlayerCreated(made) == 0) return 0;
  // The newcomer learns of this device's player in return.
  if (const CActorPlayer* local = players->GetLocalPlayer()) {
    // Any device with a local player answers, host or not, and to the sender alone. The receiver
    // handles it in OnHostAddPlayer, which sends no 202 back.
    SRequirePlayerAddPlayerMsg answer;
    MakeAddPlayerMsg(*local, &answer);
    SendSyncMsg(answer, sender);
  }
  m_Manager.AddSystemMessage(kNoticePlayerEntered, {record->GetUserTitle(), record->GetNickname()});
  // Both conditions matter: a room that is not Gaming sends no rules state, and in a Gaming room
  // only the owner does, so the newcomer isn't told by each device.
  if (g_RoomInfo.m_eStatus == kRoomStatusGaming && g_RoomInfo.IsLocalOwner()) SendRulesStateToNewcomer();
  // Only the host announces; elsewhere these send nothing.
  if (CDropItemSystem* drops = CDropItemSystem::GetSingleton()) {
    drops->BroadcastAllInits();
    drops->BroadcastAllStates();
  }
  return 1;
}

void CGameMessageDispatch::SendRulesStateToNewcomer() {
  const CCompetitionRulesBase* rules = m_Manager.GetCompetitionRules();
  if (rules == nullptr) return;
  // TDM and VIP share one message; DM and team kill have their own. Any other mode sends nothing,
  // and neither does a room without rules.
  switch (rules->GetType()) {
    case kModeTDM:
    case kModeVIP:
      SendHostTDMRules(*rules);
      break;
    case kModeDM:
      SendHostDMRules(*rules);
      break;
    case kModeTeamKill:
      SendHostTKRules(*rules);
      break;
    default:
      break;
  }
}

int CGameMessageDispatch::OnHostAddPlayer(int32_t sender, const uint8_t* body, uint32_t size) {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  // A 202 for a net id that already has a player is ignored, so its statistics and VIP mark are
  // not overwritten.
  if (players->GetPlayerByNetId(sender) != nullptr) return 0;
  SRequirePlayerAddPlayerMsg present;
  SPlayerInit init;
  if (ReadIntroduction(m_Manager, "a present player", sender, body, size, &present, &init) == nullptr) return 0;
  CNetActorPlayer* made = players->CreateRemotePlayer(sender, init);
  if (made == nullptr) return 0;
  made->SetPack(present.m_nPack);
  // Unlike an entering player, this one may already have a score and the VIP mark, so both are
  // copied from the message after the pack.
  made->GetStatistics() = present.m_Statistics;
  made->SetVIP(present.m_bVIP != 0);
  return OnRemotePlayerCreated(made);
}

int CGameMessageDispatch::OnRemotePlayerCreated(CActorPlayer* player) {
  if (player == nullptr) return 0;
  // Only a host goes on to send the 101. Elsewhere, or for the local player, there is nothing to
  // send and the result is still 1.
  if (!m_Manager.IsHost() || player->IsLocalPlayer()) return 1;
  // The host admits every other player.
  const CPlayerManager* players = CPlayerManager::GetSingleton();
  if (players != nullptr && players->GetLocalPlayer() != nullptr) {
    // The 101 goes only to the new player's id and its writer adds no fields. Without a local
    // player on the host it is left out, yet the call still returns 1.
    SendGameMessage(kMsgHostAddPlayerAffirm, player->GetObjectId(), [](CSerializer&) {});
  }
  return 1;
}
