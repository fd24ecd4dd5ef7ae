#pragma once
// One generator of a wave: it starts under its start condition, then
// spawns one monster at a time at the level's spawn waypoints of its group,
// keeps at most its most-alive count of them alive, stops after its total
// and waits its interval between spawns. Monsters are made through the AI
// manager, on the host only. Main thread only.
#include <cstdint>
#include <vector>

struct SDesignWaypoint;
struct SZombieGeneratorDesc;
class CZombieGeneratorManager;

class CZombieGenerator {
 public:
  // Start conditions.
  enum { kStartByTime = 0, kStartByKills = 1, kStartAfterGenerator = 2, kStartNever = 3 };
  // Waypoint strategies.
  enum { kAnyWaypoint = 0, kNearest = 1, kFarthest = 2, kBehind = 3, kNearestToo = 4 };

  // 0x80070057 when either is null; else the state reset and both kept.
  int32_t Init(const SZombieGeneratorDesc* record, CZombieGeneratorManager* manager);
  // Everything but the record and the manager back to the start.
  void Reset();
  void Update(float dt);
  // One monster at a chosen waypoint: 0, or 0x80004005 (logged) when none
  // was made.
  int32_t BirthZombie();
  // One of its monsters died.
  void OnMonsterDied();
  // Marks it started, as its condition would (the level scripts' start).
  void Start() { m_bStarted = true; }

  const SZombieGeneratorDesc* GetRecord() const { return m_pRecord; }
  bool IsExhausted() const { return m_bExhausted; }
  bool IsActive() const { return m_bActive; }
  bool IsStarted() const { return m_bStarted; }
  float GetSpawnTimer() const { return m_fSpawnTimer; }
  int GetAlive() const { return m_nAlive; }
  int GetSpawned() const { return m_nSpawned; }

 private:
  bool TestStartCondition() const;
  // The waypoint a spawn uses among the candidates, by the strategy.
  const SDesignWaypoint* ChooseWaypoint(const std::vector<const SDesignWaypoint*>& candidates, const float* player,
                                        const float* facing) const;

  const SZombieGeneratorDesc* m_pRecord = nullptr;
  bool m_bExhausted = false;
  bool m_bActive = false;
  bool m_bStarted = false;
  float m_fSpawnTimer = -1.0f;
  int m_nAlive = 0;
  int m_nSpawned = 0;
  CZombieGeneratorManager* m_pManager = nullptr;
};
