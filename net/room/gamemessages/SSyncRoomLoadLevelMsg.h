#pragma once
// 406: the owner has begun loading the level; guests that are Ready follow.
// No body.
#include "net/SSyncMsgBase.h"

struct SSyncRoomLoadLevelMsg : SSyncMsgBase {
  SSyncRoomLoadLevelMsg();
  bool Serialize(CSerializer& serializer) override;
};
