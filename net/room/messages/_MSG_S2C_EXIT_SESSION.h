/*
 * Passes three u32 ids and a reason byte through the serializer, then logs the receipt; the order
 * of the calls is the wire layout.
 */
#pragma once
// 207, server to client. A player left; the host and owner that remain.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_EXIT_SESSION : _MSG_BASE {
  static constexpr uint16_t kId = 207;
  // Three ids of 4 bytes and one reason byte: 3 * 4 + 1 = 13.
  static constexpr uint32_t kBodySize = 13;

  _MSG_S2C_EXIT_SESSION() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_EXIT_SESSION"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U32(m_uPlayerId);
    s.U32(m_uHostId);
    s.U32(m_uOwnerId);
    s.U8(m_uReason);
    LogReceived(s);
  }

  uint32_t m_uPlayerId = 0;
  uint32_t m_uHostId = 0;
  uint32_t m_uOwnerId = 0;
  uint8_t m_uReason = 0;
};
