// A relayed game message into the room and host manager's dispatch while a
// battle's registry holds the local player and one mirror of another
// device; the room knows that device's player and a second one by their
// user ids. The first byte picks the header's sender (the local player,
// the mirror, the second device, nobody, or the byte itself), the next two
// are the message id, the rest is the body. Whatever comes, the answer is
// taken or refused, at most the sender's own mirror is added, and nothing
// else of the registry changes.
#include "FuzzRoomBattle.h"
#include "FuzzTarget.h"
#include "ai/room/CGameMessageDispatch.h"
#include "ai/room/CNetRoomManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > (1u << 16)) return 0;
  CNetRoomManager room;
  fuzz::SRoomBattle battle(room);
  CPlayerManager& players = battle.players;
  const int32_t senders[] = {battle.me->GetObjectId(), fuzz::SRoomBattle::kMirrorNetId,
                             fuzz::SRoomBattle::kNewcomerNetId, -1};
  const int32_t sender = data[0] < 4 ? senders[data[0]] : static_cast<int32_t>(data[0]);
  const auto id = static_cast<uint16_t>(data[1] | data[2] << 8);
  CGameMessageDispatch dispatch(room);
  const int taken = dispatch.OnGameMessage(sender, id, data + 3, static_cast<uint32_t>(size - 3));
  fuzz::FuzzCheck(taken == 0 || taken == 1, "a message answered neither taken nor refused");
  battle.CheckPlayersStay();
  const int mirrors = players.GetRemotePlayerCount();
  fuzz::FuzzCheck(mirrors == 1 || (mirrors == 2 && players.GetRemotePlayer(sender) != nullptr),
                  "a mirror was made for another than the sender");
  return 0;
}
