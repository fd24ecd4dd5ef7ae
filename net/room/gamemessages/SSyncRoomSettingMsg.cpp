/*
 * Carries the room record as a message body, in the record's own layout, after resetting it when
 * reading.
 */
#include "net/room/gamemessages/SSyncRoomSettingMsg.h"

#include "net/CSerializer.h"
#include "net/room/gamemessages/RoomMessageBodies.h"

SSyncRoomSettingMsg::SSyncRoomSettingMsg() : SSyncMsgBase(kMsgSyncRoomSetting) {}

bool SSyncRoomSettingMsg::Serialize(CSerializer& serializer) {
  if (serializer.IsReading()) m_RoomInfo.Reset();
  m_RoomInfo.Serialize(serializer);
  return !serializer.IsFailed();
}
