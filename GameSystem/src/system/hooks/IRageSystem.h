#pragma once
// The battle's rage meter as level scripts and the local player's death
// reach it. Built elsewhere:
// IBattleNeighbours::GetRageSystem gives it, null outside a battle. Main
// thread only.
#include <cstdint>

class IRageSystem {
 public:
  // States.
  enum ERageState { kRageOff = 0, kRageCharging = 1, kRageFull = 2, kRageBulletTime = 3 };

  virtual ~IRageSystem() = default;

  virtual int GetState() = 0;
  virtual void SetState(int state) = 0;
  // Clamped to the maximum; the maximum turns the meter full.
  virtual void SetRageValue(float value) = 0;
  virtual void FillRage() = 0;
  // The configured maximum.
  virtual float GetMaxRage() = 0;
  // Bullet time, when it runs, ends (the meter keeps what is left).
  virtual void Deactivate() {}
  // The meter's value, for the HUD's gauge.
  virtual float GetRage() const { return 0.0f; }
  // The rage button: 1 when it started or ended bullet time, 0 when refused.
  virtual int TryActivate() { return 0; }
  virtual bool IsBulletTimeOn() const { return false; }
};
