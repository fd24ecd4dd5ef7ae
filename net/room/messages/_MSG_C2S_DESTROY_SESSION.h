/*
 * Frames the removal request, whose whole body is the session id.
 */
#pragma once
// 104, client to server. Asks for the session's removal.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_DESTROY_SESSION : _MSG_BASE {
  static constexpr uint16_t kId = 104;
  // One u32; with the 2-byte id the length field becomes 6.
  static constexpr uint32_t kBodySize = 4;

  _MSG_C2S_DESTROY_SESSION() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_DESTROY_SESSION"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U32(m_uSessionId);
    LogSent(s);
  }

  uint32_t m_uSessionId = 0;
};
