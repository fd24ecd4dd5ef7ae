/*
 * Writes and reads a level change as three i32 values. One Serialize serves both directions, so
 * the order of its calls is the wire order.
 */
#include "net/room/gamemessages/SSyncPlayerRoomAttribLvlMsg.h"

#include "net/CSerializer.h"
#include "net/room/gamemessages/RoomMessageBodies.h"

SSyncPlayerRoomAttribLvlMsg::SSyncPlayerRoomAttribLvlMsg() : SSyncMsgBase(kMsgSyncPlayerRoomAttribLvl) {}

bool SSyncPlayerRoomAttribLvlMsg::Serialize(CSerializer& serializer) {
  serializer.I32(m_nPSID);
  serializer.I32(m_nLevel);
  serializer.I32(m_nNetId);
  return !serializer.IsFailed();
}
