#pragma once
// Message 117: the battle ranking. u8 count n, then n entries {i32 player
// net id, u8 place} in ascending net id. The count is read as one byte and
// each entry must be whole in the body: a count above the entries present
// fails the read rather than making entries up. A repeated net id replaces
// the earlier entry.
#include <cstdint>
#include <map>

#include "net/SSyncMsgBase.h"

class CSerializer;

struct SSyncHostPlayersTopMsg : SSyncMsgBase {
  SSyncHostPlayersTopMsg() : SSyncMsgBase(117) {}
  static constexpr uint32_t kMaxEntries = 255;
  // Net id to ranking place (1 first).
  std::map<int32_t, uint8_t> m_Places;
  bool Serialize(CSerializer& s) override;
};
