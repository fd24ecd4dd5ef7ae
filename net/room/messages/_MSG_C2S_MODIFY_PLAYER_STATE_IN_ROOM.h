/*
 * Sends the one-byte m_uState: the head goes first with the body length, then the field, then
 * LogSent.
 */
#pragma once
// 115, client to server. Changes the player's state in the room.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_MODIFY_PLAYER_STATE_IN_ROOM : _MSG_BASE {
  static constexpr uint16_t kId = 115;
  // One u8 field; change this together with the fields Serialize writes.
  static constexpr uint32_t kBodySize = 1;

  _MSG_C2S_MODIFY_PLAYER_STATE_IN_ROOM() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_MODIFY_PLAYER_STATE_IN_ROOM"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U8(m_uState);
    LogSent(s);
  }

  uint8_t m_uState = 0;
};
