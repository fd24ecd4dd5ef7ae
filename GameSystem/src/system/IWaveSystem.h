#pragma once
// The battle's monster waves as dropped items reach them. Built elsewhere:
// IBattleNeighbours::GetWaveSystem gives it, null outside a battle or before
// the waves exist. Main thread only.
#include <cstdint>

class IWaveSystem {
 public:
  virtual ~IWaveSystem() = default;

  // The level has waves.
  virtual bool HasWaves() = 0;
  // The count of waves begun, plus 1 unless in the victory or report state.
  virtual int32_t GetCurrentWave() = 0;
};
