#include "GameSystem/src/weapons/SGunWeaponDesc.h"

#include "GameSystem/src/tables/weapons/SGunDesc.h"

namespace {

// A block's nine values in column order.
void BlockValues(const SGunValueBlock& block, float* out) {
  for (int i = 0; i < 4; ++i) out[i] = block.m_afFirst[i];
  for (int i = 0; i < 5; ++i) out[4 + i] = block.m_afSecond[i];
}

}  // namespace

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
// scale, 221 heat loss, 222 heat per shot; 250 the sight type. The bullets'
// flight: 99 muzzle speed (physics units a second), 100 acceleration.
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
  m_fMuzzleSpeed = row.m_afCol97[2];
  m_fBulletAcceleration = row.m_afCol97[3];
  m_nSightType = row.m_nCol250;
  m_afAutoAimDistance[0] = row.m_afDistance232[0];
  m_afAutoAimDistance[1] = row.m_afDistance232[1];
  ReadPostureSpread(row);
  ReadRecoil(row);
}

// 106, 116, 126 and 136: nine values each, by stance (standing, crouching,
// prone) and then aim (hip, sights, scope): the still scales, the still
// offsets, the moving scales and the moving offsets. 146 ignores the
// stance (nonzero), 147 and 148 are the default pair, 149 the cap.
void SGunWeaponDesc::ReadPostureSpread(const SGunDesc& row) {
  for (int move = 0; move < 2; ++move) {
    float scales[9];
    float offsets[9];
    BlockValues(row.m_aBlocks[move * 2], scales);
    BlockValues(row.m_aBlocks[move * 2 + 1], offsets);
    for (int i = 0; i < 9; ++i) m_PostureSpread.m_aPairs[move][i / 3][i % 3] = SSpreadPair{scales[i], offsets[i]};
  }
  m_PostureSpread.m_bIgnoreStance = row.m_nCol146 != 0 ? 1 : 0;
  m_PostureSpread.m_Default.m_fScale = row.m_afCol147[0];
  m_PostureSpread.m_Default.m_fOffset = row.m_afCol147[1];
  m_PostureSpread.m_fCap = row.m_afCol147[2];
}

// 151-175: five pitch kicks {a, b, c, d, limit} standing, crouching, prone,
// in another stance (each for every aim) and moving; 176 and 177 the pitch
// and yaw factors when aiming; 178-197: five yaw kicks {a, b, c, limit} in
// the same order; 198 the flip chance of every yaw kick, 199 and 200 two
// values carried along, 201 the same recoil in every posture (nonzero).
void SGunWeaponDesc::ReadRecoil(const SGunDesc& row) {
  auto pitch = [&row](int group) {
    const float* v = row.m_aafCol151[group];
    return SRecoilRecord{v[0], v[1], v[2], v[3], v[4]};
  };
  const int32_t flip = static_cast<int32_t>(row.m_aafCol178[5][0]);
  auto yaw = [&row, flip](int group) {
    const float* v = row.m_aafCol178[group];
    return SYawRecoilRecord{v[0], v[1], v[2], v[3], flip};
  };
  for (int aim = 0; aim < 3; ++aim) {
    for (int stance = 0; stance < 4; ++stance) m_Recoil.m_aStillPitch[aim][stance] = pitch(stance);
    m_Recoil.m_aMovingPitch[aim] = pitch(4);
  }
  for (int stance = 0; stance < 4; ++stance) m_Recoil.m_aStillYaw[stance] = yaw(stance);
  m_Recoil.m_MovingYaw = yaw(4);
  m_Recoil.m_fAimPitchFactor = row.m_afCol176[0];
  m_Recoil.m_fAimYawFactor = row.m_afCol176[1];
  m_Recoil.m_afCarried[0] = row.m_aafCol178[5][1];
  m_Recoil.m_afCarried[1] = row.m_aafCol178[5][2];
  m_Recoil.m_bSameInEveryPosture = row.m_afCol178Companion[5] != 0.0f ? 1 : 0;
}
