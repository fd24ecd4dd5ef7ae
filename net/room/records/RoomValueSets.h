#pragma once
// The value sets of the room records, the room flags and the names the room
// logs print for them. The competition modes themselves belong to the match
// rules; only their log names live here.
#include <cstdint>

enum ETeamColor : int32_t {
  kTeamColorEvil = 0,
  kTeamColorRed = 1,
  kTeamColorBlue = 2,
  kTeamColorNeutral = 3,
};

enum EPlayerStateInRoom : int32_t {
  kInRoomInvalid = 0,
  // In the room, not ready.
  kInRoomPrepare = 1,
  kInRoomReady = 2,
  kInRoomLoading = 3,
  kInRoomGaming = 4,
  // At the match report.
  kInRoomReport = 5,
};

enum ERoomStatus : int32_t {
  kRoomStatusInvalid = 0,
  kRoomStatusPrepare = 1,
  kRoomStatusWaiting = 2,
  kRoomStatusGaming = 3,
};

// The room's flags: the u16 session settings the room server keeps.
constexpr uint16_t kRoomFlagTeamBalance = 1u << 0;
constexpr uint16_t kRoomFlagAimAssist = 1u << 1;
// Team-mates can hurt each other.
constexpr uint16_t kRoomFlagFriendlyFire = 1u << 2;
// The room has a password; a password is taken only while it is set.
constexpr uint16_t kRoomFlagPassword = 1u << 3;
// The room flow's two level-choice switches.
constexpr uint16_t kRoomFlagLevelChoiceA = 1u << 4;
constexpr uint16_t kRoomFlagLevelChoiceB = 1u << 5;
constexpr uint16_t kRoomFlagsDefault = kRoomFlagTeamBalance | kRoomFlagAimAssist;

// "None" for a value outside the set.
const char* TeamColorName(int32_t team);
const char* PlayerStateInRoomName(int32_t state);
const char* RoomStatusName(int32_t status);
const char* CompetitionModeName(int32_t mode);
// The room-creation log's name: "Invalid" for -1 (no mode), else as above.
const char* CompetitionModeNameAtCreation(int32_t mode);
