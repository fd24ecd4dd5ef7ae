/*
 * Passes the player id, team and accepted byte in wire order, then logs them once the fields have
 * gone through the serializer.
 */
#pragma once
// 212, server to client. A player's team change: accepted 1 made, other
// values refused.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_S2C_MODIFY_PLAYER_TEAM_COLOR : _MSG_BASE {
  static constexpr uint16_t kId = 212;
  // 4 bytes of player id, 1 of team and 1 of accepted make 6.
  static constexpr uint32_t kBodySize = 6;

  _MSG_S2C_MODIFY_PLAYER_TEAM_COLOR() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_S2C_MODIFY_PLAYER_TEAM_COLOR"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U32(m_uPlayerId);
    s.U8(m_uTeam);
    s.U8(m_uAccepted);
    LogReceived(s);
  }

  uint32_t m_uPlayerId = 0;
  uint8_t m_uTeam = 0;
  uint8_t m_uAccepted = 0;
};
