/*
 * Carries a u16 level id with no player id beside it, since the change concerns the session;
 * LogReceived runs after the field is in place.
 */
#pragma once
// 211, server to client. The session's level changed.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_MODIFY_SESSION_MAP_ID : _MSG_BASE {
  static constexpr uint16_t kId = 211;
  static constexpr uint32_t kBodySize = 2;

  _MSG_S2C_MODIFY_SESSION_MAP_ID() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "_MSG_S2C_MODIFY_SESSION_MAP_ID"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U16(m_uLevelId);
    LogReceived(s);
  }

  uint16_t m_uLevelId = 0;
};
