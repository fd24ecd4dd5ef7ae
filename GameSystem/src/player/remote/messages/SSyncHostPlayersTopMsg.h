#pragma once
// Message 117: the battle ranking. u8 count n, then n entries {i32 player
// net id, u8 place} in ascending net id (SerializeNetIdBytes): a count above
// the entries present, or a repeated net id, fails the read rather than
// making entries up.
#include <cstdint>
#include <map>

#include "net/SSyncMsgBase.h"

class CSerializer;

struct SSyncHostPlayersTopMsg : SSyncMsgBase {
  SSyncHostPlayersTopMsg() : SSyncMsgBase(117) {}
  // Net id to ranking place (1 first).
  std::map<int32_t, uint8_t> m_Places;
  bool Serialize(CSerializer& s) override;
};
