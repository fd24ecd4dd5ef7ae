#pragma once
// 404: the sender has loaded the level; the PSID of its own room record.
#include <cstdint>

#include "net/SSyncMsgBase.h"

struct SSyncRoomLoadLevelFinishMsg : SSyncMsgBase {
  SSyncRoomLoadLevelFinishMsg();
  bool Serialize(CSerializer& serializer) override;

  int32_t m_nPSID = -1;
};
