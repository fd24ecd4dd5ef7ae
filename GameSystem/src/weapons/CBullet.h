#pragma once
// One shot in flight: a flight per pellet moved each frame at its speed,
// plain bullets straight over the gun's range, projectiles with homing,
// gravity and a corkscrew path. Flights cast rays against the level and the
// fighters' hit boxes, damage the living objects they hit, go through
// material or ricochet, and an exploding bullet sets off its blast where it
// stops (and leaves its trap). Positions are physics units (metres); the
// blast and trap get world units.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GameSystem/src/tables/weapons/SBulletDesc.h"
#include "GameSystem/src/weapons/SBulletFlight.h"

class CGameObj;
struct SGunShot;
struct SLivingTargetHit;
struct SBlastPara;

class CBullet {
 public:
  // Passes of one flight's step through surfaces and ricochets.
  static constexpr int kMaxPassesPerStep = 16;

  CBullet();
  CBullet(const CBullet&) = delete;
  CBullet& operator=(const CBullet&) = delete;
  ~CBullet();

  // 0; 1 when the owner is not a living object; 0x80070057 without owner,
  // weapon, description or pellets, or with a muzzle speed below -0.01.
  int32_t Launch(const SGunShot& shot);
  void Reset();
  // finishMode 0: a finished bullet is reset one frame later; 1 at once.
  void Update(float dt, int finishMode);
  void Finish(int resetNow);

  int32_t GetOwnerId() const { return m_nOwnerId; }
  const SBulletDesc& GetDesc() const { return m_Desc; }
  const std::vector<SBulletFlight>& GetFlights() const { return m_Flights; }
  size_t GetPendingBlastCount() const;
  bool IsPlain() const { return m_Desc.m_fProjectileRange <= -0.001f; }
  bool Explodes() const { return m_Desc.m_fBlastRadius > 0.0001f; }
  void SetTargetPoint(const float* point);

 private:
  // Each flight's tracer from the muzzle (the local fighter's from his
  // weapon model's "fire" dummy), for the bullet kinds that draw them.
  void SpawnTracers(CGameObj& owner, const SGunShot& shot) const;
  struct SPendingBlast;

  // One step of s along the flight; true when it ricocheted.
  bool StepFlight(SBulletFlight* flight, float s);
  // True when the flight goes on after hurting the target.
  bool HitLiving(SBulletFlight* flight, const SLivingTargetHit& hit);
  void QueueBlast(const SBulletFlight& flight);
  void GoOff(const SBlastPara& blast) const;
  // The homing point of this frame; false when the flight goes straight.
  bool GetHomingPoint(float* out) const;

  float m_fRicochetLimit = -1.0f;
  float m_fAcceleration = 0.0f;
  float m_fRange = 0.0f;
  float m_fFalloffBase = 1.0f;
  SBulletDesc m_Desc;
  int32_t m_nOwnerId = -1;
  int32_t m_nWeaponId = -1;
  int32_t m_nTargetId = -1;
  float m_vTargetPoint[3] = {0.0f, 0.0f, 0.0f};
  bool m_bHasTargetPoint = false;
  float m_fGuidanceTimer = -1.0f;
  float m_vFallVelocity[3] = {0.0f, 0.0f, 0.0f};
  std::vector<SBulletFlight> m_Flights;
  int32_t m_nReleaseCountdown = -1;
  int32_t m_nHolderValue1 = 100;
  int32_t m_nHolderValue2 = 0;
  float m_fBlastFactor = 1.0f;
  float m_vStart[3] = {0.0f, 0.0f, 0.0f};
  std::vector<SPendingBlast> m_PendingBlasts;
};
