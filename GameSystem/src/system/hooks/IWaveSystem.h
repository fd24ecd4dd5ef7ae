#pragma once
// The battle's monster waves as dropped items and level scripts reach them. Built elsewhere:
// IBattleNeighbours::GetWaveSystem gives it, null outside a battle or before
// the waves exist. Main thread only.
#include <cstdint>

class IWaveSystem {
 public:
  // States of the current wave.
  enum EWaveState { kWaveCountDown = 1, kWaveGaming = 2, kWaveVictory = 3, kWaveReport = 4 };

  virtual ~IWaveSystem() = default;

  // The level has waves.
  virtual bool HasWaves() = 0;
  // The count of waves begun, plus 1 unless in the victory or report state.
  virtual int32_t GetCurrentWave() = 0;
  // The current wave record's number and state (EWaveState); false without.
  virtual bool GetCurrentWaveRecord(int32_t* wave, int* state) = 0;
  // The current wave's own setting, which LoadWave takes.
  virtual float GetCurrentWaveSetting() = 0;
  // The level's waves from its wave table.
  virtual void Build() = 0;
  // The wave counter reset, then the wave loaded with the setting 1.0.
  virtual void StartAt(int32_t wave) = 0;
  virtual void LoadWave(int32_t wave, float setting) = 0;
  virtual void ReleaseGenerators() = 0;
  // The zombie generators, if any, run again (a fighter's frame asks it).
  virtual void ResumeGenerators() {}
  // The wave table's name.
  virtual void SetWaveFile(const char* name) = 0;
  // A value under the key in the first or the second value table.
  virtual void SetWaveValue(int32_t key, int32_t value, bool first) = 0;
  // The time value and the sum of the per-wave counts.
  virtual float GetTime() = 0;
  virtual int32_t GetWaveTotal() = 0;
};
