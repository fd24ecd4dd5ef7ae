#pragma once
// Game messages as the game logic sends them: the body serialised by the
// caller's writer into a private ring, then handed to the room with its id
// and target (a player's net id, or -1 for every other player). Nothing is
// sent without a room, or when the body does not fit.
#include <cstdint>

#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

// Game message ids sent by the game logic.
enum EGameMessageId : uint16_t {
  kMsgSyncWeaponAction = 1,
  kMsgPlayerBattleReport = 16,
  kMsgSyncCreateBomb = 102,
  kMsgSyncBlast = 110,
  kMsgRequirePlayerDamage = 201,
  kMsgAIScriptCommand = 502,
  kMsgAIActionEvent = 504,
  kMsgRequireAIDamage = 505,
  kMsgAISuicide = 508,
};

constexpr uint32_t kMaxGameMessageBody = 1024;

// 1 when handed to the room.
int SendGameMessageBody(uint16_t id, int32_t target, void (*write)(CSerializer&, const void*), const void* context);

template <class Writer>
int SendGameMessage(uint16_t id, int32_t target, const Writer& writer) {
  return SendGameMessageBody(
      id, target,
      [](CSerializer& serializer, const void* context) { (*static_cast<const Writer*>(context))(serializer); },
      &writer);
}
