// The requests between players and the host as peers send them (201 to
// 208, 301 to 305): the first byte picks the id, the rest is its body for
// that id's reader. A taken body is whole and writes back to its bytes.
// The same message then reaches the room manager from the mirror's device,
// on the host and on a device that follows another as its host: it is
// answered or refused, and the battle's players stay.
#include <vector>

#include "Actor/src/damage/DamageMessages.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/world/DropItemMessages.h"
#include "Actor/src/world/SActorDropItemInit.h"
#include "FuzzRoomBattle.h"
#include "FuzzTarget.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/remote/messages/SRequireHostVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerBeAimed.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerShowKillSignMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerVIPInfoMsg.h"
#include "HostMessageFuzz.h"

namespace {

void CheckReaders(uint16_t id, const uint8_t* body, uint32_t length) {
  const std::vector<uint8_t> bytes(body, body + length);
  int32_t value = -1;
  switch (id) {
    case 201: {
      SDamagePara record;
      if (ReadPlayerDamageRequest(body, length, &record)) {
        fuzz::FuzzCheck(record.IsValid(), "an invalid damage record was taken");
        fuzz::FuzzCheck(WriteDamageRequestBody(record, nullptr) == bytes, "a taken damage does not write back");
      }
      break;
    }
    case 203:
    case 301:
      if (ReadDropItemIdBody(body, length, &value)) {
        fuzz::FuzzCheck(WriteDropItemIdBody(value) == bytes, "a taken item id does not write back");
      }
      break;
    case 204:
      fuzz::CheckSyncRecord<SRequirePlayerShowKillSignMsg>(body, length);
      break;
    case 205:
      fuzz::CheckSyncRecord<SRequirePlayerBeAimed>(body, length);
      break;
    case 206:
    case 303:
      if (ReadRevivePointAnswer(body, length, &value)) {
        fuzz::FuzzCheck(WriteRevivePointBody(value) == bytes, "a taken id does not write back");
      }
      break;
    case 207:
      fuzz::CheckSyncRecord<SRequirePlayerVIPInfoMsg>(body, length);
      break;
    case 302: {
      SActorDropItemInit init;
      if (ReadDropItemRecordBody(body, length, &init)) {
        fuzz::FuzzCheck(WriteDropItemRecordBody(init) == bytes, "a taken drop record does not write back");
      }
      break;
    }
    case 304:
      fuzz::CheckSyncRecord<SRequireHostVIPInfoMsg>(body, length);
      break;
    case 202:  // read by the dispatch as it makes the mirror
      break;
    default: {  // 208 and 305
      int32_t second = -1;
      if (ReadInteractBody(body, length, &value, &second)) {
        fuzz::FuzzCheck(length >= 8 && WriteInteractBody(value, second) == std::vector<uint8_t>(body, body + 8),
                        "a taken pair does not write back");
      }
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 16)) return 0;
  constexpr size_t kCount = sizeof fuzz::kHostRequestIds / sizeof fuzz::kHostRequestIds[0];
  const uint16_t id = fuzz::kHostRequestIds[data[0] % kCount];
  const uint8_t* body = data + 1;
  const auto length = static_cast<uint32_t>(size - 1);
  CheckReaders(id, body, length);
  fuzz::FeedHostAndFollower([&](CNetRoomManager& room, bool follower) {
    const int taken = room.OnGameMessage(fuzz::SRoomBattle::kMirrorNetId, id, body, length);
    // A VIP request is answered once for each team asked about.
    fuzz::FuzzCheck(taken >= 0 && taken <= 2, "a request answered out of range");
    fuzz::FuzzCheck(!follower || id < 300 || taken == 0, "a device that is not the host answered a request");
  });
  return 0;
}
