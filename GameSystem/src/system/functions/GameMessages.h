#pragma once
// Game messages as the game logic sends them: the body serialised by the
// caller's writer into a private ring, then handed to the room with its id
// and target (a player's net id, or -1 for every other player). Nothing is
// sent without a room, or when the body does not fit. And the bodies as
// receivers read them: exactly one whole record.
#include <cstdint>
#include <vector>

#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

// Game message ids sent by the game logic.
enum EGameMessageId : uint16_t {
  kMsgSyncWeaponAction = 1,
  kMsgSyncPlayerFillBullet = 8,
  kMsgPlayerBattleReport = 16,
  kMsgSyncCreateBomb = 102,
  kMsgSyncHostDropItemInit = 104,
  kMsgSyncHostDropItemState = 105,
  kMsgSyncHostDestroyDropItem = 106,
  kMsgSyncBlast = 110,
  kMsgRequirePlayerDamage = 201,
  kMsgRequirePlayerPickupItem = 203,
  kMsgRequireHostPickupItem = 301,
  kMsgRequireHostDropItem = 302,
  kMsgAICreateMonster = 501,
  kMsgAIScriptCommand = 502,
  kMsgAIMoveState = 503,
  kMsgAIActionEvent = 504,
  kMsgRequireAIDamage = 505,
  kMsgAIDamageAffirm = 506,
  kMsgAIBeKilled = 507,
  kMsgAISuicide = 508,
};

// The largest body the game writes: a player's whole equipment record (up
// to 255 bags, guns and items) with its battle statistics, as a newcomer is
// told of the players already in the battle, stays below it.
constexpr uint32_t kMaxGameMessageBody = 32768;

// 1 when handed to the room.
int SendGameMessageBody(uint16_t id, int32_t target, void (*write)(CSerializer&, const void*), const void* context);

template <class Writer>
int SendGameMessage(uint16_t id, int32_t target, const Writer& writer) {
  return SendGameMessageBody(
      id, target,
      [](CSerializer& serializer, const void* context) { (*static_cast<const Writer*>(context))(serializer); },
      &writer);
}

// The body the writer gives, in a fresh ring of the size (cut to what was
// written).
template <class Writer>
std::vector<uint8_t> WriteGameMessageBodyBytes(uint32_t size, const Writer& write) {
  std::vector<uint8_t> storage(size);
  CCacheBuffer ring(size, storage.data());
  CSerializer out;
  out.BeginWrite(&ring, false);
  write(out);
  out.EndWrite(false);
  storage.resize(ring.GetCount());
  return storage;
}

// True when the body is at most kMaxGameMessageBody and the reader took all
// of it without failing; for bodies whose size depends on their fields.
template <class Reader>
bool ReadWholeGameMessageBody(const uint8_t* body, uint32_t size, const Reader& read) {
  if (body == nullptr || size > kMaxGameMessageBody) return false;
  uint8_t storage[kMaxGameMessageBody];
  CCacheBuffer ring(sizeof storage, storage);
  if (ring.Write(body, size) != static_cast<int32_t>(size)) return false;
  CSerializer in;
  in.BeginRead(&ring, false);
  read(in);
  in.EndRead(false);
  return !in.IsFailed() && ring.GetCount() == 0;
}

// The same for a body of the expected size.
template <class Reader>
bool ReadGameMessageBody(const uint8_t* body, uint32_t size, uint32_t expected, const Reader& read) {
  return size == expected && ReadWholeGameMessageBody(body, size, read);
}
