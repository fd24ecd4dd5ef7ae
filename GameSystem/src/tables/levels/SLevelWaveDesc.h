#pragma once
// One wave of a level's wave table, as FillLevelWaveDesc reads it.
#include <cstdint>
#include <vector>

#include "GameSystem/src/tables/levels/SZombieGeneratorDesc.h"

struct SLevelWaveDesc {
  int32_t m_nWaveId = -1;
  // 0 to 2.
  int32_t m_eMissionType = 0;
  int32_t m_nMissionValue0 = 0;
  int32_t m_nMissionValue1 = 0;
  // 0: the wave after this one is id + 1.
  int32_t m_nNextWaveId = 0;
  // Multiplies the wave system's running scale when it moves on.
  float m_fScaleFactor = 1.0f;
  // 1 to 4.
  std::vector<SZombieGeneratorDesc> m_Generators;
  // Replaced by column 52 when that is positive, else kept as the caller set it.
  int32_t m_nLastValue = 0;
};
