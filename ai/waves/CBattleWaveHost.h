#pragma once
// The wave system's battle: the level design's mode and scripts, the local
// fighter (his view, statistics, locks and movement), the rules, interface
// sounds, the game's time scale, grey screen and pause, the task objects,
// the slow-motion kill camera, the rage meter's bullet time, the HUD's
// count-down, wave and objective hints, the level's end-of-wave step. The
// finish picture and the task objects' tasks have nothing to act on: their
// entries do nothing, each marked. Main thread only.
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

  // The HUD's count-down, wave and objective hints.
  void ShowCountDown(bool visible, int seconds) override;
  void ShowWaveNumber(bool visible, int number) override;
  void ShowGoal(bool visible, bool blink, int kind, int current, int target) override;
  // The finish picture stays hidden when shown (the element keeps it so):
  // nothing to show.
  void ShowFinish(bool, int) override {}
  // The HUD's combo bar empties.
  void ClearComboTimer() override;
  void PlayInterfaceSound(const char* name) override;

  void ResetLocalPlayerView() override;
  // The fighter's battle statistics start again (his ids kept).
  void ResetLocalPlayerStatistics() override;
  // The fighter's control and look locks with firing disabled, or all
  // three released.
  void LockLocalPlayer(bool locked) override;
  void StopLocalPlayer() override;

  // The task objects keep no tasks to forget: nothing to do.
  void ForgetTaskObjectTasks() override {}
  // Every living task object dies.
  void ClearTaskObjects() override;
  void StoreRulesWave(int32_t waveId) override;
  void EndBulletTime() override;
  // The level design sends every living monster and bot to an exit.
  void RunEndOfWaveStep() override;

  // The slow-motion kill camera: a wave's reset ends a show and forgets
  // its target but keeps the level script's wave switches (they are
  // emptied at battle entry); started, it gives the show's length.
  void ResetSlowCamera() override;
  bool SlowCameraHasTarget() override;
  float StartSlowCamera() override;
  bool IsSlowCameraRunning() override;
  bool AllowsKillCamera() override;

  float GetGameSpeed() override;
  void EaseTimeScale(float ratio, float seconds) override;
  void EaseGreyScreen(float level, float seconds) override;
  void PauseGameAfter(float seconds) override;

 private:
  static CActorPlayer* Local();

  CNetRoomManager* m_pRoom;
};
