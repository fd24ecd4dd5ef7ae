/*
 * Carries the settings as one u16 word that follows the head; LogReceived comes last, when
 * m_uSettings already holds the value read.
 */
#pragma once
// 208, server to client. The session's settings changed.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_MODIFY_SESSION_SETTINGS : _MSG_BASE {
  static constexpr uint16_t kId = 208;
  static constexpr uint32_t kBodySize = 2;

  _MSG_S2C_MODIFY_SESSION_SETTINGS() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_MODIFY_SESSION_SETTINGS"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U16(m_uSettings);
    LogReceived(s);
  }

  uint16_t m_uSettings = 0;
};
