#pragma once
// The room list's own copy of one listed room: what a cell shows and what
// entering it needs (the room, its map and mode, its room server), so that
// joining never looks the room up again in the shared list request, which
// the automatic match and the matchmaking agent refill. Texts are bounded
// copies, always ended within their field.
#include <cstddef>
#include <cstdint>
#include <vector>

struct SRoomListRow;

struct SRoomListEntry {
  static constexpr size_t kTextSize = 260;
  // Bit of the room setting: aim assist.
  static constexpr int32_t kAimAssistBit = 1 << 1;

  char m_szRoomId[kTextSize] = {};
  // "1" when the room asks for a password, else "0".
  char m_szPassword[kTextSize] = {};
  char m_szName[kTextSize] = {};
  int32_t m_nMapId = -1;
  int32_t m_nMaxPlayers = 0;
  int32_t m_nCurrPlayers = 0;
  int32_t m_nCompetitionMode = -1;
  // 1 waiting for players, anything else playing.
  int32_t m_nGameStatus = 0;
  // Bit 0 team balance, bit 1 aim assist.
  int32_t m_nRoomSetting = 0;
  int64_t m_nRoomId = -1;
  char m_szServerAddress[kTextSize] = {};
  int32_t m_nServerPort = 0;

  static SRoomListEntry FromRow(const SRoomListRow& row);
  static std::vector<SRoomListEntry> FromRows(const std::vector<SRoomListRow>& rows);

  bool HasPassword() const;
  bool IsFull() const { return m_nCurrPlayers >= m_nMaxPlayers; }
  bool IsWaiting() const { return m_nGameStatus == 1; }
  bool HasAimAssist() const { return (m_nRoomSetting & kAimAssistBit) != 0; }
};
