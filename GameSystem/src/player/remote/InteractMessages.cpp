/*
 * Carries claims on interaction points between a player and the room's host. A request reaches
 * OnRequireHostUseInteract on the host, which checks the point, replies to the asker and records
 * the new user; the reply reaches OnHostInteractReply, which starts the local fighter's
 * interaction. OnHostInteract stores the user the host announces. The handlers share one body
 * layout of two integers and depend on the room and point services registered in the global
 * neighbour structs, returning 0 when one they need is absent.
 */
#include "GameSystem/src/player/remote/InteractMessages.h"

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/IPlayerInteractPoints.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

namespace {

constexpr uint32_t kBodySize = 8;

int SendPair(uint16_t id, int32_t target, int32_t first, int32_t second) {
  return SendGameMessage(id, target, [&](CSerializer& out) {
    int32_t a = first;
    int32_t b = second;
    out.I32(a);
    out.I32(b);
  });
}

}  // namespace

// The serializer reads from a ring buffer, so the body is first copied into one of exactly 8
// bytes. Both values land in locals and reach the outputs only after the failure check. Longer
// bodies pass here, which is why the handlers compare the size with 8 themselves.
bool ReadInteractBody(const uint8_t* body, uint32_t size, int32_t* first, int32_t* second) {
  if (body == nullptr || size < kBodySize) return false;
  uint8_t storage[kBodySize];
  CCacheBuffer ring(sizeof storage, storage);
  ring.Write(body, kBodySize);
  CSerializer in;
  in.BeginRead(&ring, false);
  int32_t a = 0;
  int32_t b = 0;
  in.I32(a);
  in.I32(b);
  in.EndRead(false);
  if (in.IsFailed()) return false;
  *first = a;
  *second = b;
  return true;
}

std::vector<uint8_t> WriteInteractBody(int32_t first, int32_t second) {
  uint8_t storage[kBodySize];
  CCacheBuffer ring(sizeof storage, storage);
  CSerializer out;
  out.BeginWrite(&ring, false);
  out.I32(first);
  out.I32(second);
  out.EndWrite(false);
  // The ring's count is the number of bytes written, so the vector holds just what the serializer
  // produced.
  return std::vector<uint8_t>(storage, storage + ring.GetCount());
}

int SendRequireHostUseInteract(int32_t objectId, int32_t pointId) {
  IRoomServices* room = g_GameNeighbours.room;
  // The target is the host's net id, which only the room can give, so without a room nothing is
  // sent.
  if (room == nullptr) return 0;
  return SendPair(kMsgRequireHostUseInteract, room->GetHostNetId(), objectId, pointId);
}

int SendHostInteract(int32_t pointId, int32_t user) { return SendPair(kMsgHostInteract, -1, pointId, user); }

int OnRequireHostUseInteract(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  IRoomServices* room = g_GameNeighbours.room;
  IPlayerInteractPoints* points = g_PlayerNeighbours.points;
  // Only the host decides on points; on another device the request is dropped before its body is
  // read.
  if (room == nullptr || !room->IsHost() || points == nullptr) return 0;
  int32_t named = -1;
  int32_t pointId = -1;
  if (size != kBodySize || !ReadInteractBody(body, size, &named, &pointId)) {
    GameLog("Error: interaction request of %d bytes from %d refused", static_cast<int>(size), senderNetId);
    return 0;
  }
  // The seat turns the sender's net id into a fighter id: seat 2 gives kPersonIdBase + 2. A
  // negative seat means there is no fighter to assign, so no reply goes out.
  const int seat = room->GetPlayerSeat(senderNetId);
  if (seat < 0) return 0;
  // The asker's own fighter, not whoever the body names.
  const int32_t requester = CActorPlayer::kPersonIdBase + seat;
  if (points->IsPointInUse(pointId)) {
    SendPair(kMsgHostInteractReply, senderNetId, pointId, 0);
    GameLog("2.2通知请求者，交互失败\n");
    // A refusal is still an answer, so it returns 1 just as a grant does; 0 is left for requests
    // that were ignored.
    return 1;
  }
  SendPair(kMsgHostInteractReply, senderNetId, pointId, 1);
  points->SetPointUser(requester, pointId);
  GameLog("2.1通知请求者，交互成功\n");
  return 1;
}

int OnHostInteract(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  IRoomServices* room = g_GameNeighbours.room;
  IPlayerInteractPoints* points = g_PlayerNeighbours.points;
  // Point users change only on the host's word; an announcement from another sender would let
  // devices disagree about who holds a point.
  if (room == nullptr || points == nullptr || senderNetId != room->GetHostNetId()) return 0;
  int32_t pointId = -1;
  int32_t user = -1;
  if (size != kBodySize || !ReadInteractBody(body, size, &pointId, &user)) return 0;
  points->SetPointUser(user, pointId);
  return 1;
}

int OnHostInteractReply(int32_t senderNetId, const uint8_t* body, uint32_t size) {
  int32_t pointId = -1;
  int32_t granted = 0;
  // Only the host grants a point; a grant from anyone else would jump the
  // fighter wherever the sender likes.
  if (!IsFromRoomHost(senderNetId) || size != kBodySize || !ReadInteractBody(body, size, &pointId, &granted)) {
    GameLog("Error: interaction reply of %d bytes from %d refused", static_cast<int>(size), int{senderNetId});
    return 0;
  }
  // A refusal ends here with 0, the same result as a rejected message but without a log line. Any
  // value other than 0 counts as a grant.
  if (granted == 0) return 0;
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  return player != nullptr ? player->DoInteract(pointId) : 0;
}
