/*
 * Declares a weapon that combines table data, fitted parts and a level into the figures the firing
 * code asks for, and keeps the state that changes from shot to shot. The overrides plug into the
 * base class's build, fire, reload and update steps. Build must succeed before the gun can fire,
 * and a launcher must be set for Shoot to send anything. Shot count, heat, accuracy and recoil
 * totals are shared by the firing and update methods, so a change to one of them shows up in
 * spread, crosshair and kick.
 */
#pragma once
// The concrete weapon: a gun built from its init record and the gun
// tables, with its fire modes, its parts and upgrade level, and its clip
// and reserve capacities.
#include <cstdint>
#include <vector>

#include "GameSystem/src/tables/weapons/SBulletDesc.h"
#include "GameSystem/src/tables/weapons/SGunModifyDesc.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/weapons/SGunPartsInfo.h"
#include "GameSystem/src/weapons/SGunWeaponDesc.h"
#include "GameSystem/src/weapons/SShotPellet.h"
#include "platform/sound/SAudioChannel.h"

namespace Engine {
class IRandomSource;
}

class IGunShotLauncher;

class CGun : public CBaseWeapon {
 public:
  int32_t Build(const SEquipInit* init, IWeaponHolder* holder) override;
  int32_t CreateDesc(uint32_t equipId, IWeaponHolder* holder) override;
  int32_t Release() override;
  int GetKind() const override { return 1; }
  int UsesAutoReloadOption() const override { return 1; }

  int GetFireModeKind() const override;
  float GetZoomScale() const override;
  float GetZoomValue() const override;
  int32_t GetClipCapacity() const override;
  int32_t GetReserveCapacity() const override;
  float GetPartsFireRateFactor() const override { return m_Parts.Multiplier(0); }
  float GetRateRatio() const override;
  float GetFireRateFactor() const override;
  float GetRecoilFactor() const override;
  float GetSpreadFactor() const override;
  float GetDamageFactor(int pve) const override;
  float GetMoveSpeedFactor() const override;
  int CanAimWith() const override;
  int32_t GetFullLoad() const override;
  int32_t GetFireModeIndex() const override { return m_nFireModeIndex; }
  int HasChamberedRound() const override { return m_bChambered; }
  int IsOverheated() const override { return m_bOverheated; }
  float GetFireInterval() const override;
  float GetCooldownTime() const override;
  int EndsPullAfterShot() const override;
  void StopWeaponSounds() override;
  int CheckFireSoundLoop() override;
  void FillInfo(SInfo* out) const override;
  int32_t StartFire(int32_t arg) override;
  int32_t StopFire(int32_t arg) override;
  int32_t Reload(int useGivenTime, float time) override;
  int32_t SwitchFireMode(int next) override;
  void OnStateChanged(int oldState) override;
  int32_t Shoot(const float* point) override;
  void AfterShot(int playAnimation) override;
  void UpdateAccuracy(int kind) override;
  void Update(float dt) override;
  int NeedsRearmAfterShot() const override;
  int HasExtraRound() const override;
  float GetAimScale() const override;

  // The damage of one shot before modifiers, by the battle's mode.
  int32_t GetBaseDamage() const;
  // The cast is unchecked and relies on CreateDesc storing an SGunWeaponDesc. Null until a
  // description exists, which callers have to test.
  const SGunWeaponDesc* GetGunDesc() const { return static_cast<const SGunWeaponDesc*>(m_pDesc.get()); }
  // Points into the description, so it must not be kept beyond a rebuild; null when the gun has no
  // modes.
  const SGunFireMode* GetFireMode() const { return m_pFireMode; }
  const SGunPartsInfo& GetParts() const { return m_Parts; }
  const SBulletDesc& GetBulletDesc() const { return m_Bullet; }
  // The launcher is not owned and has to outlive its use here. Without one Shoot returns a
  // failure.
  void SetShotLauncher(IGunShotLauncher* launcher) { m_pLauncher = launcher; }
  // The firing code keeps the channel of the fire sound it started here.
  void SetFireSoundChannel(platform::SAudioChannel channel) { m_FireChannel = channel; }
  platform::SAudioChannel GetFireSoundChannel() const { return m_FireChannel; }
  // 2D for the local player, else at the weapon.
  platform::SAudioChannel PlayWeaponSound(uint32_t soundHash, int loop = 0) const;
  // Spread and recoil draw from it (the engine-wide source when null).
  void SetRandomSource(Engine::IRandomSource* random) { m_pRandom = random; }
  // Copied into each shot as it is fired, so a change does not affect shots already launched.
  void SetTargetId(int32_t id) { m_nTargetId = id; }
  float GetHeat() const { return m_fHeat; }
  float GetAccuracy() const { return m_fAccuracy; }
  float GetSpread() const { return m_fSpread; }
  float GetShotSpread() const { return m_fShotSpread; }
  float GetCrosshairSize() const { return m_fCrosshair; }
  int32_t GetShotsInSequence() const { return m_nShotsInSequence; }
  float GetTotalPitchRecoil() const { return m_fTotalPitchRecoil; }
  float GetTotalYawRecoil() const { return m_fTotalYawRecoil; }

 private:
  void SelectFireMode();
  void UpdateChambered();

  SBulletDesc m_Bullet;
  int32_t m_bChambered = 0;
  int32_t m_nFireModeIndex = 0;
  const SGunFireMode* m_pFireMode = nullptr;
  // Seconds between shots from the mode's rate alone; GetFireInterval divides it by the factors of
  // parts and level.
  float m_fFireInterval = 0.1f;
  SGunModifyDesc m_Modify;
  SGunPartsInfo m_Parts;
  int32_t m_bOverheated = 0;
  IGunShotLauncher* m_pLauncher = nullptr;
  platform::SAudioChannel m_FireChannel;
  platform::SAudioChannel m_WindChannel;
  Engine::IRandomSource* m_pRandom = nullptr;
  int32_t m_nTargetId = -1;
  // Firing state.
  float m_fHeat = 0.0f;
  // The spread scaled for display, with the posture's share set by the dynamic grade.
  float m_fCrosshair = 0.0f;
  // The spread the pellets are scattered with; Shoot takes it from m_fSpread.
  float m_fShotSpread = 0.0f;
  // A shot's pellets are made here and lent to the shot.
  std::vector<SShotPellet> m_ShotPellets;
  // The curve's value before posture, fed back into the next evaluation; m_fSpread is the same
  // with the posture applied.
  float m_fAccuracy = 0.0f;
  float m_fSpread = 0.0f;
  // The value while accuracy recovers between shots, worked out from m_fAccuracy without changing
  // it.
  float m_fSecondaryAccuracy = 0.0f;
  // Set by each shot and cleared by the first update out of firing, which then starts the delay
  // before the decay.
  int32_t m_bShotDecay = 0;
  int32_t m_nShotsInSequence = 0;
  // Shots that were never fired but count towards accuracy after a reload; a float because it
  // shrinks by a fraction every update.
  float m_fExtraShots = 0.0f;
  // Battle time before which no shot is taken off the sequence.
  float m_fNextDecayTime = 0.0f;
  float m_fWobble = 0.0f;
  float m_fYawDirection = 1.0f;
  // Both totals are in degrees and start again from zero on entering a firing state.
  float m_fTotalYawRecoil = 0.0f;
  float m_fTotalPitchRecoil = 0.0f;
};
