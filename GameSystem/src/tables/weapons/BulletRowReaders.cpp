/*
 * Copies one bullet row into a SBulletDesc, cell by cell through a key lookup. The id, the table
 * and the key are checked before the first write, so a failed call leaves desc as it was. Nearly
 * all values are stored as the table gives them; the text columns become hashes and the homing
 * angle becomes a cosine.
 */
#include "GameSystem/src/tables/weapons/BulletRowReaders.h"

#include <cmath>

#include "GameSystem/src/tables/CTableKeyRow.h"
#include "GameSystem/src/tables/weapons/SBulletDesc.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

int32_t FillBulletDesc(const CTableMng* tables, int32_t bulletId, SBulletDesc* desc) {
  if (bulletId == -1 || desc == nullptr) return kTableInvalidArgument;
  CTableKeyRow row(tables, "Bullet.txt", bulletId);
  if (!row.HasTable()) return kTableFail;
  // A key no row holds would read the defaults row as this bullet.
  if (!row.KeyMatches()) return kTableFail;

  desc->m_nBulletID = row.Int(0);
  desc->m_anIDs[0] = row.Int(2);
  desc->m_anIDs[1] = row.Int(3);
  // Distances are stored without the scaling to world units that FillDummyDesc applies to its own.
  desc->m_fProjectileRange = row.Float(13);
  desc->m_fGuidanceDelay = row.Float(33);
  desc->m_fCorkscrewAmplitude = row.Float(34);
  desc->m_fCorkscrewNoise = row.Float(35);
  desc->m_fCorkscrewPitch = row.Float(36);
  desc->m_fCruiseSpeed = row.Float(37);
  desc->m_fCruiseAcceleration = row.Float(38);
  desc->m_nGuidanceType = row.Int(5);
  desc->m_fImpactForce = row.Float(14);
  desc->m_fBlastRadius = row.Float(17);
  desc->m_fCol18 = row.Float(18);
  desc->m_fBlastValue = row.Float(19);
  desc->m_fBlastDamage = row.Float(15);
  desc->m_nCol16 = row.Int(16);
  desc->m_fCol20 = row.Float(20);
  desc->m_fCol21 = row.Float(21);
  desc->m_fCol22 = row.Float(22);
  desc->m_nBlastEffectID = row.Int(23);
  desc->m_nCol24 = row.Int(24);
  desc->m_nTrapID = row.Int(46);
  desc->m_fDetonationDistance = row.Float(25);
  // Columns 4 and 9 are the text columns of CExcelBullet, so they are read as hashes, not numbers.
  desc->m_nNameHash4 = row.TextHash(4);
  desc->m_nPellets = row.Int(8);
  desc->m_nBulletKind = row.Int(26);
  desc->m_afCol27[0] = row.Float(27);
  desc->m_afCol27[1] = row.Float(28);
  desc->m_nCol30 = row.Int(30);
  desc->m_nFlightSound = row.TextHash(9);
  desc->m_fHomingTurnLimit = row.Float(10);
  desc->m_fHomingRange = row.Float(11);
  // The table gives degrees and the field holds their cosine: 60 becomes 0.5 and 0 becomes 1, so a
  // wider angle up to 180 gives a smaller value.
  desc->m_fHomingCone = static_cast<float>(std::cos(static_cast<double>(row.Float(12)) * kPi / 180.0));
  desc->m_nCol31 = row.Int(31);
  desc->m_nGravity = row.Int(32);
  desc->m_nDamageKind = row.Int(39);
  desc->m_nDamageBase = row.Int(6);
  desc->m_nDamageSpread = row.Int(7);
  for (int i = 0; i < SBulletDesc::kMaterialFactorCount; ++i) desc->m_afMaterialFactors[i] = row.Float(40 + i);
  return kTableOk;
}
