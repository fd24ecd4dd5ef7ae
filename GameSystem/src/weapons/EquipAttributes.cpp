/*
 * Works out the figures shown for a gun or a piece of armour from its table row, level and fitted
 * parts, and turns such figures into bar fills. The builders clear the result first, fall back to
 * the record tables, look up the row through the merchandise or item id and hand it to RateGun or
 * RateArmor, so an early return leaves a cleared result. Both read g_FormulaConstants, and the
 * accuracy and recoil of most gun types also need g_GameNeighbours.gunMeasures, at the time of the
 * call. Both must therefore be set up before a figure is built.
 */
#include "GameSystem/src/weapons/EquipAttributes.h"

#include <algorithm>
#include <cmath>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/weapons/IGunMeasures.h"
#include "GameSystem/src/weapons/SGunPartsInfo.h"

namespace {

// Upper bound for damage, rate of fire and mobility; accuracy and recoil end at 100 instead.
constexpr int32_t kMaxFigure = 9999;

const CTableMng* Tables(const CTableMng* tables) { return tables != nullptr ? tables : RecordTables(); }

// The truncation of x + 0.5, kept inside the 32-bit range.
int32_t Near(double x) {
  // Halves go up for positive values, 2.5 to 3, while negatives lean towards zero: -2.7 becomes
  // -2.
  const double rounded = std::trunc(x + 0.5);
  // The negated comparison also catches NaN, which a plain <= would let through to an undefined
  // cast.
  if (!(rounded > -2147483648.0)) return INT32_MIN;
  if (rounded > 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(rounded);
}

int32_t Clamp(int32_t value, int32_t low, int32_t high) { return std::min(std::max(value, low), high); }

// The square root lets low values fill more of the bar: 100 against a maximum of 400 gives 10 / 20
// = 0.5. Negative values count as 0 because their root would be NaN.
float Ratio(int32_t value, float sqrtMaximum) {
  const float root = std::sqrt(static_cast<float>(std::max(value, 0)));
  return std::min(std::max(root / sqrtMaximum, 0.0f), 1.0f);
}

// The first fire mode's rounds per minute: 60 / interval for a single-shot
// mode (9999 when the interval is below 0.0001), else its rate.
int32_t FirstModeRate(const SGunDesc& gun) {
  if (gun.m_FireModes.empty()) return 0;
  const SGunFireMode& mode = gun.m_FireModes.front();
  if (mode.m_nModeType == 1) {
    // Keeps a zero, tiny or negative interval out of the division below; an interval of 0.1 s
    // gives 600.
    if (mode.m_fInterval < 0.0001f) return kMaxFigure;
    return Near(60.0 / mode.m_fInterval);
  }
  return Near(mode.m_fRate);
}

// Rates accuracy from 0 to 100. The two fixed gun types are answered first, so they have a figure
// even without measures or fire modes.
int32_t AccuracyFigure(const SGunDesc& gun, float factor) {
  if (gun.m_nGunType == 55) return 70;
  if (gun.m_nGunType == 54) return 50;
  IGunMeasures* measures = g_GameNeighbours.gunMeasures;
  const float maxAccuracy = g_FormulaConstants.GunScore_fMaxAccuracy;
  if (measures == nullptr || gun.m_FireModes.empty() || !(maxAccuracy > 0.0f)) return 0;
  const SGunFireMode& mode = gun.m_FireModes.front();
  float interval = 0.0f;
  if (mode.m_nModeType == 1) {
    interval = mode.m_fInterval;
  } else {
    // Turns rounds per minute into seconds between shots, 600 into 0.1. A rate near zero gets the
    // 60000 s that a rate of 0.001 would give, which avoids dividing by zero.
    interval = mode.m_fRate > 0.001f ? 60.0f / mode.m_fRate : 60000.0f;
  }
  const float spread =
      measures->GetSpreadAfterShots(gun, g_FormulaConstants.GunScore_nShotsFired, interval, mode.m_nModeType == 1);
  // The factor multiplies the spread, so a larger one lowers the figure. With a maximum of 10, a
  // factor of 1 and a spread of 2.5, 7.5 is left and the figure is 75.
  const double c = maxAccuracy - static_cast<double>(factor) * std::fabs(spread);
  return Clamp(Near(std::max(c, 0.0) * 100.0 / maxAccuracy), 0, 100);
}

// Rates recoil from 12 to 100, higher meaning less kick. The 0 returned without measures lies
// below that range, so it can't be confused with a rated gun.
int32_t RecoilFigure(const SGunDesc& gun, float factor) {
  if (gun.m_nGunType == 55) return 47;
  if (gun.m_nGunType == 54) return 30;
  IGunMeasures* measures = g_GameNeighbours.gunMeasures;
  const float maxRecoil = g_FormulaConstants.GunScore_fMaxRecoilDeltaPich;
  if (measures == nullptr || !(maxRecoil > 0.0f)) return 0;
  // These two gun types have their kick counted at half.
  const double typeFactor = gun.m_nGunType == 52 || gun.m_nGunType == 53 ? 0.5 : 1.0;
  const double c = maxRecoil - factor * typeFactor * std::fabs(measures->GetRecoilPitchDelta(gun));
  // No kick gives 88 + 12 = 100, and a kick at or above the maximum gives 12. With a maximum of 4
  // and a scaled kick of 1 the result is 3 * 88 / 4 + 12 = 78.
  return Clamp(Near(std::max(c, 0.0) * 88.0 / maxRecoil + 12.0), 12, 100);
}

// Shared last step of the gun builders. It writes to out without clearing it, so callers clear it
// first and pass a gun whose row was read successfully.
void RateGun(SGunAttribute* out, const SGunDesc& gun, int32_t level, int32_t damagePve, int32_t damagePvp,
             int32_t rateOfFire, int32_t tableValue9, int32_t tableValue71, const SGunPartsInfo& parts) {
  const SFormulaConstants& k = g_FormulaConstants;
  const double damageParts = parts.GetPartMultiplier5();
  // A damage of 0 is kept as a real value here; just negative arguments fall back to the row.
  const int32_t pve = damagePve <= -1 ? gun.m_nDamagePVE : damagePve;
  const int32_t pvp = damagePvp <= -1 ? gun.m_nDamagePVP : damagePvp;
  // Parts and level multiply before the one rounding: 33 damage with a level factor of 1.2 and no
  // part bonus is 39.6, shown as 40.
  out->m_nDamagePve =
      Clamp(Near(pve * damageParts * EquipmentLevelFactor(level, k.f_EquipmentLvl_KMpve)), 0, kMaxFigure);
  out->m_nDamagePvp =
      Clamp(Near(pvp * damageParts * EquipmentLevelFactor(level, k.f_EquipmentLvl_KMpvp)), 0, kMaxFigure);
  out->m_nAccuracy =
      AccuracyFigure(gun, parts.GetPartMultiplier4() * EquipmentLevelFactor(level, k.f_EquipmentLvl_KMa));
  out->m_nRecoil = RecoilFigure(gun, parts.GetPartMultiplier2() * EquipmentLevelFactor(level, k.f_EquipmentLvl_KMb));
  const int32_t rate = rateOfFire <= -1 ? FirstModeRate(gun) : rateOfFire;
  out->m_nRateOfFire = Clamp(
      Near(static_cast<double>(rate) * parts.GetPartMultiplier1() * EquipmentLevelFactor(level, k.f_EquipmentLvl_KMs)),
      0, kMaxFigure);
  const double mobility = static_cast<double>(gun.m_fMoveSpeedFactor) * parts.GetPartMultiplier3() *
                          EquipmentLevelFactor(level, k.f_EquipmentLvl_KMm);
  // Mobility is squared before scaling, so a speed factor of 0.9 keeps 0.81 of the full figure.
  out->m_nMobility = Clamp(Near(mobility * mobility * k.GunScore_fMoveK), 0, kMaxFigure);
  // Stored before the magazine is looked at, so the early return below leaves the gun's own clip
  // and reserve in place.
  out->m_nTableValue9 = tableValue9;
  out->m_nTableValue71 = tableValue71;
  const SGunPartsDesc& magazine = parts.m_aParts[1];
  // A negative clip size means the magazine doesn't change the clip. A size of 0 does pass and
  // sets the clip to 0.
  if (!parts.HasPart2() || magazine.m_nClipSize < 0) return;
  // The reserve grows with the clip; a gun without a clip has nothing to
  // scale it by and keeps its reserve.
  if (tableValue9 > 0) {
    // A reserve of 90 with the clip going from 30 to 45 becomes 90 * 45 / 30 = 135.
    const float scaled = static_cast<float>(tableValue71) * static_cast<float>(magazine.m_nClipSize) /
                         static_cast<float>(tableValue9);
    // The bounds are tested before the cast because converting a float outside the int range is
    // undefined. Fractions are dropped, so 116.67 becomes 116.
    out->m_nTableValue71 = scaled >= 2147483647.0f    ? INT32_MAX
                           : scaled <= -2147483648.0f ? INT32_MIN
                                                      : static_cast<int32_t>(scaled);
  }
  out->m_nTableValue9 = magazine.m_nClipSize;
}

// Goes from merchandise id to item id to gun row. On false the contents of gun must not be used.
bool ReadGun(const CTableMng* tables, int32_t merchandiseId, SGunDesc* gun) {
  const int32_t itemId = GetMerchandiseItemID(tables, merchandiseId);
  return itemId != -1 && GetGunDescById(tables, itemId, gun) == kTableOk;
}

void RateArmor(SArmorAttribute* out, int type, int32_t defence, int32_t attribute, int32_t moveBonus, int32_t level) {
  out->Clear();
  // The type indexes the arrays below, so one outside 0 to 2 leaves the result cleared.
  if (type < 0 || type > 2) return;
  out->m_anDefence[type] = defence;
  out->m_anAttribute[type] = attribute;
  // The bonus is a percentage: 10 at level 1 gives y = 1.1, and its square, 1.21, scales the
  // mobility. The level has no effect on defence or attribute here.
  const double y =
      EquipmentLevelFactor(level, g_FormulaConstants.f_EquipmentLvl_KMd) * (1.0 + moveBonus * 0.01);
  out->m_nMobility = Clamp(Near(y * y * g_FormulaConstants.GunScore_fMoveK), 0, kMaxFigure);
}

}  // namespace

// Level 3 with k = 0.05 gives 1.1; levels 0 and 1 both give 1, so a caller without a level can
// pass 0.
float EquipmentLevelFactor(int32_t level, float k) {
  return level >= 1 ? 1.0f + static_cast<float>(level - 1) * k : 1.0f;
}

void BuildGunAttribute(SGunAttribute* out, int32_t merchandiseId, int32_t level, int32_t damagePve,
                       int32_t damagePvp, int32_t rateOfFire, int32_t tableValue9, int32_t tableValue71,
                       int32_t partMerchandise1, int32_t partMerchandise2, int32_t partMerchandise3,
                       const CTableMng* tables) {
  if (out == nullptr) return;
  out->Clear();
  // Resolved once so that the gun and its three parts are read from the same tables.
  tables = Tables(tables);
  SGunDesc gun;
  if (!ReadGun(tables, merchandiseId, &gun)) return;
  SGunPartsInfo parts;
  parts.SetPart1(partMerchandise1, tables);
  parts.SetPart2(partMerchandise2, tables);
  parts.SetPart3(partMerchandise3, tables);
  RateGun(out, gun, level, damagePve, damagePvp, rateOfFire, tableValue9, tableValue71, parts);
}

void BuildGunAttributeFromSave(SGunAttribute* out, const SWebSaveGunInfo* gun, int32_t level,
                               const CTableMng* tables) {
  if (out == nullptr) return;
  out->Clear();
  if (gun == nullptr) return;
  int32_t pve = 0;
  int32_t pvp = 0;
  gun->GetDamage(&pve, &pvp);
  // Saved numbers pass through unchanged, so a negative damage or rate still falls back to the gun
  // row. Null tables are resolved in the called function.
  BuildGunAttribute(out, gun->m_nMerchandiseId, level > 0 ? level : gun->GetLevel(), pve, pvp, gun->GetROF(),
                    gun->GetTableColumn9(), gun->GetTableColumn71(), gun->m_aSlots[0].m_nCurrentPart,
                    gun->m_aSlots[1].m_nCurrentPart, gun->m_aSlots[2].m_nCurrentPart, tables);
}

void SGunAttribute::FromGunSave(SGunAttribute* out, const SWebSaveGunInfo* gun, int32_t level) {
  BuildGunAttributeFromSave(out, gun, level);
}

void BuildGunAttributeFromRecord(SGunAttribute* out, int32_t merchandiseId, int32_t damagePve, int32_t damagePvp,
                                 const SGunPartsInfo& parts, const CTableMng* tables) {
  if (out == nullptr) return;
  out->Clear();
  tables = Tables(tables);
  SGunDesc gun;
  if (!ReadGun(tables, merchandiseId, &gun)) return;
  // Level 0 makes the level factors 1, and -1 asks for the rate of the first fire mode. Damage of
  // 0 is replaced here because RateGun would keep it.
  RateGun(out, gun, 0, damagePve > 0 ? damagePve : gun.m_nDamagePVE, damagePvp > 0 ? damagePvp : gun.m_nDamagePVP,
          -1, gun.m_nClipCapacity, gun.m_nReserveCapacity, parts);
}

void BuildArmorAttributeFromMerchandise(SArmorAttribute* out, int32_t merchandiseId, const CTableMng* tables) {
  if (out == nullptr) return;
  out->Clear();
  tables = Tables(tables);
  SArmorDesc armor;
  const int32_t itemId = GetMerchandiseItemID(tables, merchandiseId);
  if (itemId == -1 || FillArmorDesc(tables, itemId, &armor) != kTableOk) return;
  // Level 1 has a factor of 1, so this rates the armour as its row describes it, without upgrades.
  RateArmor(out, armor.m_eType, armor.m_nBaseDefence, armor.m_nAttributeValue, armor.m_nBaseMoveSpeedBonus, 1);
}

void BuildArmorAttribute(SArmorAttribute* out, const SWebSaveArmorInfo* saved, int32_t level,
                         const CTableMng* tables) {
  if (out == nullptr) return;
  out->Clear();
  if (saved == nullptr) return;
  tables = Tables(tables);
  SArmorDesc armor;
  const int32_t itemId = saved->GetItemID();
  if (itemId == -1 || FillArmorDesc(tables, itemId, &armor) != kTableOk) return;
  // Defence and move bonus come from the save, while type and attribute still come from the row.
  RateArmor(out, armor.m_eType, saved->GetDefenceInForce(), armor.m_nAttributeValue, saved->GetMoveSpeedInForce(),
            level > 0 ? level : saved->GetLevel());
}

float GetGunAttrRatioA(int32_t value) {
  // The root is computed on the first call and then kept.
  static const float kRoot = std::sqrt(400.0f);
  return Ratio(value, kRoot);
}

float GetGunAttrRatioB(int32_t value) {
  static const float kRoot = std::sqrt(2000.0f);
  return Ratio(value, kRoot);
}

float GetGunAttrRatioC(int32_t value) {
  static const float kRoot = std::sqrt(120.0f);
  return Ratio(value, kRoot);
}

float GetArmorAttrRatioA(int32_t value) {
  static const float kRoot = std::sqrt(100.0f);
  return Ratio(value, kRoot);
}

float GetArmorAttrRatioB(int32_t value) { return GetArmorAttrRatioA(value); }

float GetGunAttrRatioD(int32_t value) {
  return std::min(std::max(static_cast<float>(value) / 100.0f, 0.0f), 1.0f);
}

float GetGunAttrRatioE(int32_t value) { return GetGunAttrRatioD(value); }

// Unlike the bar fills this isn't clamped: 150 gives 1.5 and negative values stay negative.
float GetPercentRatio(int32_t value) { return static_cast<float>(value) / 100.0f; }
