#pragma once
// The state machine every firearm runs once per frame: drawing, firing,
// cooldown, empty clip, reloading (by magazine or round by round),
// re-arming after a shot, and the clip and reserve ammunition.
#include <climits>
#include <cstdint>
#include <memory>

#include "GameSystem/src/weapons/CBaseEquip.h"
#include "GameSystem/src/weapons/SBaseWeaponDesc.h"
#include "VoEngine/src/core/VoKeyData.h"

class CBaseWeapon : public CBaseEquip {
 public:
  enum EState {
    kStateIdle = 0,
    kStateFiring = 1,
    kStateSingleFire = 2,
    kStateCooldown = 3,
    kStateReloading = 4,
    kStateEmpty = 5,
    kStateDrawing = 6,
    kStateRearming = 7,
    kStateRearmWait = 8,
    kStateRepeatWait = 9,
    kStateReloadFinish = 10,
  };

  // The user's options the weapons follow (both on unless the options
  // screen turns them off): fire the next pull while the trigger stays
  // held, and reload by themselves when the clip runs dry.
  struct SOptions {
    bool m_bContinuousFire = true;
    bool m_bAutoReload = true;
  };
  static SOptions& Options();

  struct SInfo {
    uint32_t m_dwEquipID = 0xFFFFFFFFu;
    int32_t m_nValue = 0;
    int32_t m_nClip = 0;
    int32_t m_nReserve = 0;
    int32_t m_nBulletId = -1;
    int32_t m_nFireModeIndex = 0;
  };

  int32_t Build(const SEquipInit* init, IWeaponHolder* holder) override;
  int32_t Release() override;
  void Update(float dt) override;
  int IsWeapon() const override { return 1; }

  virtual int GetFireModeKind() const { return 1; }
  virtual float GetZoomScale() const { return 1.5f; }
  virtual float GetZoomValue() const { return -1.0f; }
  virtual int32_t GetClipCapacity() const;
  virtual int32_t GetReserveCapacity() const;
  virtual float GetPartsFireRateFactor() const { return 1.0f; }
  virtual float GetRateRatio() const { return 1.0f; }
  virtual float GetFireRateFactor() const { return 1.0f; }
  virtual float GetRecoilFactor() const { return 1.0f; }
  virtual float GetSpreadFactor() const { return 1.0f; }
  virtual float GetDamageFactor(int pve) const;
  virtual float GetMoveSpeedFactor() const { return 1.0f; }
  virtual int CanAimWith() const;
  virtual int32_t GetFullLoad() const { return GetClipCapacity(); }
  virtual int32_t GetLoadedRounds() const;
  virtual int HasAmmo() const { return GetTotalAmmo() > 0; }
  virtual int32_t GetFireModeIndex() const { return 0; }
  virtual int HasChamberedRound() const { return 0; }
  virtual int IsOverheated() const { return 0; }
  virtual float GetFireInterval() const { return 0.0f; }
  virtual int IsMuzzleMirrored() const { return 0; }
  virtual float GetCooldownTime() const;
  virtual float GetFirstShotDelay() const;
  virtual float GetRepeatTime() const { return -1.0f; }
  virtual int EndsPullAfterShot() const { return 1; }
  int HasFirstShotDelay() const { return GetFirstShotDelay() > 0.0f; }
  virtual void StopWeaponSounds() {}
  // The shots a pull of the current mode fires when its fire sound loops.
  virtual int CheckFireSoundLoop() { return 0; }
  virtual void FillInfo(SInfo* out) const;
  virtual int32_t AddReserveAmmo(int32_t n);
  virtual int CanTakeAmmo() const;
  virtual int32_t StartFire(int32_t arg);
  virtual int32_t StopFire(int32_t arg);
  virtual int32_t SwitchFireMode(int next) {
    (void)next;
    return 0;
  }
  virtual int32_t Reload(int useGivenTime, float time);
  virtual void Draw();
  virtual void SetPendingValue(int32_t) {}
  virtual void UpdateAccuracy(int) {}
  virtual void OnStateChanged(int oldState);
  const SBaseWeaponDesc* GetWeaponDesc() const { return static_cast<const SBaseWeaponDesc*>(m_pDesc.get()); }
  // Fires one shot from the world point; negative ends the round.
  virtual int32_t Shoot(const float* point) = 0;
  virtual void PlayLoadRoundAnimation();
  virtual void AfterShot(int playAnimation);
  virtual int NeedsRearmAfterShot() const { return 0; }
  virtual int HasExtraRound() const { return 0; }
  virtual float GetAimScale() const { return 1.5f; }

  void SetState(int state);
  void FireRound();
  void SetTransform(const float* position, const float* direction);
  // The muzzle point in use, in the world.
  void GetMuzzleWorldPosition(float* out) const;
  float GetRemainingReloadTime() const { return m_nState == kStateReloading ? m_fReloadFinishTime : -1.0f; }
  // INT_MAX while the reserve is unlimited.
  int32_t GetTotalAmmo() const;
  bool IsHolderAimingWithSights() const;
  bool IsHolderScoped() const;

  int GetState() const { return m_nState; }
  float GetStateTimer() const { return m_fStateTimer; }
  int32_t GetClip() const { return m_Clip.Get(); }
  int32_t GetReserve() const { return m_Reserve.Get(); }
  void SetClip(int32_t n) { m_Clip.Set(n); }
  void SetReserve(int32_t n) { m_Reserve.Set(n); }
  int32_t GetMuzzleIndex() const { return m_nMuzzleIndex; }
  int32_t GetShots() const { return m_nShots; }
  bool IsTriggerHeld() const { return m_bTriggerHeld != 0; }
  void SetNoConsume(bool on) { m_bNoConsume = on ? 1 : 0; }
  void SetTimeScale(float scale) { m_fTimeScale = scale; }
  float GetTimeScale() const { return m_fTimeScale; }
  const float* GetWorldMatrix() const { return m_afWorld; }

 protected:
  // Stores the state and runs its entry, without SetState's two rules.
  void EnterState(int state);
  bool IsLocalOrBot() const;
  // A magazine reload, or the last step of a round-by-round one.
  void FinishReload();
  void EndReload();

  int32_t m_nShots = 0;
  int32_t m_nFireArg = 0;
  int m_nState = kStateIdle;
  float m_fStateTimer = -1.0f;
  float m_fLastShotTime = 0.0f;
  int32_t m_nMuzzleIndex = 0;
  float m_afPosition[3] = {};
  float m_afDirection[3] = {0.0f, 0.0f, 1.0f};
  float m_afWorld[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Engine::CKeyData<int32_t> m_Reserve;
  Engine::CKeyData<int32_t> m_Clip;
  int32_t m_bRestoreAim = 0;
  int32_t m_bRemoteReload = 0;
  int32_t m_bTriggerHeld = 0;
  int32_t m_bNoConsume = 0;
  std::unique_ptr<CBaseWeapon> m_pChained;
  int32_t m_nAnimFlag = 0;
  int32_t m_bActionReady = 1;
  float m_fTimeScale = 1.0f;
  int32_t m_bStopRequested = 0;
  float m_fReloadFinishTime = -1.0f;
};
