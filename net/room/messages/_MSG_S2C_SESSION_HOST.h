/*
 * Passes one u32 host id after the head and then logs it; m_uHostId is 0 until a read or the
 * caller sets it.
 */
#pragma once
// 300, server to client. Names the session's host.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_SESSION_HOST : _MSG_BASE {
  static constexpr uint16_t kId = 300;
  static constexpr uint32_t kBodySize = 4;

  _MSG_S2C_SESSION_HOST() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_SESSION_HOST"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U32(m_uHostId);
    LogReceived(s);
  }

  uint32_t m_uHostId = 0;
};
