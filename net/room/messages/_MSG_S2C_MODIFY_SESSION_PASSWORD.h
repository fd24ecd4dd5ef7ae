#pragma once
// 214, server to client. The session's password changed.
// Received without a "Socket.log" line.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_MODIFY_SESSION_PASSWORD : _MSG_BASE {
  static constexpr uint16_t kId = 214;
  static constexpr uint32_t kBodySize = 32;

  _MSG_S2C_MODIFY_SESSION_PASSWORD() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "_MSG_S2C_MODIFY_SESSION_PASSWORD"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    SerializeText(s, m_szPassword);
  }

  char m_szPassword[kTextSize] = {};
};
