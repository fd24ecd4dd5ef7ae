#pragma once
// One room of the room list's reply, as the room screens and the
// matchmaking agent read it.
#include <cstdint>
#include <string>

struct SRoomListRow {
  // Room names and addresses are cut to this many bytes.
  static constexpr size_t kMaxTextBytes = 259;

  int64_t m_nRoomId = -1;
  // "room_pwd" is "1": the room asks for a password (never sent itself).
  bool m_bHasPassword = false;
  std::string m_Name;
  int32_t m_nMapId = -1;
  int32_t m_nMaxPlayers = 0;
  int32_t m_nCurrPlayers = 0;
  int32_t m_nCompetitionMode = -1;
  // 1 waiting for players, anything else playing.
  int32_t m_nGameStatus = 0;
  // '0'/'1' characters: team balance, then aim assist.
  std::string m_RoomSetting;
  std::string m_PsIp;
  int32_t m_nPsPort = 0;
};
