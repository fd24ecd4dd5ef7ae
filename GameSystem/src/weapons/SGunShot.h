#pragma once
// Everything one shot of a gun launches: the holder's values for the damage
// records, the start point (physics units) and the world muzzle point it
// came from, the bullet row, the ids, the flight values of the gun and the
// pellets.
#include <cstdint>
#include <vector>

#include "GameSystem/src/weapons/SShotPellet.h"

struct SBulletDesc;

struct SGunShot {
  int32_t m_nAttackerLevel = 100;
  int32_t m_nDamageSourceKind = 0;
  float m_vStart[3] = {0.0f, 0.0f, 0.0f};
  float m_vMuzzleWorld[3] = {0.0f, 0.0f, 0.0f};
  const SBulletDesc* m_pBulletDesc = nullptr;
  int32_t m_nOwnerId = -1;
  int32_t m_nWeaponId = -1;
  int32_t m_nTargetId = -1;
  float m_fMuzzleSpeed = 800.0f;
  float m_fAcceleration = 0.0f;
  float m_fRange = 400.0f;
  float m_fFalloffBase = 1.0f;
  std::vector<SShotPellet> m_Pellets;
  float m_fRicochetLimit = -1.0f;
  float m_fBlastFactor = 1.0f;
};
