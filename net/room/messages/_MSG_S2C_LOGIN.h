#pragma once
// 201, server to client. The login's answer: result 0 logged in, any other
// the server refused.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_LOGIN : _MSG_BASE {
  static constexpr uint16_t kId = 201;
  static constexpr uint32_t kBodySize = 5;

  _MSG_S2C_LOGIN() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_LOGIN"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U32(m_uPlayerId);
    s.U8(m_uResult);
    LogReceived(s);
  }

  uint32_t m_uPlayerId = 0;
  uint8_t m_uResult = 0;
};
