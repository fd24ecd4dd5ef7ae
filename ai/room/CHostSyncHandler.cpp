/*
 * Takes the host's broadcasts and the requests made to the host, and decides by this device's role
 * and the sender whether a handler may see them. Broadcasts split in two: shared ids go straight
 * to their handlers, while host-only ids must arrive on a device that is not the host and come
 * from the host's net id. Requests are the reverse and are taken only on the host. Ids without a
 * case of their own fall through to one route table, and an id not found there is logged and
 * dropped.
 */
#include "ai/room/CHostSyncHandler.h"

#include <map>

#include "Actor/src/world/DropItemMessages.h"
#include "Actor/src/world/WorldMessages.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/remote/VIPMessages.h"
#include "GameSystem/src/player/remote/messages/SSyncHostAddPlayerAffirmMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostPlayersTopMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostSelectVIPPlayerMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "ai/points/CRevivePointManager.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/room/SBodyRoute.h"
#include "ai/rules/CompetitionMessages.h"
#include "ai/rules/CompetitionTypes.h"
#include "ai/support/CMilitarySupportSystem.h"

namespace {

// Both windows are inclusive and narrower than the ranges the dispatcher sends here: 100, 118 to
// 199, 300 and 306 to 399 arrive too, but no handler takes them.
constexpr uint16_t kFirstHostSync = 101;
constexpr uint16_t kLastHostSync = 117;
constexpr uint16_t kFirstHostRequest = 301;
constexpr uint16_t kLastHostRequest = 305;
constexpr uint16_t kMsgAddPlayerAffirm = 101;
constexpr uint16_t kMsgSelectVIP = 112;
constexpr uint16_t kMsgNoUseInteract = 115;
constexpr uint16_t kMsgPlayersTop = 117;
constexpr uint16_t kMsgVIPInfoRequest = 304;

// The built handlers of the host's broadcasts and requests; each checks its
// sender and takes exactly one whole body.
constexpr SBodyRoute kHostSyncRoutes[] = {
    {kMsgSyncCreateBomb, OnSyncCreateBomb},
    {kMsgSyncHostDropItemInit, OnSyncHostDropItemInit},
    {kMsgSyncHostDropItemState, OnSyncHostDropItemState},
    {kMsgSyncHostDestroyDropItem, OnSyncHostDestroyDropItem},
    {kMsgSyncBlast, OnSyncBlast},
    {kMsgHostInteract, OnHostInteract},
    {kMsgRequireHostPickupItem, OnRequireHostPickupItem},
    {kMsgRequireHostDropItem, OnRequireHostDropItem},
    {kMsgRequireHostUseInteract, OnRequireHostUseInteract},
};

// One table serves shared broadcasts, host-only broadcasts and requests. The result is the
// handler's own when the table has the id; otherwise the drop is logged and 0 returned.
int RouteHostSync(int32_t sender, uint16_t id, const uint8_t* body, uint32_t size) {
  int result = 0;
  if (SBodyRoute::Route(kHostSyncRoutes, sender, id, body, size, &result)) return result;
  GameLog("game message %u from player %d dropped: nobody here takes it\n", unsigned{id}, int{sender});
  return 0;
}

}  // namespace

// True for ids 101 to 117 except the ones listed. So 117 is host-only, 112 is not, and neither is
// 118, which lies outside the window; false therefore does not by itself mean shared.
bool CHostSyncHandler::IsHostOnly(uint16_t id) {
  switch (id) {
    case kMsgSyncCreateBomb:
    case kMsgSyncBlast:
    case CMilitarySupportSystem::kMsgStrikeNotice:
    case kMsgSelectVIP:
    case CMilitarySupportSystem::kMsgStrikeMark:
    case kMsgNoUseInteract:
      return false;
    default:
      return id >= kFirstHostSync && id <= kLastHostSync;
  }
}

int CHostSyncHandler::OnHostSyncMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  // The window test keeps ids such as 118, for which IsHostOnly is also false, from being taken
  // for shared messages.
  if (id >= kFirstHostSync && id <= kLastHostSync && !IsHostOnly(id)) {
    return OnSharedMessage(senderNetId, id, body, size);
  }
  // Shared ids have left by now, so a host refuses whatever remains, ids outside the window
  // included, before looking at the sender.
  if (m_Manager.IsHost()) {
    GameLog("错误：主体Host收到了一个Host同步类消息 msgID = %d\n", int{id});
    return 0;
  }
  // Only ids outside 101 to 117 can still fail this test; they are dropped without a log line.
  if (!IsHostOnly(id)) return 0;
  // The test for -1 is separate because the host's net id could itself be -1, and the two would
  // then compare equal.
  if (senderNetId == -1 || senderNetId != m_Manager.GetHostNetId()) {
    GameLog("Error: host message %u from player %d refused: the sender is not the host\n", unsigned{id},
            int{senderNetId});
    return 0;
  }
  return OnHostOnlyMessage(senderNetId, id, body, size);
}

