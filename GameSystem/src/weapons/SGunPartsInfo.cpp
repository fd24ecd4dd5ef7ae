/*
 * Keeps a gun's three part groups filled from table rows and combines them into the gun's
 * effective figures. Every group is set through SetPartById, whether the id comes from merchandise
 * or from a received message, so a group holds either a row that was read successfully or the
 * empty default. The getters take the gun's own description as the fallback for a group that is
 * empty or has no usable value.
 */
#include "GameSystem/src/weapons/SGunPartsInfo.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "net/CSerializer.h"

namespace {

const CTableMng* GunPartTables(const CTableMng* tables) { return tables != nullptr ? tables : RecordTables(); }

float PartFactor(const SGunPartsDesc& part, int k) {
  switch (k) {
    case 0: return part.m_fFireRateFactor;
    case 1: return part.m_fRecoilFactor;
    case 2: return part.m_fMoveSpeedFactor;
    case 3: return part.m_fSpreadFactor;
    // Any index outside 0 to 3 ends here, so a wrong index yields the damage factor and not an
    // error.
    default: return part.m_fDamageFactor;
  }
}

}  // namespace

void SGunPartsInfo::Reset() {
  for (SGunPartsDesc& part : m_aParts) ResetPart(&part);
  const int32_t values[kValueCount] = {0, 100, 0, 33, 33};
  for (int i = 0; i < kValueCount; ++i) m_anValues[i] = values[i];
}

void SGunPartsInfo::SetPartById(int group, int32_t partId, const CTableMng* tables) {
  if (group < 0 || group >= kGroupCount) return;
  // The row is read into a local first, so a failed read cannot leave the group half written.
  SGunPartsDesc part;
  if (partId == -1 || FillGunPartsDesc(GunPartTables(tables), partId, &part) != kTableOk) {
    ResetPart(&m_aParts[group]);
    return;
  }
  m_aParts[group] = part;
}

void SGunPartsInfo::SetPartByMerchandise(int group, int32_t merchandiseId, const CTableMng* tables) {
  SetPartById(group, GetMerchandiseItemID(GunPartTables(tables), merchandiseId), tables);
}

float SGunPartsInfo::Multiplier(int k) const {
  float product = 1.0f;
  for (const SGunPartsDesc& part : m_aParts) product *= PartFactor(part, k);
  return product;
}

float SGunPartsInfo::GetPart1Float(const SGunDesc& gun) const {
  return HasPart1() && m_aParts[0].m_fCol8 > 0.0f ? m_aParts[0].m_fCol8 : gun.m_fIdentityValue;
}

int32_t SGunPartsInfo::GetPart2Int(const SGunDesc& gun) const {
  return HasPart2() && m_aParts[1].m_nClipSize != 0 ? m_aParts[1].m_nClipSize : gun.m_nClipCapacity;
}

int32_t SGunPartsInfo::GetPart2ScaledValue(const SGunDesc& gun) const {
  // A 45-round magazine on a gun with clip 30 and reserve 90 gives 45 * 90 / 30 = 135, with any
  // fraction dropped. The clip test keeps the divisor above zero, and the 64-bit product cannot
  // overflow.
  if (gun.m_nClipCapacity > 0 && gun.m_nReserveCapacity != 0 && HasPart2() && m_aParts[1].m_nClipSize > 0) {
    return static_cast<int32_t>(static_cast<int64_t>(m_aParts[1].m_nClipSize) * gun.m_nReserveCapacity /
                                gun.m_nClipCapacity);
  }
  return gun.m_nReserveCapacity;
}

void SGunPartsInfo::Serialize(CSerializer& serializer, const CTableMng* tables) {
  for (int32_t& value : m_anValues) serializer.I32(value);
  if (serializer.IsWriting()) {
    for (SGunPartsDesc& part : m_aParts) serializer.I32(part.m_nPartID);
    return;
  }
  if (!serializer.IsReading()) return;
  // Only part ids travel, so the receiver looks each row up in its own tables.
  for (int group = 0; group < kGroupCount; ++group) {
    int32_t partId = -1;
    serializer.I32(partId);
    // After a failed read the id is forced to -1, which empties the group and does not keep its
    // previous part.
    if (serializer.IsFailed()) partId = -1;
    SetPartById(group, partId, tables);
  }
}
