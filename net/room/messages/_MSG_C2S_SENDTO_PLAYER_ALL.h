#pragma once
// 113, client to server: one game message for every player of the session.
// The data is the caller's, written straight from m_pData. Reading takes
// the count and leaves the data in the ring for the reader.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_SENDTO_PLAYER_ALL : _MSG_BASE {
  static constexpr uint16_t kId = 113;
  static constexpr uint32_t kBodySize = 2;  // before the data

  _MSG_C2S_SENDTO_PLAYER_ALL() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_SENDTO_PLAYER_ALL"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize + m_uDataLength, kBodySize);
    s.U16(m_uDataLength);
    if (s.IsWriting()) s.Write(m_pData, m_uDataLength);
    LogSent(s);
  }

  uint16_t m_uDataLength = 0;
  const void* m_pData = nullptr;
};
