#pragma once
// 101, client to server. Login with the player session id; the protocol
// version is always 1.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_LOGIN : _MSG_BASE {
  static constexpr uint16_t kId = 101;
  static constexpr uint32_t kBodySize = 8;

  _MSG_C2S_LOGIN() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_LOGIN"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U32(m_uPSID);
    s.U32(m_uVersion);
    LogSent(s);
  }

  uint32_t m_uPSID = 0;
  uint32_t m_uVersion = 1;
};
