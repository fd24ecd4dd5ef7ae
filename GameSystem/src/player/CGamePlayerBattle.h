#pragma once
// The fighter's view of the battle as the game system gives it today: actor
// files and tables of the game system, its mode and time scale, the
// device's touch scale and the "UIOperation" move limits, the option
// record's input mode and look inversion, sounds by file name and the debug
// console. The local person's room record comes from the room (its seat and
// team; outside a room the first seat). The kill camera's show locks
// movement, look and fire; a level script locks movement; the wave
// system's locks are the fighter's own. Main thread only.
#include "GameSystem/src/player/IPlayerBattle.h"

class CGameSystem;

class CGamePlayerBattle : public IPlayerBattle {
 public:
  // The system may be null (everything then answers "none").
  explicit CGamePlayerBattle(CGameSystem* system) : m_pSystem(system) {}

  int LoadActorFile(CActor* actor, const char* file) override;
  const CTableMng* GetTables() override;
  bool FindRoomPlayer(int64_t uid, SPlayerRoomRecord* out) override;
  bool IsRealTimeOnlineMode() override;
  float GetTimeScale() override;
  void EaseTimeScale(float target, float seconds) override;
  void EaseGreyScreen(float target, float seconds) override;
  // The level design's movement lock (a level script's).
  bool IsMovementLocked() override;
  bool IsLookLocked() override { return false; }
  bool IsKillCameraRunning() override;
  float GetDipScale() override;
  void GetMoveLimits(int32_t* walk, int32_t* run) override;
  void DrawEnemyMarker(float x, float y) override;
  int GetInputMode() override;
  void TouchDeltaToAngles(float dx, float dy, float* dPitch, float* dYaw) override;
  void PlaySound2D(const char* name) override;
  uint64_t StartLoopSound(const char* name, const float* position) override;
  void MoveLoopSound(uint64_t handle, const float* position) override;
  void StopLoopSound(uint64_t handle) override;
  void Print(const char* text) override;

 private:
  CGameSystem* m_pSystem;
};
