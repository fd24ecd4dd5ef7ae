#pragma once
// 114, client to server: one game message for the players the server's
// filter chooses (the game sends 16). The data is the caller's, written
// straight from m_pData. Reading takes the fields before the data and
// leaves the data in the ring for the reader.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_SENDTO_PLAYER_FILTER_ALL : _MSG_BASE {
  static constexpr uint16_t kId = 114;
  static constexpr uint32_t kBodySize = 6;  // before the data

  _MSG_C2S_SENDTO_PLAYER_FILTER_ALL() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_SENDTO_PLAYER_FILTER_ALL"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize + m_uDataLength, kBodySize);
    s.U32(m_uFilter);
    s.U16(m_uDataLength);
    if (s.IsWriting()) s.Write(m_pData, m_uDataLength);
    LogSent(s);
  }

  uint32_t m_uFilter = 0;
  uint16_t m_uDataLength = 0;
  const void* m_pData = nullptr;
};
