/*
 * Turns numeric room values into log names. Small dense sets index an array through NameOf, while
 * the sparse competition modes are searched in a table; both fall back to the same "None".
 */
#include "net/room/records/RoomValueSets.h"

#include <cstddef>

namespace {

constexpr const char* kNone = "None";

template <size_t N>
const char* NameOf(const char* const (&names)[N], int32_t value) {
  // The negative test must come first: cast to size_t, -1 would become a huge number. With four
  // names, 3 is the last valid value and 4 gives "None".
  return value >= 0 && static_cast<size_t>(value) < N ? names[value] : kNone;
}

struct SModeName {
  int32_t mode;
  const char* name;
};

// Mode numbers have gaps (4 is followed by 8, 13 by 100), so each row carries its number and row
// order does not matter to the lookup.
constexpr SModeName kModeNames[] = {
    {0, "SP_Trainning"},   {1, "SP_Survive"},    {2, "SP_Kill"},         {3, "SP_Boss"},
    {4, "SP_Escape"},      {8, "SP_Pickup"},     {9, "SP_PassWave"},     {10, "Arena_VS"},
    {11, "Arena_Hero"},    {12, "SP_KillTarget"}, {13, "Arena_CP"},      {100, "PVP_DM"},
    {101, "PVP_TDM"},      {102, "PVP_Conquer"}, {103, "PVP_CTF"},       {104, "PVP_DE"},
    {105, "PVP_VIP"},      {106, "PVP_Infect"},  {107, "PVP_Protect"},   {108, "PVP_TeamKill"},
    {201, "CP_Survive"},   {202, "CP_Kill"},     {203, "CP_Boss"},       {204, "CP_Escape"},
    {205, "CP_Defense"},   {206, "CP_Challenge"}, {207, "CP_Endless"},   {208, "CP_PickUp"},
    {209, "CP_PassWave"},  {212, "CP_KillTarget"},
};

}  // namespace

const char* TeamColorName(int32_t team) {
  // Position is the value: keep this order in step with ETeamColor.
  static constexpr const char* kNames[] = {"Evil", "Red", "Blue", "Neutral"};
  return NameOf(kNames, team);
}

const char* PlayerStateInRoomName(int32_t state) {
  static constexpr const char* kNames[] = {"Invalid", "Prepare", "Ready", "Loading", "Gaming", "Report"};
  return NameOf(kNames, state);
}

const char* RoomStatusName(int32_t status) {
  static constexpr const char* kNames[] = {"Invalid", "Prepare", "Waiting", "Gaming"};
  return NameOf(kNames, status);
}

const char* CompetitionModeName(int32_t mode) {
  for (const SModeName& entry : kModeNames) {
    if (entry.mode == mode) return entry.name;
  }
  return kNone;
}

// -1 has no row in kModeNames, so without this test it would print as "None".
const char* CompetitionModeNameAtCreation(int32_t mode) { return mode == -1 ? "Invalid" : CompetitionModeName(mode); }
