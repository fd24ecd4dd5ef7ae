#pragma once
// A gun's description as the weapon runs it, taken from its "GunData.txt"
// row (SGunDesc). Which columns give which value is written once, in
// FromRow.
#include <cstdint>
#include <vector>

#include "GameSystem/src/tables/weapons/SGunFireMode.h"
#include "GameSystem/src/weapons/GunShotMath.h"
#include "GameSystem/src/weapons/SBaseWeaponDesc.h"

struct SGunDesc;

struct SGunWeaponDesc : SBaseWeaponDesc {
  // Bits of the gun's flag set.
  enum EFlag {
    kFlagRearmAfterShot = 0,
    kFlagAimScoped = 1,
    kFlagAimSights = 2,
    kFlagAimHip = 3,
    kFlagExtraRound = 6,
    kFlagSilencer = 7,
    kFlagLaser = 14,
  };

  bool IsValid() const override { return SBaseWeaponDesc::IsValid() && !m_FireModes.empty(); }
  int HasExtraChamberedRound() const override { return GetFlag(kFlagExtraRound) ? 1 : 0; }
  bool GetFlag(int bit) const;

  // Rounds per minute of the first mode, or 60 / its tap interval when it
  // fires one shot a pull.
  int32_t GetBaseRate() const;

  void FromRow(const SGunDesc& row);

  std::vector<SGunFireMode> m_FireModes;
  int32_t m_nBulletId = -1;
  float m_fMuzzleSpeed = 800.0f;
  float m_fBulletAcceleration = -10.0f;
  float m_fAimScale = 1.5f;
  float m_fHeatLoss = 32.0f;
  float m_fHeatPerShot = -1.0f;
  uint8_t m_abyGunFlags[4] = {};
  // Negative: bullets never ricochet.
  float m_fRicochetLimit = -1.0f;
  SPostureSpreadTable m_PostureSpread;
  SRecoilTable m_Recoil;
  // 1 red dot, 2 holographic, 3 ACOG; 0 or -1: the sight part's.
  int32_t m_nSightType = 0;
  // The aim assist's reach from the hip and through the sight, world units.
  float m_afAutoAimDistance[2] = {};

 private:
  void ReadPostureSpread(const SGunDesc& row);
  void ReadRecoil(const SGunDesc& row);
};
