#pragma once
// One room of the game server's room list with the address of its room
// server, from which the room functions enter the room.
#include <cstddef>
#include <cstdint>

struct SRoomListRow;

struct SRoomListItem {
  static constexpr size_t kPasswordSize = 20;
  static constexpr size_t kAddressSize = 260;
  static constexpr size_t kNameSize = 20;

  // Takes a room of the list's reply; the password (the user's) and the
  // second id stay as they are. Texts are cut to their fields.
  void FillFromRoomListEntry(const SRoomListRow& entry);

  // The room's session id on the room server.
  int32_t m_nRoomId = -1;
  // Entered by the user.
  char m_szPassword[kPasswordSize] = {};
  int32_t m_nLevelId = -1;
  int32_t m_nSecondId = -1;
  int32_t m_eCompetitionMode = -1;
  // Dotted IPv4.
  char m_szServerAddress[kAddressSize] = {};
  int32_t m_nServerPort = 0;
  char m_szName[kNameSize] = {};
  // The list's "room_setting": its second and its first switch.
  int32_t m_bSettingB = 1;
  int32_t m_bSettingA = 1;
  int32_t m_nMaxPlayers = 12;
  int32_t m_nCurPlayers = 0;
  int32_t m_bInGame = 0;
};
