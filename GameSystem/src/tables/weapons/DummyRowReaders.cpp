/*
 * Copies one physics-object row into a SDummyDesc and converts units on the way. Lengths and the
 * launch speed go from metres to world units, and angles from degrees to radians. Other numbers
 * are stored as they stand, except that an unknown combine mode becomes 0.
 */
#include "GameSystem/src/tables/weapons/DummyRowReaders.h"

#include "GameSystem/src/config/WorldUnits.h"
#include "GameSystem/src/tables/CTableKeyRow.h"
#include "GameSystem/src/tables/weapons/SDummyDesc.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

// 180 degrees gives pi, and 90 gives about 1.571.
float Radians(float degrees) { return degrees * kPi / 180.0f; }

// Combine modes 0 to 3; anything else is the first.
int32_t ReadCombineMode(const CTableKeyRow& row, int col) {
  const int32_t mode = row.Int(col);
  return mode >= 0 && mode <= 3 ? mode : 0;
}

}  // namespace

int32_t FillDummyDesc(const CTableMng* tables, int32_t dummyId, SDummyDesc* desc) {
  if (dummyId == -1 || desc == nullptr) return kTableInvalidArgument;
  CTableKeyRow row(tables, "DummyData.txt", dummyId);
  if (!row.HasTable()) return kTableFail;
  // A key no row holds would read the defaults row as this object.
  if (!row.KeyMatches()) return kTableFail;

  desc->m_nDummyID = row.Int(0);
  desc->m_nStatic = row.Int(2);
  desc->m_nShapeType = row.Int(3);
  // The three sizes are in columns 4 to 6 and are scaled one by one.
  for (int i = 0; i < 3; ++i) desc->m_afSizes[i] = row.Float(4 + i) * kWorldUnitsPerMetre;
  desc->m_fDensity = row.Float(7);
  desc->m_fLaunchSpeedScale = row.Float(8) * kWorldUnitsPerMetre;
  desc->m_fPitchOffset = Radians(row.Float(9));
  desc->m_fYawOffset = Radians(row.Float(10));
  // Columns 11 to 13 hold degrees, so the stored rates are in radians over the same unit of time.
  for (int i = 0; i < 3; ++i) desc->m_afAngularVelocity[i] = Radians(row.Float(11 + i));
  for (int i = 0; i < 3; ++i) desc->m_anCol14[i] = row.Int(14 + i);
  desc->m_nDefaultMaterial = row.Int(17);
  desc->m_fDynamicFriction = row.Float(18);
  desc->m_fStaticFriction = row.Float(19);
  desc->m_fRestitution = row.Float(20);
  desc->m_nFrictionCombine = ReadCombineMode(row, 21);
  desc->m_nRestitutionCombine = ReadCombineMode(row, 22);
  // The size of the target array is passed along with it, so changing the array's length needs no
  // change here.
  row.CopyText(23, desc->m_szFileName, sizeof(desc->m_szFileName));
  desc->m_fBlastRadius = row.Float(24) * kWorldUnitsPerMetre;
  desc->m_fFuseTime = row.Float(25);
  desc->m_nBlastDamage = row.Int(26);
  desc->m_fFalloff = row.Float(27);
  row.CopyText(28, desc->m_szCol28, sizeof(desc->m_szCol28));
  desc->m_fCol29 = row.Float(29) * kWorldUnitsPerMetre;
  desc->m_nTrapID = row.Int(30);
  return kTableOk;
}
