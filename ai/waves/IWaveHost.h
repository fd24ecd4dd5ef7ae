#pragma once
// What the monster waves need of the battle around them: the level's mode,
// the local player, the level scripts, the HUD's wave elements and sounds,
// the slow-motion kill camera, the game's time scale and the rage and task
// objects. The battle state that holds the wave system implements it; not
// owned by the wave system. Main thread only.
#include <cstdint>

class IWaveHost {
 public:
  virtual ~IWaveHost() = default;

  // The level's competition mode (7 endless, 9 pass wave).
  virtual int32_t GetCompetitionMode() = 0;
  // The local player's life state (2 dead); -1 without a local player.
  virtual int32_t GetLocalPlayerLifeState() = 0;
  // Level script of the id (-1 and other unknown ids do nothing).
  virtual void RunLevelScript(int32_t id) = 0;

  // The HUD: count-down, wave number, goal (kind 0 kills, 1 seconds) and
  // the finish display at a step.
  virtual void ShowCountDown(bool visible, int seconds) = 0;
  virtual void ShowWaveNumber(bool visible, int number) = 0;
  virtual void ShowGoal(bool visible, bool blink, int kind, int current, int target) = 0;
  virtual void ShowFinish(bool visible, int step) = 0;
  virtual void ClearComboTimer() = 0;
  virtual void PlayInterfaceSound(const char* name) = 0;

  // The local player: view levelling and battle statistics reset; control
  // and look locks set with firing disabled (locked) or the reverse; moving
  // and sprinting stopped.
  virtual void ResetLocalPlayerView() = 0;
  virtual void ResetLocalPlayerStatistics() = 0;
  virtual void LockLocalPlayer(bool locked) = 0;
  virtual void StopLocalPlayer() = 0;

  // The task objects forget their tasks; are cleared.
  virtual void ForgetTaskObjectTasks() = 0;
  virtual void ClearTaskObjects() = 0;
  // The match rules keep the id of the wave won.
  virtual void StoreRulesWave(int32_t waveId) = 0;
  virtual void EndBulletTime() = 0;
  // The level design's end-of-wave step over the monsters and players left.
  virtual void RunEndOfWaveStep() = 0;

  // The slow-motion kill camera: reset; whether it holds a target; started
  // on it (the show's length in seconds, 0 when no show started); running;
  // whether it allows a kill camera now.
  virtual void ResetSlowCamera() = 0;
  virtual bool SlowCameraHasTarget() = 0;
  virtual float StartSlowCamera() = 0;
  virtual bool IsSlowCameraRunning() = 0;
  virtual bool AllowsKillCamera() = 0;

  // The game's time scale (1 normal) and its easing, the grey screen, and a
  // pause of the game after the seconds.
  virtual float GetGameSpeed() = 0;
  virtual void EaseTimeScale(float ratio, float seconds) = 0;
  virtual void EaseGreyScreen(float level, float seconds) = 0;
  virtual void PauseGameAfter(float seconds) = 0;
};
