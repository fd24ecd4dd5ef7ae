/*
 * Wraps a player's room record as a message body and leaves the layout to the record.
 */
#include "net/room/gamemessages/SSyncPlayerRoomAttribMsg.h"

#include "net/CSerializer.h"
#include "net/room/gamemessages/RoomMessageBodies.h"

SSyncPlayerRoomAttribMsg::SSyncPlayerRoomAttribMsg() : SSyncMsgBase(kMsgSyncPlayerRoomAttrib) {}

SSyncPlayerRoomAttribMsg::SSyncPlayerRoomAttribMsg(uint16_t id) : SSyncMsgBase(id) {}

bool SSyncPlayerRoomAttribMsg::Serialize(CSerializer& serializer) {
  // Drops what an earlier read left, so a short or failed read cannot mix two players' values.
  if (serializer.IsReading()) m_Attrib = SPlayerRoomAttrib();
  m_Attrib.Serialize(serializer);
  return !serializer.IsFailed();
}
