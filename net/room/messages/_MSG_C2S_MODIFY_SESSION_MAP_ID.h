/*
 * Carries a u16 level id, so a caller fills m_uLevelId before Serialize passes head, id and
 * LogSent in turn.
 */
#pragma once
// 116, client to server. Changes the session's level.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_MODIFY_SESSION_MAP_ID : _MSG_BASE {
  static constexpr uint16_t kId = 116;
  // Two bytes for the one U16 call in Serialize.
  static constexpr uint32_t kBodySize = 2;

  _MSG_C2S_MODIFY_SESSION_MAP_ID() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "_MSG_C2S_MODIFY_SESSION_MAP_ID"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U16(m_uLevelId);
    LogSent(s);
  }

  uint16_t m_uLevelId = 0;
};
