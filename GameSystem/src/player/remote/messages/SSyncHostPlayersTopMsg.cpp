#include "GameSystem/src/player/remote/messages/SSyncHostPlayersTopMsg.h"

#include <algorithm>

#include "net/CSerializer.h"

bool SSyncHostPlayersTopMsg::Serialize(CSerializer& s) {
  int32_t count = static_cast<int32_t>(std::min<size_t>(m_Places.size(), kMaxEntries));
  s.Byte(count);
  if (s.IsWriting()) {
    int32_t written = 0;
    for (auto& entry : m_Places) {
      if (written++ == count) break;
      int32_t player = entry.first;
      s.I32(player);
      s.U8(entry.second);
    }
    return !s.IsFailed();
  }
  m_Places.clear();
  // A failed read stops the loop: never more entries than the body holds.
  for (int32_t i = 0; i < count && !s.IsFailed(); ++i) {
    int32_t player = 0;
    uint8_t place = 0;
    s.I32(player);
    s.U8(place);
    if (!s.IsFailed()) m_Places[player] = place;
  }
  return !s.IsFailed();
}
