#pragma once
// One session (room) as the room server lists it: 100 bytes inside the list
// reply (205), the entry reply (206) and the session notice (302). The bytes
// the client does not interpret are kept as they came.
#include <cstdint>

#include "net/room/messages/_MSG_BASE.h"

class CSerializer;

struct SSessionBlock {
  static constexpr uint32_t kSize = 100;

  uint8_t m_Leading[12] = {};
  uint32_t m_uHostId = 0;
  uint32_t m_uOwnerId = 0;
  char m_szName[_MSG_BASE::kTextSize] = {};
  char m_szPassword[_MSG_BASE::kTextSize] = {};
  uint16_t m_uLevelId = 0;
  uint16_t m_uCompetitionMode = 0;
  uint16_t m_uSettings = 0;
  uint16_t m_uStatus = 0;
  uint8_t m_uByte92 = 0;
  uint8_t m_uMaxPlayers = 0;
  uint8_t m_uCurrentPlayers = 0;
  uint8_t m_Trailing[5] = {};

  void Serialize(CSerializer& s);
  // A block kept as its 100 bytes (the session client's list).
  static SSessionBlock FromBytes(const uint8_t* bytes);
};
