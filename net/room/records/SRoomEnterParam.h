#pragma once
// What entering a room needs: the first fields of a room-list entry.
#include <cstddef>
#include <cstdint>

struct SRoomEnterParam {
  static constexpr size_t kPasswordSize = 20;

  int32_t m_nRoomId = -1;
  char m_szPassword[kPasswordSize] = {};
  int32_t m_nLevelId = -1;
  int32_t m_nSecondId = -1;
  int32_t m_eCompetitionMode = -1;
};
