#pragma once
// One "RankExp.txt" row with the experience total up to and including it.
#include <cstdint>

struct SRankExpDesc {
  int32_t m_nRank = 0;
  int32_t m_nColumn2 = 0;
  int32_t m_nColumn3 = 0;
  // Experience to reach this rank from the one before.
  int32_t m_nExp = 0;
  int64_t m_nTotalExp = 0;
};
