#pragma once
// What a weapon asks of the fighter or monster holding it (posture, aim,
// modifiers, identity) and what it tells it (shots, reloads, animations).
// The holder owns its weapons and outlives them. Operations with a body
// give the answer of a holder without that modifier.
#include <cstdint>

class IWeaponHolder {
 public:
  virtual ~IWeaponHolder() = default;

  // A human on this device: ammunition checks apply, sounds play in 2D.
  virtual int IsLocallyControlled() const = 0;
  // Remote players: the gun's clip capacity becomes unlimited (-1).
  virtual int HasUnlimitedClip() const = 0;
  // Bots: the reserve becomes unlimited; ammunition checks apply.
  virtual int HasUnlimitedReserve() const = 0;
  virtual int IsFireHeld() const = 0;
  virtual int32_t GetHolderId() const = 0;
  // 0 standing, 1 crouching, 2 prone.
  virtual int GetStance() const = 0;
  // 0 still, 1 moving, 2 sprinting.
  virtual int GetMoveState() const = 0;
  // 0 hip, 1 sights, 2 scope.
  virtual int GetAimState() const = 0;
  virtual int GetPreviousAimState() const = 0;
  virtual void OnWeaponIdle() = 0;
  virtual void PlayWeaponAnimation(int animation, float duration, int32_t muzzleIndex, int32_t flag) = 0;
  virtual void SetAimState(int state) = 0;
  virtual void OnWeaponEmpty() = 0;
  virtual void OnWeaponShot() = 0;
  virtual void OnWeaponReloaded() = 0;

  virtual float GetPunchPitch() const { return 0.0f; }
  virtual void AddPunchYaw(float) {}
  virtual float GetPunchYaw() const { return 0.0f; }
  virtual void AddPunchPitch(float) {}
  // A base damage that replaces the gun's when not 0.
  virtual int32_t GetDamageOverride() const { return 0; }
  virtual float GetDamageScale() const { return 1.0f; }
  virtual float GetReloadTimeFactor() const { return 1.0f; }
  virtual float GetAmmoCapacityFactor() const { return 1.0f; }
  virtual int32_t GetAttackerLevel() const { return 0; }
  virtual int32_t GetDamageSourceKind() const { return 0; }
  virtual float GetBlastFactor() const { return 1.0f; }
  virtual float GetPelletFactor() const { return 1.0f; }
};

// Animations a weapon asks its holder to play.
enum EWeaponAnimation {
  kWeaponAnimWindUp = 0,
  kWeaponAnimShot = 1,
  kWeaponAnimWindDown = 2,
  kWeaponAnimReloadRounds = 10,
  kWeaponAnimLoadRound = 11,
  kWeaponAnimReloadFinish = 12,
  kWeaponAnimReloadChambered = 13,
  kWeaponAnimReload = 14,
  kWeaponAnimRearm = 15,
  kWeaponAnimSwitchMode = 20,
  kWeaponAnimDraw = 30,
};
