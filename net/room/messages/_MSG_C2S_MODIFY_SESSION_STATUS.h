/*
 * Carries the status as a u16, the width to which SRoomInfo::SetStatus narrows its int32_t value
 * before handing it to the session client.
 */
#pragma once
// 111, client to server. Changes the session's status.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_MODIFY_SESSION_STATUS : _MSG_BASE {
  static constexpr uint16_t kId = 111;
  static constexpr uint32_t kBodySize = 2;

  _MSG_C2S_MODIFY_SESSION_STATUS() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_MODIFY_SESSION_STATUS"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U16(m_uStatus);
    LogSent(s);
  }

  uint16_t m_uStatus = 0;
};
