#pragma once
// 203, server to client. The creation's answer: result 0 created (11: try the
// next room server). The second field is not the client's.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_CREATE_SESSION : _MSG_BASE {
  static constexpr uint16_t kId = 203;
  static constexpr uint32_t kBodySize = 11;

  _MSG_S2C_CREATE_SESSION() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_CREATE_SESSION"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U8(m_uResult);
    s.U32(m_uUnread);
    s.U8(m_uSlotIndex);
    s.U32(m_uSessionId);
    s.U8(m_uTeam);
    LogReceived(s);
  }

  uint8_t m_uResult = 0;
  uint32_t m_uUnread = 0;
  uint8_t m_uSlotIndex = 0;
  uint32_t m_uSessionId = 0;
  uint8_t m_uTeam = 0;
};
