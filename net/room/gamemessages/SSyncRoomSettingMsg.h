#pragma once
// 401: the room's settings as the room record writes them. No device of
// this system sends it; receivers refuse it.
#include "net/SSyncMsgBase.h"
#include "net/room/records/SRoomInfo.h"

struct SSyncRoomSettingMsg : SSyncMsgBase {
  SSyncRoomSettingMsg();
  // The record's own form; reading starts from a reset record.
  bool Serialize(CSerializer& serializer) override;

  SRoomInfo m_RoomInfo;
};
