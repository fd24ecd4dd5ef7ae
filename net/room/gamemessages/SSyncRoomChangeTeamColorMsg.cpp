/*
 * Writes and reads the PSID and team pairs, 5 bytes an entry after the i32 count, so two entries
 * make a body of 14 bytes.
 */
#include "net/room/gamemessages/SSyncRoomChangeTeamColorMsg.h"

#include "net/CSerializer.h"
#include "net/room/gamemessages/RoomMessageBodies.h"

SSyncRoomChangeTeamColorMsg::SSyncRoomChangeTeamColorMsg() : SSyncMsgBase(kMsgSyncRoomChangeTeamColor) {}

bool SSyncRoomChangeTeamColorMsg::Serialize(CSerializer& serializer) {
  const bool reading = serializer.IsReading();
  if (reading) m_Colors.clear();
  const int32_t count = SerializeRoomListCount(serializer, m_Colors.size());
  if (count < 0) return true;
  for (int32_t i = 0; i < count; ++i) {
    std::pair<uint32_t, int32_t> entry{0u, kMissingTeam};
    if (!reading) entry = m_Colors[static_cast<size_t>(i)];
    serializer.U32(entry.first);
    // A PSID that cannot be read drops its entry, whereas a missing team byte below still keeps
    // the entry, with team 3, before the loop ends.
    if (serializer.IsFailed()) break;
    serializer.Byte(entry.second);
    if (reading) {
      // The byte read nothing: the team keeps its missing value.
      m_Colors.push_back(entry);
    }
    if (serializer.IsFailed()) break;
  }
  return !serializer.IsFailed();
}
