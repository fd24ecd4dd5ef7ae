#pragma once
// 206, server to client. A player entered the session: the client itself when
// the id is its own.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"
#include "net/room/messages/SSessionBlock.h"

struct _MSG_S2C_ENTER_SESSION : _MSG_BASE {
  static constexpr uint16_t kId = 206;
  static constexpr uint32_t kBodySize = 111;

  _MSG_S2C_ENTER_SESSION() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_ENTER_SESSION"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U8(m_uResult);
    s.U32(m_uPlayerId);
    s.U8(m_uSlotIndex);
    s.U32(m_uSessionId);
    m_Session.Serialize(s);
    s.U8(m_uTeam);
    LogReceived(s);
  }

  uint8_t m_uResult = 0;
  uint32_t m_uPlayerId = 0;
  uint8_t m_uSlotIndex = 0;
  uint32_t m_uSessionId = 0;
  SSessionBlock m_Session;
  uint8_t m_uTeam = 0;
};
