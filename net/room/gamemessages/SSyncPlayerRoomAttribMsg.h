#pragma once
// 402: the sender's own room record, sent to the PSID of a player that has
// just entered the room. 407 carries the same body back.
#include <cstdint>

#include "net/SSyncMsgBase.h"
#include "net/room/records/SPlayerRoomAttrib.h"

struct SSyncPlayerRoomAttribMsg : SSyncMsgBase {
  SSyncPlayerRoomAttribMsg();
  // The record's own form; reading starts from a fresh record.
  bool Serialize(CSerializer& serializer) override;

  SPlayerRoomAttrib m_Attrib;

 protected:
  explicit SSyncPlayerRoomAttribMsg(uint16_t id);
};
