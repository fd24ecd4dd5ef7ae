#pragma once
// The monster waves of a level: it reads the level's wave table, loads one
// wave at a time, counts down before it, lets the wave's generators spawn
// while it is played, decides when its goal is reached, celebrates and
// leads to the report before the next wave. Level scripts drive it through
// IWaveSystem; the match rules step it while playing. The endless mode (7)
// has the full presentation, the pass-wave mode (9) the wave number; other
// modes start each wave at once.
//
// States: Invalid → CountDown (LoadWave) → Gaming → Victory (goal reached)
// → Report → CountDown of the next wave. One instance lives from battle
// entry to battle exit (GetSingleton is null outside). Main thread only.
#include <cstdint>
#include <map>
#include <memory>

#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"
#include "GameSystem/src/system/hooks/IWaveSystem.h"
#include "GameSystem/src/tables/levels/SLevelWaveDesc.h"

class CZombieGeneratorManager;
class IWaveHost;

class CWaveSystem : public CSingleton<CWaveSystem>, public IWaveSystem, public IBattleSubsystem {
 public:
  enum EWaveState { kInvalid = 0, kCountDown = 1, kGaming = 2, kVictory = 3, kReport = 4 };
  enum EMission { kKillCount = 0, kPlayingTime = 1, kNoGoal = 2 };
  static constexpr int kEndlessMode = 7;
  static constexpr int kPassWaveMode = 9;
  static constexpr size_t kMaxWaveFileName = 260;

  explicit CWaveSystem(IWaveHost* host);
  ~CWaveSystem() override;

  // Stores a plain file name (no folders, no "..", shorter than 260);
  // anything else is logged and refused.
  void SetWaveFile(const char* name) override;
  const char* GetWaveFile() const { return m_szWaveFile; }
  // The generator manager, once a table name was given.
  void Build() override;
  bool IsBuilt() const { return m_pGenerators != nullptr; }
  // Waves completed 0, loop scale 1, then wave id (1 for 0 or less).
  void StartFirstWave(int32_t id);
  // Reads the wave's row, resets the wave, multiplies the loop scale,
  // builds the generators and counts down. A wave the table lacks is logged
  // and leaves no wave running.
  void LoadWave(int32_t id, float scale) override;
  void LoadWaveKeepScale(int32_t id) { LoadWave(id, m_Wave.m_fScaleFactor); }
  void LoadNextWave();
  // Endless mode only: n waves skipped, their monsters killed.
  void SkipWaves(int n);
  void SetWaveScript(int32_t wave, int32_t script, bool onStart);
  void Update(float dt) override;
  // Waves completed, + 1 unless in Victory or Report.
  int32_t GetWaveNumber() const;
  int32_t GetTotalKills() const;
  void CountKill(int32_t compoundId);
  // A kill-count wave in Gaming whose goal the kills reached, when a kill
  // camera may show it.
  bool IsFinalKill() const;
  void DestroyGenerators();

  // (goal amount × loop scale) truncated; the kills that count for it.
  int32_t GetGoalTarget() const;
  int32_t GetCountedKills() const;
  bool IsGoalReached() const;
  int GetState() const { return m_eState; }
  const SLevelWaveDesc& GetWave() const { return m_Wave; }
  float GetLoopScale() const { return m_fLoopScale; }
  float GetStateTimer() const { return m_fStateTimer; }
  int GetCountDownSeconds() const { return m_nCountDownSeconds; }
  int32_t GetWavesCompleted() const { return m_nWavesCompleted; }
  float GetPlayingTime() const { return m_fPlayingTime; }
  CZombieGeneratorManager* GetGenerators() const { return m_pGenerators.get(); }
  void ResumeGenerators() override;

  // IWaveSystem for the level scripts.
  bool HasWaves() override { return IsBuilt(); }
  int32_t GetCurrentWave() override { return GetWaveNumber(); }
  bool GetCurrentWaveRecord(int32_t* wave, int* state) override;
  float GetCurrentWaveSetting() override { return m_Wave.m_fScaleFactor; }
  void StartAt(int32_t wave) override { StartFirstWave(wave); }
  void ReleaseGenerators() override { DestroyGenerators(); }
  void SetWaveValue(int32_t key, int32_t value, bool first) override { SetWaveScript(key, value, first); }
  float GetTime() override { return m_fPlayingTime; }
  int32_t GetWaveTotal() override { return GetTotalKills(); }

  // IBattleSubsystem: the rules step it, the battle state only makes and
  // releases it.
  int32_t Initialise() override { return 0; }
  void DrawOverlay(float, int) override {}
  void Release() override { DestroyGenerators(); }

 private:
  void SetState(int state);
  bool IsMode(int mode) const;
  void UpdateCountDown(float dt);
  void UpdateVictory(float dt);
  void UpdateGoalDisplay(float dt);
  void RunStartScripts();
  void OnEnterVictory();
  void OnEnterReport();

  IWaveHost* m_pHost;
  char m_szWaveFile[kMaxWaveFileName] = {};
  bool m_bWaveFileSet = false;
  SLevelWaveDesc m_Wave;
  float m_fLoopScale = 1.0f;
  std::unique_ptr<CZombieGeneratorManager> m_pGenerators;
  int m_eState = kInvalid;
  std::map<int32_t, int32_t> m_StartScripts;
  std::map<int32_t, int32_t> m_VictoryScripts;
  float m_fStateTimer = -1.0f;
  float m_fSecondAccumulator = 0.0f;
  int m_nCountDownSeconds = 0;
  int32_t m_nFirstWaveId = 1;
  bool m_bBlink = false;
  float m_fBlinkAccumulator = 0.0f;
  int32_t m_nWavesCompleted = 0;
  std::map<int32_t, int32_t> m_Kills;
  float m_fPlayingTime = 0.0f;
};
