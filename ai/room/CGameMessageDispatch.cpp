#include "ai/room/CGameMessageDispatch.h"

#include "Actor/src/damage/DamageMessages.h"
#include "Actor/src/world/DropItemMessages.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "ai/manager/CAIManager.h"
#include "ai/points/CRevivePointManager.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CompetitionMessages.h"
#include "ai/rules/CompetitionTypes.h"
#include "ai/support/CMilitarySupportSystem.h"
#include "net/room/GameMessageNames.h"

namespace {

struct SRange {
  uint16_t first;
  uint16_t last;
  bool Holds(uint16_t id) const { return id >= first && id <= last; }
};

constexpr SRange kPlayerMessages{0, 99};
constexpr SRange kHostBroadcasts{100, 199};
constexpr SRange kToOnePlayer{200, 299};
constexpr SRange kHostRequests{300, 399};
constexpr SRange kRoomMessages{400, 499};
constexpr SRange kAIMessages{500, 599};

// The host's answer to an entering player, and its admission of one.
constexpr uint16_t kMsgRequirePlayerAddPlayer = 202;
constexpr uint16_t kMsgHostAddPlayerAffirm = 101;

// The frequent position and state messages flood the log: never named.
bool LogsReceive(uint16_t id) {
  if (id == 4 || id == 5 || id == kMsgPlayerState) return false;
  const CGameSystem* system = ActiveGameSystem();
  return system != nullptr && system->GetDebugMode() != 0;
}

int OnRevivePointAnswer(int32_t sender, const uint8_t* body, uint32_t size) {
  return CActorPlayer::OnRevivePointAnswer(sender, body, size, [](int32_t id, float* position, float* facing) {
    CRevivePointManager* points = CRevivePointManager::GetSingleton();
    return points != nullptr && points->GetPointById(id, position, facing);
  });
}

using BodyHandler = int (*)(int32_t sender, const uint8_t* body, uint32_t size);

struct SBodyRoute {
  uint16_t id;
  BodyHandler handler;
};

// What the local player takes of the messages sent to it alone.
constexpr SBodyRoute kToLocalPlayer[] = {
    {kMsgRequirePlayerDamage, OnRequirePlayerDamage},
    {kMsgRequirePlayerPickupItem, OnRequirePlayerPickupItem},
    {kMsgRequirePlayerBeAimed, OnRequirePlayerBeAimed},
    {kMsgRequirePlayerRevivePoint, OnRevivePointAnswer},
    {kMsgHostInteractReply, OnHostInteractReply},
};

}  // namespace

CGameMessageDispatch::CGameMessageDispatch(CNetRoomManager& manager) : m_Manager(manager) {}

int CGameMessageDispatch::OnGameMessage(int32_t sender, uint16_t id, const uint8_t* body, uint32_t size) {
  if (LogsReceive(id)) GameLog("接收到消息：%s\n", GetGameMessageName(id));
  // The room flow takes the room's own messages.
  if (kRoomMessages.Holds(id)) return 0;
  // Everything else belongs to a battle and its players.
  if (CPlayerManager::GetSingleton() == nullptr) return 0;
  if (kPlayerMessages.Holds(id)) {
    if (id == kMsgPlayerEnterGame) return OnPlayerEnterGame(sender, body, size);
    if (id == kMsgPlayerDeadBroadcast) return CPlayerManager::GetSingleton()->OnDeadBroadcast(sender, body, size);
    return IsRemotePlayerMessage(id) ? CPlayerManager::GetSingleton()->OnPlayerMessage(sender, id, body, size) : 0;
  }
  if (kToOnePlayer.Holds(id)) {
    if (id == kMsgRequirePlayerAddPlayer) return OnHostAddPlayer(sender, body, size);
    return OnPlayerToPlayer(sender, id, body, size);
  }
  if (kHostBroadcasts.Holds(id)) return OnHostBroadcast(sender, id, body, size);
  // The host's side of the requests waits for the host's battle state.
  if (kHostRequests.Holds(id)) return 0;
  if (kAIMessages.Holds(id)) {
    CAIManager* monsters = CAIManager::GetSingleton();
    return monsters != nullptr && id >= kMsgAICreateMonster && id <= kMsgAISuicide
               ? monsters->OnAIMessage(sender, id, body, size)
               : 0;
  }
  return 0;
}

int CGameMessageDispatch::OnPlayerToPlayer(int32_t sender, uint16_t id, const uint8_t* body, uint32_t size) {
  const CPlayerManager* players = CPlayerManager::GetSingleton();
  const CActorPlayer* local = players->GetLocalPlayer();
  if (players->GetRemotePlayer(sender) == nullptr || local == nullptr || !local->IsLocalPlayer()) return 0;
  for (const SBodyRoute& route : kToLocalPlayer) {
    if (route.id == id) return route.handler(sender, body, size);
  }
  return 0;
}

int CGameMessageDispatch::OnHostBroadcast(int32_t sender, uint16_t id, const uint8_t* body, uint32_t size) {
  switch (id) {
    case kMsgHostTDMRules:
    case kMsgHostRoundResult:
    case kMsgHostRoundPassTime:
    case kMsgHostDMRules:
    case kMsgHostTKRules:
      return OnHostRulesMessage(m_Manager.GetCompetitionRules(), sender, id, body, size);
    case CMilitarySupportSystem::kMsgStrikeNotice:
      return CMilitarySupportSystem::GetInstance()->OnStrikeNotice(sender, body, size);
    case CMilitarySupportSystem::kMsgStrikeMark:
      return CMilitarySupportSystem::GetInstance()->OnStrikeMark(sender, body, size);
    default:
      return 0;
  }
}

int CGameMessageDispatch::OnPlayerEnterGame(int32_t, const uint8_t*, uint32_t) { return 0; }

int CGameMessageDispatch::OnHostAddPlayer(int32_t, const uint8_t*, uint32_t) { return 0; }

int CGameMessageDispatch::OnRemotePlayerCreated(CActorPlayer* player) {
  if (player == nullptr) return 0;
  return 1;
}

void CGameMessageDispatch::SendRulesStateToNewcomer() {}
