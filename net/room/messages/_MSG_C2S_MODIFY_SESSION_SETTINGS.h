/*
 * Carries the settings as one u16 word, so a sender supplies the complete set of bits in
 * m_uSettings, not a single changed flag.
 */
#pragma once
// 110, client to server. Changes the session's settings (the room flags).
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_MODIFY_SESSION_SETTINGS : _MSG_BASE {
  static constexpr uint16_t kId = 110;
  static constexpr uint32_t kBodySize = 2;

  _MSG_C2S_MODIFY_SESSION_SETTINGS() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_MODIFY_SESSION_SETTINGS"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U16(m_uSettings);
    LogSent(s);
  }

  uint16_t m_uSettings = 0;
};
