/*
 * Carries a single team byte, passed through the serializer between SerializeHead and the closing
 * LogSent.
 */
#pragma once
// 117, client to server. Changes the player's team.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_MODIFY_PLAYER_TEAM_COLOR : _MSG_BASE {
  static constexpr uint16_t kId = 117;
  // Counts m_uTeam's one byte; the head announces this length before the field follows.
  static constexpr uint32_t kBodySize = 1;

  _MSG_C2S_MODIFY_PLAYER_TEAM_COLOR() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_MODIFY_PLAYER_TEAM_COLOR"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U8(m_uTeam);
    LogSent(s);
  }

  uint8_t m_uTeam = 0;
};
