#pragma once
// 408: a player's level rose during the battle: the sender's PSID, its
// player's new level and its player's net id.
#include <cstdint>

#include "net/SSyncMsgBase.h"

struct SSyncPlayerRoomAttribLvlMsg : SSyncMsgBase {
  SSyncPlayerRoomAttribLvlMsg();
  bool Serialize(CSerializer& serializer) override;

  int32_t m_nPSID = -1;
  int32_t m_nLevel = 1;
  int32_t m_nNetId = -1;
};
