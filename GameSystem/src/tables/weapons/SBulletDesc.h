#pragma once
// A bullet kind's "Bullet.txt" row, filled by FillBulletDesc; the source
// column of each field is given beside it.
#include <cstdint>

struct SBulletDesc {
  static constexpr int kMaterialFactorCount = 6;

  int32_t m_nBulletID = -1;               // 0
  int32_t m_anIDs[2] = {-1, -1};          // 2, 3
  // At -0.001 or below the bullet is plain: it flies the gun's range.
  float m_fProjectileRange = -1.0f;       // 13
  float m_fGuidanceDelay = 1.0f;          // 33, seconds
  float m_fCorkscrewAmplitude = 1.2f;     // 34
  float m_fCorkscrewNoise = 0.2f;         // 35
  float m_fCorkscrewPitch = 20.0f;        // 36
  float m_fCruiseSpeed = 50.0f;           // 37
  float m_fCruiseAcceleration = 100.0f;   // 38
  int32_t m_nGuidanceType = 0;            // 5
  float m_fImpactForce = 20.0f;           // 14
  float m_fBlastRadius = -1.0f;           // 17: above 0.0001 the bullet explodes
  float m_fCol18 = -1.0f;                 // 18
  float m_fBlastValue = 1.0f;             // 19
  float m_fBlastDamage = 0.0f;            // 15
  int32_t m_nCol16 = -1;                  // 16
  float m_fCol20 = 100.0f;                // 20
  float m_fCol21 = -1.0f;                 // 21
  float m_fCol22 = 1.0f;                  // 22
  int32_t m_nBlastEffectID = -1;          // 23
  int32_t m_nCol24 = -1;                  // 24
  int32_t m_nTrapID = -1;                 // 46: left where the bullet exploded, -1 none
  float m_fDetonationDistance = -1.0f;    // 25
  int32_t m_nNameHash4 = -1;              // name hash of column 4, -1 when empty
  int32_t m_nPellets = 1;                 // 8: pellets per shot
  int32_t m_nBulletKind = 0;              // 26
  float m_afCol27[2] = {10.0f, 0.08f};    // 27, 28
  int32_t m_nCol30 = -1;                  // 30 (column 29 is not used)
  int32_t m_nFlightSound = -1;            // name hash of column 9, -1 when empty
  float m_fHomingTurnLimit = -1.0f;       // 10, a distance
  float m_fHomingRange = 100.0f;          // 11
  float m_fHomingCone = 0.7f;             // cosine of column 12, read in degrees
  int32_t m_nCol31 = 0;                   // 31
  int32_t m_nGravity = 0;                 // 32
  int32_t m_nDamageKind = 0;              // 39
  int32_t m_nDamageBase = 0;              // 6
  int32_t m_nDamageSpread = 0;            // 7
  // 40-45; the last is the per-layer penetration factor.
  float m_afMaterialFactors[kMaterialFactorCount] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};
