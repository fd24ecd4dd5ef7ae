#pragma once
// The slow-motion kill camera: when a mission or match ends on a
// qualifying kill the game camera leaves the local player's eye, flies
// toward the killed object (push), watches it (watch) and flies back
// (pull) while the game runs slowed and grey and the player can neither
// move, turn nor fire. The monster's death stores the target, the wave
// victory and the match end start the show, the battle steps it every
// frame just before the game camera. Its timers run in real time: each
// step's dt is divided by the game's time scale.
//
// The fighter (g_PlayerNeighbours.battle) gives the time scale and eases
// it and the grey screen; the game camera is g_PlayerNeighbours.camera.
// Level scripts switch the show per wave. Main thread only.
#include <cstdint>
#include <map>

#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

class CSlowCameraSystem : public CSingleton<CSlowCameraSystem>, public IBattleSubsystem {
 public:
  enum EState { kStateOff = 0, kStatePush = 1, kStateWatch = 2, kStatePull = 3 };

  CSlowCameraSystem();
  ~CSlowCameraSystem() override;

  // IBattleSubsystem: Reset at battle entry; the frame step; nothing to
  // draw; the battle is left (state off, nothing touched).
  int32_t Initialise() override {
    Reset();
    return 0;
  }
  void Update(float dt) override;
  void DrawOverlay(float, int) override {}
  void Release() override;

  void Reset();
  // Kept only while no target is held. The show's length, 0 without one.
  void SetTarget(int32_t runtimeId);
  int32_t GetTarget() const { return m_nTarget; }
  float GetTotalTime() const;
  // 1 when the show starts; 0 without a target or when it lies within the
  // watch distance of the eye (the show then ends at once).
  int Start();
  void SetState(int state);
  void End() { SetState(kStateOff); }
  int GetState() const { return m_nState; }
  bool IsIdle() const { return m_nState == kStateOff; }
  // A show runs in the battle's kill camera (its locks hold).
  static bool IsShowRunning();

  void SetSwitch(bool on, int32_t waveId) { m_mapSwitches[waveId] = on ? 1 : 0; }
  // The switch of the wave system's current wave exists and is on.
  bool IsEnabledForWave() const;

 private:
  bool GetEye(float* out) const;
  bool GetTargetPoint(float* out) const;
  void UpdatePush(float t);
  void UpdateWatch(float t);
  void UpdatePull(float t);
  void EndShow();

  int32_t m_nState = kStateOff;
  float m_fStateTime = 0.0f;
  int32_t m_nTarget = -1;
  std::map<int32_t, int32_t> m_mapSwitches;
  float m_fPullDistance = 0.0f;
};
