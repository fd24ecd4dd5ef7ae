#pragma once
// What creating a room needs; the switches become room flags (team balance
// bit 0, aim assist bit 1, the level-choice switches bits 4 and 5).
#include <cstddef>
#include <cstdint>

struct SRoomCreateParam {
  static constexpr size_t kNameSize = 20;
  static constexpr size_t kPasswordSize = 20;

  int32_t m_nLevelId = -1;
  char m_szName[kNameSize] = {};
  char m_szPassword[kPasswordSize] = {};
  int32_t m_bTeamBalance = 1;
  int32_t m_bAimAssist = 1;
  int32_t m_bLevelChoiceA = 0;
  int32_t m_bLevelChoiceB = 0;
};
