#pragma once
// 108, client to server. Renames the session.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

// Carries one text as a 32-byte body; the caller fills m_szName before Serialize, which passes the
// head first because it declares the body's length.
struct _MSG_C2S_MODIFY_SESSION_NAME : _MSG_BASE {
  static constexpr uint16_t kId = 108;
  static constexpr uint32_t kBodySize = 32;

  _MSG_C2S_MODIFY_SESSION_NAME() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_MODIFY_SESSION_NAME"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    SerializeText(s, m_szName);
    LogSent(s);
  }

  char m_szName[kTextSize] = {};
};
