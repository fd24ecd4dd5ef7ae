#include "GameSystem/src/weapons/SGunWeaponDesc.h"

#include "GameSystem/src/tables/SGunDesc.h"

bool SGunWeaponDesc::GetFlag(int bit) const {
  if (bit < 0 || bit >= 32) return false;
  return ((m_abyGunFlags[bit / 8] >> (bit % 8)) & 1u) != 0;
}

int32_t SGunWeaponDesc::GetBaseRate() const {
  if (m_FireModes.empty()) return 0;
  const SGunFireMode& mode = m_FireModes[0];
  if (mode.m_nModeType == 1 && mode.m_fInterval > 0.0001f) return static_cast<int32_t>(60.0f / mode.m_fInterval);
  return static_cast<int32_t>(mode.m_fRate);
}

// The weapon's handling columns of "GunData.txt": 61 range, 63 reload time
// with a chambered round, 64 zoom scale, 65 zoom value, 66 interruptible
// reload, 68 per-round loading time, 69 muzzle mode, 70 reload time;
// 97 re-arm time, 98 reload finishing time; 202 penetrations; 205 damage
// falloff, 206 first-shot delay, 207 cooldown, 208 draw time; 219 aim
// scale, 221 heat loss, 222 heat per shot.
void SGunWeaponDesc::FromRow(const SGunDesc& row) {
  m_nEquipId = row.m_nGunID;
  m_nItemType = row.m_nGunType;
  m_ModelName = row.m_szModelName[0] != '\0' ? row.m_szModelName : "unknown";
  m_nClipCapacity = row.m_nClipCapacity;
  m_nReserveCapacity = row.m_nReserveCapacity;
  m_fRange = row.m_afCol60[1];
  m_fChamberedReloadTime = row.m_afCol60[3];
  m_fZoomScale = row.m_afCol60[4];
  m_fZoomValue = row.m_afCol60[5];
  m_bInterruptibleReload = row.m_nCol66;
  m_fRoundLoadTime = row.m_afCol67[1];
  m_nMuzzleMode = row.m_nCol69;
  m_fReloadTime = row.m_fCol70;
  m_fRearmTime = row.m_afCol97[0];
  m_fReloadFinishTime = row.m_afCol97[1];
  m_nPenetrations = row.m_nCol202;
  m_nDamagePVE = row.m_nDamagePVE;
  m_nDamagePVP = row.m_nDamagePVP;
  m_fDamageFalloff = row.m_afCol205[0];
  m_fFirstShotDelay = row.m_afCol205[1];
  m_fCooldown = row.m_afCol205[2];
  m_fDrawTime = row.m_afCol205[3];
  m_fAimScale = row.m_afCol217[2];
  m_fHeatLoss = row.m_afCol221[0];
  m_fHeatPerShot = row.m_afCol221[1];
  m_fMoveSpeedFactor = row.m_fMoveSpeedFactor;
  if (!row.m_Points.empty()) m_Muzzles = row.m_Points;
  m_SoundIds = row.m_Ints;
  m_FireModes = row.m_FireModes;
  m_nBulletId = row.m_nBulletID;
  for (int i = 0; i < 4; ++i) m_abyGunFlags[i] = row.m_abyFlags[i];
}
