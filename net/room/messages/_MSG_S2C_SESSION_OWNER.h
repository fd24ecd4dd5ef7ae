/*
 * Passes one u32 owner id after the head and then logs it; m_uOwnerId is 0 until a read or the
 * caller sets it.
 */
#pragma once
// 301, server to client. Names the session's owner.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_SESSION_OWNER : _MSG_BASE {
  static constexpr uint16_t kId = 301;
  static constexpr uint32_t kBodySize = 4;

  _MSG_S2C_SESSION_OWNER() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_SESSION_OWNER"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U32(m_uOwnerId);
    LogReceived(s);
  }

  uint32_t m_uOwnerId = 0;
};
