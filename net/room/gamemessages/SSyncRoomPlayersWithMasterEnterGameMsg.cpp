/*
 * Writes and reads the PSID list as an i32 count and a u32 for each player: three players take 16
 * bytes.
 */
#include "net/room/gamemessages/SSyncRoomPlayersWithMasterEnterGameMsg.h"

#include "net/CSerializer.h"
#include "net/room/gamemessages/RoomMessageBodies.h"

SSyncRoomPlayersWithMasterEnterGameMsg::SSyncRoomPlayersWithMasterEnterGameMsg()
    : SSyncMsgBase(kMsgSyncRoomPlayersWithMasterEnterGame) {}

bool SSyncRoomPlayersWithMasterEnterGameMsg::Serialize(CSerializer& serializer) {
  const bool reading = serializer.IsReading();
  // Cleared before the count is read, so that a body without a list leaves no players from an
  // earlier read.
  if (reading) m_Players.clear();
  const int32_t count = SerializeRoomListCount(serializer, m_Players.size());
  if (count < 0) return true;
  for (int32_t i = 0; i < count; ++i) {
    uint32_t psid = reading ? 0u : m_Players[static_cast<size_t>(i)];
    serializer.U32(psid);
    // Tested before the push, so a PSID that could not be read is not kept as 0.
    if (serializer.IsFailed()) break;
    if (reading) m_Players.push_back(psid);
  }
  return !serializer.IsFailed();
}
