#pragma once
// 403: the PSIDs of the players that were Ready when the owner began the
// game; they load the level with it. An empty list has an empty body.
#include <cstdint>
#include <vector>

#include "net/SSyncMsgBase.h"

struct SSyncRoomPlayersWithMasterEnterGameMsg : SSyncMsgBase {
  SSyncRoomPlayersWithMasterEnterGameMsg();
  // Reading keeps at most 12 entries and no more than the body holds;
  // false for a count beyond either.
  bool Serialize(CSerializer& serializer) override;

  std::vector<uint32_t> m_Players;
};
