/*
 * Carries one u32 word in a 4-byte body, so a bit left clear in m_uFlags arrives as cleared, not
 * as unchanged.
 */
#pragma once
// 202, server to client. Replaces the client's whole flags word.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_SET_FLAGS : _MSG_BASE {
  static constexpr uint16_t kId = 202;
  static constexpr uint32_t kBodySize = 4;

  _MSG_S2C_SET_FLAGS() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_SET_FLAGS"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U32(m_uFlags);
    LogReceived(s);
  }

  uint32_t m_uFlags = 0;
};