// Reached on hosts and other devices alike with the sender still unchecked, so each handler called
// from here has to judge the sender itself.
int CHostSyncHandler::OnSharedMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  switch (id) {
    case CMilitarySupportSystem::kMsgStrikeNotice:
      return CMilitarySupportSystem::GetInstance()->OnStrikeNotice(senderNetId, body, size);
    case CMilitarySupportSystem::kMsgStrikeMark:
      return CMilitarySupportSystem::GetInstance()->OnStrikeMark(senderNetId, body, size);
    case kMsgSelectVIP:
      return OnSelectVIP(senderNetId, body, size);
    case kMsgNoUseInteract:
      // Points are released where their user leaves them; no device sends
      // this, so whoever does is not to be followed.
      GameLog("Error: interaction point release from player %d dropped: no device sends it\n", int{senderNetId});
      return 0;
    default:
      return RouteHostSync(senderNetId, id, body, size);
  }
}

// Runs only when this device is not the host and the sender has matched the host's net id, so the
// cases don't repeat those checks.
int CHostSyncHandler::OnHostOnlyMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  switch (id) {
    case kMsgAddPlayerAffirm: {
      SSyncHostAddPlayerAffirmMsg affirm;
      // The admission is only checked for being one whole record; nothing is kept from it.
      return ReadSyncMsgBody(affirm, body, size) ? 1 : 0;
    }
    case kMsgHostTDMRules:
    case kMsgHostRoundResult:
    case kMsgHostRoundPassTime:
    case kMsgHostDMRules:
    case kMsgHostTKRules:
      return OnHostRulesMessage(m_Manager.GetCompetitionRules(), senderNetId, id, body, size);
    case kMsgPlayersTop:
      return OnPlayersTop(senderNetId, body, size);
    default:
      return RouteHostSync(senderNetId, id, body, size);
  }
}

// Id 112 counts as shared and so passes the host-only gate, which is why the same role and sender
// checks are made here.
int CHostSyncHandler::OnSelectVIP(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  // Only the host chooses VIPs; the host's own choice never comes back.
  if (m_Manager.IsHost() || senderNetId == -1 || senderNetId != m_Manager.GetHostNetId()) {
    GameLog("Error: VIP choice from player %d refused: the sender is not the host\n", int{senderNetId});
    return 0;
  }
  SSyncHostSelectVIPPlayerMsg choice;
  CPlayerManager* players = CPlayerManager::GetSingleton();
  if (!ReadSyncMsgBody(choice, body, size)) {
    GameLog("Error: VIP choice of %u bytes from player %d refused\n", unsigned{size}, int{senderNetId});
    return 0;
  }
  // The body is judged before the manager, so a malformed choice is logged even outside a battle;
  // a whole one without a player manager returns 0.
  return players != nullptr ? players->SetVIP(choice.m_nVIPId) : 0;
}

int CHostSyncHandler::OnPlayersTop(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  SSyncHostPlayersTopMsg top;
  if (!ReadSyncMsgBody(top, body, size)) {
    GameLog("Error: ranking of %u bytes from player %d refused\n", unsigned{size}, int{senderNetId});
    return 0;
  }
  // Reached only after the whole record was read, so a ranking that fails to read changes nothing.
  m_Manager.ApplyPlayersTop(top.m_Places);
  return 1;
}

int CHostSyncHandler::OnHostRequestMessage(int32_t senderNetId, uint16_t id, const uint8_t* body, uint32_t size) {
  // The role is tested before the id, so a device that is not the host logs and refuses any
  // request, even one outside the window.
  if (!m_Manager.IsHost()) {
    GameLog("非主体Host收到了一个Host请求类消息 msgID = %d, 发送者为%d\n", int{id}, int{senderNetId});
    return 0;
  }
  // On the host, 300 and 306 to 399 end here silently, while an id from 301 to 305 without a
  // handler is logged by RouteHostSync.
  if (id < kFirstHostRequest || id > kLastHostRequest) return 0;
  switch (id) {
    case kMsgRequireHostRevivePoint:
      return OnRevivePointRequest(senderNetId, body, size);
    case kMsgVIPInfoRequest:
      return OnVIPInfoRequest(senderNetId, body, size);
    default:
      return RouteHostSync(senderNetId, id, body, size);
  }
}

int CHostSyncHandler::OnRevivePointRequest(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  CRevivePointManager* points = CRevivePointManager::GetSingleton();
  if (points == nullptr) return 0;
  // The point is chosen for the asking device's seat, whatever the body names.
  const int seat = m_Manager.GetPlayerSeat(senderNetId);
  // The handler reads the body and passes back only the team; the seat was fixed above from the
  // sender's net id. The lambda refers to local variables, so it must not be kept after this call.
  return OnRequireHostRevivePoint(senderNetId, body, size,
                                  [&](int32_t team) { return points->ReservePointId(team, seat); });
}

int CHostSyncHandler::OnVIPInfoRequest(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  const CPlayerManager* players = CPlayerManager::GetSingleton();
  if (players == nullptr) return 0;
  // A team without a VIP gets one now; its 112 tells everyone, the asker too.
  return OnRequireHostVIPInfo(senderNetId, body, size, [&](int32_t team) {
    const CActorPlayer* vip = players->GetVIP(team);
    if (vip != nullptr) return players->GetNetId(vip);
    m_Manager.SelectVIP(team, -1);
    // The lambda declares no return type, so its returns must agree on one; hence the explicit
    // int32_t.
    return int32_t{-1};
  });
}
