#pragma once
// One "LevelGroup.txt" row as the level-group readers read it; the
// initialisers are the values of a cell the row leaves empty.
#include <cstdint>
#include <vector>

struct SLevelGroupDesc {
  static constexpr int kMaxLevels = 16;

  int32_t m_nGroupId = -1;  // 0, the key
  int32_t m_nKind = 0;      // 2
  int32_t m_nValueA = -1;   // 3
  int32_t m_nValueB = -1;   // 4
  float m_fValue5 = 0.5f;   // 5
  float m_fValue6 = 0.5f;   // 6
  int32_t m_nValueC = 0;    // 7
  int32_t m_nValueD = 0;    // 8
  // Count in column 9 (at most kMaxLevels are taken), ids from column 10.
  std::vector<int32_t> m_LevelIds;
};
