/*
 * Writes and reads a single i32, the PSID; Serialize returns false when the serializer has failed.
 */
#include "net/room/gamemessages/SSyncRoomLoadLevelFinishMsg.h"

#include "net/CSerializer.h"
#include "net/room/gamemessages/RoomMessageBodies.h"

SSyncRoomLoadLevelFinishMsg::SSyncRoomLoadLevelFinishMsg() : SSyncMsgBase(kMsgSyncRoomLoadLevelFinish) {}

bool SSyncRoomLoadLevelFinishMsg::Serialize(CSerializer& serializer) {
  serializer.I32(m_nPSID);
  return !serializer.IsFailed();
}
