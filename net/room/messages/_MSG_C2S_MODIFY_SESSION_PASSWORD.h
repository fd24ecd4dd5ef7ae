#pragma once
// 109, client to server. Changes the session's password.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

// Carries one text in a fixed 32-byte body, so the declared length stays the same however short
// the password placed in m_szPassword is.
struct _MSG_C2S_MODIFY_SESSION_PASSWORD : _MSG_BASE {
  static constexpr uint16_t kId = 109;
  static constexpr uint32_t kBodySize = 32;

  _MSG_C2S_MODIFY_SESSION_PASSWORD() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_MODIFY_SESSION_PASSWORD"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    SerializeText(s, m_szPassword);
    LogSent(s);
  }

  char m_szPassword[kTextSize] = {};
};
