/*
 * Frames the request to enter a session: the session id, then the password as a fixed 32-byte
 * text.
 */
#pragma once
// 106, client to server. Enters a session.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_ENTER_SESSION : _MSG_BASE {
  static constexpr uint16_t kId = 106;
  // 4 + 32; an empty password still takes its 32 bytes.
  static constexpr uint32_t kBodySize = 36;

  _MSG_C2S_ENTER_SESSION() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_ENTER_SESSION"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U32(m_uSessionId);
    SerializeText(s, m_szPassword);
    LogSent(s);
  }

  uint32_t m_uSessionId = 0;
  char m_szPassword[kTextSize] = {};
};
