#pragma once
// 405: players moved to another team by the host's balance: for each its
// PSID and its new team (1 Red, 2 Blue), a u32 and a u8.
#include <cstdint>
#include <utility>
#include <vector>

#include "net/SSyncMsgBase.h"

struct SSyncRoomChangeTeamColorMsg : SSyncMsgBase {
  // What an entry whose team byte is missing takes: Neutral.
  static constexpr int32_t kMissingTeam = 3;

  SSyncRoomChangeTeamColorMsg();
  // Reading keeps at most 12 entries and no more than the body holds;
  // false for a count beyond either.
  bool Serialize(CSerializer& serializer) override;

  // {PSID, team}.
  std::vector<std::pair<uint32_t, int32_t>> m_Colors;
};
