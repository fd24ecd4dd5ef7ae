#pragma once
// The local player's rage meter and bullet time. The meter fills with
// time, damage taken, head-shot kills and kill combos; above the use limit
// the rage button spends it on bullet time, during which the game runs
// slowed and grey, the fog and the 3D sound change, the player's guns need
// no ammunition and hit harder and the wave generators spawn faster. The
// meter drains in real time (the drain is divided by the game's time
// scale) and bullet time ends when it is empty.
//
// Rage exists only in the offline mode and the campaign (game modes 0 and
// 101): elsewhere every operation does nothing and the state reads 0.
// States: 1 charging, 2 full, 3 bullet time. Main thread only.
#include <cstdint>

#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"
#include "GameSystem/src/system/hooks/IRageSystem.h"

class CRageSystem : public CSingleton<CRageSystem>, public IBattleSubsystem, public IRageSystem {
 public:
  CRageSystem();
  ~CRageSystem() override;

  // IBattleSubsystem: battle entry starts with a full meter; the frame's
  // gain or drain; nothing to draw; battle exit.
  int32_t Initialise() override;
  void Update(float dt) override;
  void DrawOverlay(float, int) override {}
  void Release() override { MarkUninitialised(); }

  // IRageSystem.
  int GetState() override;
  void SetState(int state) override;
  void SetRageValue(float value) override { SetRage(value); }
  void FillRage() override { FillRage(false); }
  float GetMaxRage() override;

  bool IsEnabled() const;
  bool IsBulletTimeOn() const override;
  float GetRage() const override { return m_fRage; }
  void SetRage(float value);
  void FillRage(bool activate);
  // The rage button: 0 when refused (rage off, the player dead, unable to
  // act or in the air), else 1; ends bullet time, or starts it above the
  // use limit.
  int TryActivate() override;
  void Deactivate() override;
  void OnDamaged(float amount);
  void OnHeadShotKill();
  void OnCombo();
  float GetDamageFactor() const;
  float GetSpawnRateFactor() const;
  float GetSpawnCountFactor() const { return 1.0f; }
  void Reset();
  void MarkUninitialised() { m_bInitialised = 0; }

 private:
  float StateFactor() const;
  void Gain(float gain, const char* message);
  void EnterBulletTime();
  void ExitBulletTime();
  void SwitchBulletTime(bool on);
  // Bullet time's 3D sound, or the normal one.
  static void Apply3DSound(bool bulletTime);

  int32_t m_bInitialised = 0;
  int32_t m_nState = kRageCharging;
  float m_fRage = 0.0f;
};
