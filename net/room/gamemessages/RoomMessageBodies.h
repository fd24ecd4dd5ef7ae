#pragma once
// The room messages' ids and bodies as they travel: a record written to
// bytes, bytes read into a record, and a record sent with the room flag
// (sender -1, the target a PSID or -1 for every other member).
#include <cstddef>
#include <cstdint>
#include <vector>

class CSerializer;
struct SSyncMsgBase;

enum ERoomMessageId : uint16_t {
  kMsgSyncRoomSetting = 401,
  kMsgSyncPlayerRoomAttrib = 402,
  kMsgSyncRoomPlayersWithMasterEnterGame = 403,
  kMsgSyncRoomLoadLevelFinish = 404,
  kMsgSyncRoomChangeTeamColor = 405,
  kMsgSyncRoomLoadLevel = 406,
  kMsgSyncPlayerRoomAttribAck = 407,
  kMsgSyncPlayerRoomAttribLvl = 408,
};

// A room holds at most 12 players: no list of a room message is longer.
constexpr int32_t kMaxRoomListEntries = 12;

// The i32 count that starts a list of `size` entries: the number of
// entries to write or read, or -1 when there is no list. An empty list
// writes no count; a reader that finds none (the body ends) has an empty
// list without failing. A negative count read, or one above kMaxRoomListEntries, fails the
// serializer and reads no entries (0).
int32_t SerializeRoomListCount(CSerializer& serializer, size_t size);

// The record's body; false when the record could not write it (an empty
// body is a valid one). Bodies are read with ReadSyncMsgBody.
bool WriteRoomMessage(SSyncMsgBase& message, std::vector<uint8_t>* body);
// With the room flag: to the PSID, or to every other member for -1;
// nothing when the body cannot be written.
void SendRoomMessage(SSyncMsgBase& message, int32_t targetPsid);
