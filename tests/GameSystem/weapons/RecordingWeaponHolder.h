/*
 * Stands in for both sides of a gun under test: public fields answer what the gun asks, and what
 * the gun reports is counted or logged for later assertions. BuildGun ties a gun to a holder and a
 * launcher, and RunUntilIdle then drives it through Update. Aim state and punch angles written
 * through the holder are read back by its getters, so they carry over from one shot to the next
 * unless the test resets them.
 */
#pragma once
// A weapon holder that answers as configured and keeps what the weapon
// tells it, a launcher that keeps the muzzle points of the shots, and the
// guns built for them.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/weapons/BaseEquip.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/src/weapons/IGunShotLauncher.h"
#include "GameSystem/src/weapons/IWeaponHolder.h"
#include "GameSystem/src/weapons/SGunShot.h"

class CRecordingWeaponHolder : public IWeaponHolder {
 public:
  struct SAnimation {
    int m_nId;
    float m_fDuration;
  };

  int IsLocallyControlled() const override { return m_bLocal; }
  int HasUnlimitedClip() const override { return m_bUnlimitedClip; }
  int HasUnlimitedReserve() const override { return m_bUnlimitedReserve; }
  int IsFireHeld() const override { return m_bFireHeld; }
  int32_t GetHolderId() const override { return 7; }
  int GetStance() const override { return m_nStance; }
  int GetMoveState() const override { return m_nMoveState; }
  int GetAimState() const override { return m_nAimState; }
  int GetPreviousAimState() const override { return m_nPreviousAimState; }
  void OnWeaponIdle() override { ++m_nIdle; }
  // The last two arguments are dropped; the log keeps id and duration in call order.
  void PlayWeaponAnimation(int animation, float duration, int32_t, int32_t) override {
    m_Animations.push_back({animation, duration});
  }
  // The previous aim state stays as it was, so a test that needs a transition sets
  // m_nPreviousAimState itself.
  void SetAimState(int state) override { m_nAimState = state; }
  void OnWeaponEmpty() override { ++m_nEmpty; }
  void OnWeaponShot() override { ++m_nShots; }
  void OnWeaponReloaded() override { ++m_nReloaded; }
  float GetReloadTimeFactor() const override { return m_fReloadFactor; }
  float GetAmmoCapacityFactor() const override { return m_fAmmoFactor; }
  float GetPunchPitch() const override { return m_fPunchPitch; }
  float GetPunchYaw() const override { return m_fPunchYaw; }
  // Deltas add up without decay or limit: 0.5 and then -0.2 read back as 0.3.
  void AddPunchPitch(float delta) override { m_fPunchPitch += delta; }
  void AddPunchYaw(float delta) override { m_fPunchYaw += delta; }
  int32_t GetDamageOverride() const override { return m_nDamageOverride; }

  int m_bLocal = 1;
  int m_bUnlimitedClip = 0;
  int m_bUnlimitedReserve = 0;
  int m_bFireHeld = 0;
  int m_nMoveState = 0;
  int m_nStance = 0;
  float m_fPunchPitch = 0.0f;
  float m_fPunchYaw = 0.0f;
  int32_t m_nDamageOverride = 0;
  int m_nAimState = 0;
  int m_nPreviousAimState = 0;
  float m_fReloadFactor = 1.0f;
  float m_fAmmoFactor = 1.0f;
  int m_nIdle = 0;
  int m_nEmpty = 0;
  int m_nShots = 0;
  int m_nReloaded = 0;
  std::vector<SAnimation> m_Animations;
};

class CRecordingLauncher : public IGunShotLauncher {
 public:
  // Both vectors grow together, so index i is the same shot in each.
  int32_t LaunchShot(CGun*, const SGunShot& shot) override {
    const float* point = shot.m_vMuzzleWorld;
    m_Points.push_back({point[0], point[1], point[2]});
    m_Shots.push_back(shot);
    return 0;
  }
  std::vector<std::vector<float>> m_Points;
  std::vector<SGunShot> m_Shots;
};

// The gun of the record, held by the holder and firing into the launcher.
inline CGun* BuildGun(CBaseEquip** equip, const SGunInit& init, IWeaponHolder* holder, IGunShotLauncher* launcher) {
  // EXPECT rather than ASSERT, which cannot be used in a function that returns a value; a failure
  // therefore runs on to the null check below. The cast is unchecked, so init must describe a gun.
  EXPECT_EQ(CreateEquip(equip, &init, holder), 0);
  CGun* gun = static_cast<CGun*>(*equip);
  if (gun != nullptr) gun->SetShotLauncher(launcher);
  return gun;
}

// Runs frames of dt until the gun is idle (at most n).
inline void RunUntilIdle(CGun* gun, float dt = 0.05f, int n = 100) {
  // The defaults cover at most 100 * 0.05 = 5 seconds. Reaching the limit is not reported, so
  // callers check the state themselves; a gun already idle gets no update.
  for (int i = 0; i < n && gun->GetState() != CBaseWeapon::kStateIdle; ++i) gun->Update(dt);
}
