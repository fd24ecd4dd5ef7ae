/*
 * Builds the frame that asks for a new session. Serialize writes the head, then the fields in wire
 * order, and logs the message if the writing succeeded.
 */
#pragma once
// 103, client to server. A new session from the current room record.
#include <cstdint>

#include "net/CSerializer.h"
#include "net/room/messages/_MSG_BASE.h"

struct _MSG_C2S_CREATE_SESSION : _MSG_BASE {
  static constexpr uint16_t kId = 103;
  // 4 * 2 + 2 * 1 + 4 + 2 * 32 = 78. The length field is taken from this constant, not from the
  // bytes written, so it must change together with the fields.
  static constexpr uint32_t kBodySize = 78;

  _MSG_C2S_CREATE_SESSION() : _MSG_BASE(kId) {}
  const char* GetName() const override { return "MSG_C2S_CREATE_SESSION"; }
  void Serialize(CSerializer& s) {
    SerializeHead(s, kBodySize);
    s.U16(m_uLevelId);
    s.U16(m_uCompetitionMode);
    s.U16(m_uSettings);
    s.U16(m_uStatus);
    s.U8(m_uClientTypeMask);
    s.U8(m_uMaxPlayers);
    s.U32(m_uLevelDataVersion);
    // Each text takes its full 32 bytes whatever its length, which keeps the body size fixed.
    SerializeText(s, m_szName);
    SerializeText(s, m_szPassword);
    LogSent(s);
  }

  uint16_t m_uLevelId = 0;
  uint16_t m_uCompetitionMode = 0;
  uint16_t m_uSettings = 0;
  uint16_t m_uStatus = 0;
  uint8_t m_uClientTypeMask = 0;
  uint8_t m_uMaxPlayers = 0;
  uint32_t m_uLevelDataVersion = 0;
  char m_szName[kTextSize] = {};
  char m_szPassword[kTextSize] = {};
};
