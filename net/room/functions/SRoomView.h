#pragma once
// The room as the room screens draw it: every player by ascending session
// id, the red and blue teams, the switches, name, password and level of the
// room record. The process keeps one (g_RoomView), rebuilt by
// GLI_GetRoomInfo. Main thread.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/room/functions/SRoomViewEntry.h"

struct SRoomView {
  static constexpr size_t kNameSize = 20;
  static constexpr size_t kPasswordSize = 20;

  std::vector<SRoomViewEntry> m_AllPlayers;
  std::vector<SRoomViewEntry> m_RedPlayers;
  std::vector<SRoomViewEntry> m_BluePlayers;
  int32_t m_bTeamBalance = 1;
  int32_t m_bAimAssist = 1;
  char m_szRoomName[kNameSize] = {};
  char m_szRoomPassword[kPasswordSize] = {};
  int32_t m_nLevelId = 0;
};

extern SRoomView g_RoomView;
