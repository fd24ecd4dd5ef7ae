#pragma once
// 213, server to client. A player's state in the room changed.
// Received without a "Socket.log" line.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM : _MSG_BASE {
  static constexpr uint16_t kId = 213;
  static constexpr uint32_t kBodySize = 5;

  _MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_MODIFY_PLAYER_STATE_IN_ROOM"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U32(m_uPlayerId);
    s.U8(m_uState);
  }

  uint32_t m_uPlayerId = 0;
  uint8_t m_uState = 0;
};
