#pragma once
// One zombie generator of a wave (eleven columns of the wave table).
#include <cstdint>
#include <vector>

struct SZombieGeneratorDesc {
  // 0 to 3.
  int32_t m_eStartConditionType = 0;
  int32_t m_nStartConditionValue = 0;
  // 1 to the limit of living characters.
  int32_t m_nMaxNumZombies = 8;
  float m_fValue = -1.0f;
  int32_t m_nValue = -1;
  // The positive monster ids (kind times 10 plus a digit), in column order.
  std::vector<int32_t> m_ZombieIds;
  int32_t m_nValue2 = 0;
  // 0 to 4.
  int32_t m_nWayPointStrategy = 0;
};
