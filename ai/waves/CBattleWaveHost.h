#pragma once
// The wave system's battle as far as it is built: the level design's mode
// and scripts, the local fighter, the rules, interface sounds, the game's
// time scale and pause, the task objects. The HUD's wave elements, the
// slow-motion kill camera, the rage meter's bullet time, the grey screen,
// the fighter's control and look locks and statistics reset, the brains' task-object tasks and
// the level's end-of-wave step are not built yet: their entries do
// nothing (or answer "none"), each marked. Main thread only.
#include "ai/waves/IWaveHost.h"

class CActorPlayer;
class CNetRoomManager;

class CBattleWaveHost : public IWaveHost {
 public:
  // The room logic holding the rules; may be null (no rules).
  explicit CBattleWaveHost(CNetRoomManager* room) : m_pRoom(room) {}

  // The level design's mode; -1 without a level.
  int32_t GetCompetitionMode() override;
  int32_t GetLocalPlayerLifeState() override;
  void RunLevelScript(int32_t id) override;

  // The HUD's wave elements will show these.
  void ShowCountDown(bool, int) override {}
  void ShowWaveNumber(bool, int) override {}
  void ShowGoal(bool, bool, int, int, int) override {}
  void ShowFinish(bool, int) override {}
  void ClearComboTimer() override {}
  void PlayInterfaceSound(const char* name) override;

  void ResetLocalPlayerView() override;
  // The fighter's battle statistics will be reset here.
  void ResetLocalPlayerStatistics() override {}
  // Firing only: the control and look locks will come with the HUD input.
  void LockLocalPlayer(bool locked) override;
  void StopLocalPlayer() override;

  // The brains' task-object tasks will be forgotten here.
  void ForgetTaskObjectTasks() override {}
  // Every living task object dies.
  void ClearTaskObjects() override;
  void StoreRulesWave(int32_t waveId) override;
  // The rage meter's bullet time will end here.
  void EndBulletTime() override {}
  // The level design's end-of-wave step will run here.
  void RunEndOfWaveStep() override {}

  // The slow-motion kill camera will answer these; running while the
  // battle says it is not idle.
  void ResetSlowCamera() override {}
  bool SlowCameraHasTarget() override { return false; }
  float StartSlowCamera() override { return 0.0f; }
  bool IsSlowCameraRunning() override;
  bool AllowsKillCamera() override { return false; }

  float GetGameSpeed() override;
  void EaseTimeScale(float ratio, float seconds) override;
  // The grey screen will ease here.
  void EaseGreyScreen(float, float) override {}
  void PauseGameAfter(float seconds) override;

 private:
  static CActorPlayer* Local();

  CNetRoomManager* m_pRoom;
};
