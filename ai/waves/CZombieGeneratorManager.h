#pragma once
// The generators of the current wave, built from its row and owned here;
// the wave system owns the manager. It counts the wave's spawned monsters
// alive and killed and its playing time, which the generators' start
// conditions and limits read. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "GameSystem/src/tables/levels/SLevelWaveDesc.h"

class CGameDesign;
class CZombieGenerator;
struct SDesignWaypoint;

class CZombieGeneratorManager {
 public:
  CZombieGeneratorManager();
  ~CZombieGeneratorManager();

  // 0x80070057 for a null row. Otherwise the old build cleared, one
  // generator per record of a copy of the row, counters reset, unpaused: 0.
  int32_t Build(const SLevelWaveDesc* row);
  // Unpaused, the row forgotten; the AI manager forgets each generator
  // before it goes; counters reset.
  void Clear();
  // Every generator's state and the counters back to the start.
  void ResetCounters();
  void Resume() { m_bPaused = false; }
  void Pause() { m_bPaused = true; }
  // Nothing without a row or while paused; else each generator, then the
  // playing time.
  void Update(float dt);
  // A monster of one of the generators died.
  void OnMonsterDied();

  // Active spawn waypoints (kind 2002, flag bit 0) whose first argument is
  // the group, in design order; sorted: nearest to (x, z) first, of two at
  // exactly the same distance only the later kept.
  std::vector<const SDesignWaypoint*> FindGeneratorWaypoints(int32_t group, bool sorted, float x, float z) const;
  // The design whose waypoints spawns use; null: the battle's level design.
  void SetLevelDesign(CGameDesign* design) { m_pDesign = design; }

  bool IsBuilt() const { return m_bBuilt; }
  const SLevelWaveDesc& GetRow() const { return m_Row; }
  bool IsPaused() const { return m_bPaused; }
  int32_t GetKilled() const { return m_nKilled; }
  float GetPlayingTime() const { return m_fPlayingTime; }
  int32_t GetAlive() const { return m_nAlive; }
  float GetIntervalScale() const { return m_fIntervalScale; }
  void SetIntervalScale(float scale) { m_fIntervalScale = scale; }
  int GetGeneratorCount() const { return static_cast<int>(m_Generators.size()); }
  // Null for a number out of range.
  CZombieGenerator* GetGenerator(int number) const;
  // A monster of a generator came alive.
  void CountSpawn() { ++m_nAlive; }

 private:
  void ResetOwnCounters();

  SLevelWaveDesc m_Row;
  bool m_bBuilt = false;
  std::vector<std::unique_ptr<CZombieGenerator>> m_Generators;
  bool m_bPaused = false;
  int32_t m_nKilled = 0;
  float m_fPlayingTime = 0.0f;
  int32_t m_nAlive = 0;
  float m_fIntervalScale = 1.0f;
  CGameDesign* m_pDesign = nullptr;
};

// The running level's id for log lines; -1 outside a battle.
int32_t RunningLevelId();
