/*
 * Computes game-balance values from the formula constants: upgrade odds, prices and rolls,
 * support-strike timings, level factors, repair and entry costs. Constants are read through C(),
 * which asks CFormulaScope on each use; the entry costs are the exception and live in
 * g_FormulaConstants, where they can also be set. Upgrade code picks one kind's constants with
 * Params, and prices then go through UpgradePriceFactor. Float and double results become integers
 * through ClampToInt, directly or by way of Truncate and Round, so they saturate instead of
 * overflowing. Server time and the VIP answer come from the scope's host, which may be null.
 */
#include "GameSystem/src/config/FormulaAccessors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/config/CFormulaScope.h"
#include "GameSystem/src/config/IFormulaAccessHost.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/TableStatus.h"

namespace {

const SFormulaConstants& C() { return CFormulaScope::Constants(); }

// The cast turns a negative kind into a huge number, so one comparison rejects both -1 and 4. It
// guards the indexing of the four-entry arrays below.
bool ValidKind(int kind) { return static_cast<unsigned>(kind) <= 3u; }

// NaN gives 0. The limits come before the cast because converting an out-of-range double is
// undefined; the cast itself cuts toward zero.
int32_t ClampToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(value);
}

int32_t Truncate(float value) { return ClampToInt(static_cast<double>(value)); }
// Adds a half, then cuts toward zero: 2.5 gives 3, while -2.7 becomes -2.2 and gives -2.
int32_t Round(float value) { return Truncate(value + 0.5f); }

// One upgrade kind's constants.
struct SUpgradeParams {
  // Base of the power that gives the success chance; the level times one of the two slopes below
  // is the exponent.
  float m_fBaseProp;
  float m_fIncPropCoins;
  float m_fIncPropCredits;
  float m_fBaseInc;
  // Half the width of the band around m_fBaseInc from which a roll takes its fraction.
  float m_fRandStep;
  // Floor for one upgrade's gain, in units of the value itself, not a fraction.
  int32_t m_nMinIncValue;
  float m_fCostRatioCoins;
  float m_fCostConstCoins;
  // Exponent of the price curve, used for coins and credits alike.
  float m_fIncIndexCoins;
  // Divides the credits price; 0 makes that price 0.
  int32_t m_nCostRatioCredits;
  int32_t m_nCostConstCredits;
};

// The lists fill SUpgradeParams by position, so they must keep its member order; two swapped
// floats would still compile. Only damage looks at pvp, and an unknown kind falls through to the
// damage constants.
SUpgradeParams Params(EUpgradeKind kind, bool pvp = false) {
  const SFormulaConstants& c = C();
  switch (kind) {
    case kUpgradeFireSpeed:
      return {c.f_FireSpeedUpgrade_BaseProp,        c.f_FireSpeedUpgrade_IncPropCoins,
              c.f_FireSpeedUpgrade_IncPropCredits,  c.f_FireSpeedUpgrade_BaseInc,
              c.f_FireSpeedUpgrade_RandStep,        c.n_FireSpeedUpgrade_MinIncValue,
              c.f_FireSpeedUpgrade_CostRatioCoins,  c.f_FireSpeedUpgrade_CostConstCoins,
              c.f_FireSpeedUpgrade_IncIndexCoins,   c.n_FireSpeedUpgrade_CostRatioCredits,
              c.n_FireSpeedUpgrade_CostConstCredits};
    case kUpgradeDefence:
      return {
          c.f_DefenceUpgrade_BaseProp,         c.f_DefenceUpgrade_IncPropCoins,    c.f_DefenceUpgrade_IncPropCredits,
          c.f_DefenceUpgrade_BaseInc,          c.f_DefenceUpgrade_RandStep,        c.n_DefenceUpgrade_MinIncValue,
          c.f_DefenceUpgrade_CostRatioCoins,   c.f_DefenceUpgrade_CostConstCoins,  c.f_DefenceUpgrade_IncIndexCoins,
          c.n_DefenceUpgrade_CostRatioCredits, c.n_DefenceUpgrade_CostConstCredits};
    case kUpgradeSpeed:
      return {c.f_SpeedUpgrade_BaseProp,         c.f_SpeedUpgrade_IncPropCoins,    c.f_SpeedUpgrade_IncPropCredits,
              c.f_SpeedUpgrade_BaseInc,          c.f_SpeedUpgrade_RandStep,        c.n_SpeedUpgrade_MinIncValue,
              c.f_SpeedUpgrade_CostRatioCoins,   c.f_SpeedUpgrade_CostConstCoins,  c.f_SpeedUpgrade_IncIndexCoins,
              c.n_SpeedUpgrade_CostRatioCredits, c.n_SpeedUpgrade_CostConstCredits};
    case kUpgradeDamage:
    default:
      // Prices always use the PVE increment.
      return {c.f_DamageUpgrade_BaseProp,
              c.f_DamageUpgrade_IncPropCoins,
              c.f_DamageUpgrade_IncPropCredits,
              pvp ? c.f_DamageUpgrade_BaseInc_PVP : c.f_DamageUpgrade_BaseInc_PVE,
              pvp ? c.f_DamageUpgrade_RandStep_PVP : c.f_DamageUpgrade_RandStep_PVE,
              c.n_DamageUpgrade_MinIncValue,
              c.f_DamageUpgrade_CostRatioCoins,
              c.f_DamageUpgrade_CostConstCoins,
              c.f_DamageUpgrade_IncIndexCoins,
              c.n_DamageUpgrade_CostRatioCredits,
              c.n_DamageUpgrade_CostConstCredits};
  }
}

// The price factor P of the next upgrade; false when it would divide by zero.
bool UpgradePriceFactor(EUpgradeKind kind, int32_t current, int32_t base, float* factor) {
  // The growth over the base, counted in steps of m_fBaseInc, tells how far along the value is.
  // With base 100, current 150 and an increment of 0.25 the step is 0.5 / 0.25 + 1 = 3, which is
  // raised to m_fIncIndexCoins. An untouched value has step 1 and so factor 1.
  const SUpgradeParams p = Params(kind);
  float c = static_cast<float>(current);
  float b = static_cast<float>(base);
  if (kind == kUpgradeSpeed) {  // percentages as factors
    c = c * 0.01f + 1.0f;
    b = b * 0.01f + 1.0f;
  }
  // Both are divisors below. A speed of -100 percent also ends up here, as its factor is 0; the
  // price functions answer false with a price of 0.
  if (b == 0.0f || p.m_fBaseInc == 0.0f) return false;
  // A value below its base would raise a negative number to a fraction.
  float step = std::max((c - b) / b / p.m_fBaseInc + 1.0f, 0.0f);
  *factor = std::pow(step, p.m_fIncIndexCoins);
  return true;
}

// Ids of one kind are consecutive by level: a first id of 5000 gives 5002 at level 3. The kind is
// checked before it indexes the array.
int32_t SupportValue(int kind, int level, const int32_t (&firstIds)[4]) {
  if (!ValidKind(kind) || level < 1 || level > 10) return -1;
  return firstIds[kind] + level - 1;
}

// Linear growth from 1 at level 1: k of 0.25 gives 2 at level 5.
float LevelFactor(int level, float k) {
  if (level < 1) return 1.0f;
  return 1.0f + static_cast<float>(level - 1) * k;
}

float InverseLevelFactor(int level, float k) {
  float sum = LevelFactor(level, k);
  // A negative k can bring the sum to 0, as -0.25 does at level 5; the neutral 1 then avoids the
  // division.
  return sum == 0.0f ? 1.0f : 1.0f / sum;
}

// Returns the address so that the getter and the setter share one mapping from mode to setting. It
// uses g_FormulaConstants because C() gives const access only. An unknown mode yields null, which
// both callers test.
int32_t* TiredCost(int gameMode) {
  SFormulaConstants& c = g_FormulaConstants;
  switch (gameMode) {
    case kGameModeOffline:
      return &c.n_EnterLevelCostGameTiredValue_Offline;
    case kGameModeCampaign:
      return &c.n_EnterLevelCostGameTiredValue_Campaign;
    case kGameModeArenaChallenge:
      return &c.n_EnterLevelCostGameTiredValue_ArenaChallenge;
    case kGameModeArenaVS:
      return &c.n_EnterLevelCostGameTiredValue_ArenaVS;
    case kGameModeArenaCooperation:
      return &c.n_EnterLevelCostGameTiredValue_ArenaCooperation;
    case kGameModeMPVS:
      return &c.n_EnterLevelCostGameTiredValue_MP_VS;
    case kGameModeMPCooperation:
      return &c.n_EnterLevelCostGameTiredValue_MP_Cooperation;
    default:
      return nullptr;
  }
}

// Goes from the merchandise row to its item id and from there to the gun row. If either lookup
// fails the price is 0, which a caller can't tell from a computed 0.
int32_t GunUpgradeCost(const CTableMng* tables, int merchandiseId, int32_t current, int32_t price, bool fireSpeed,
                       bool credits) {
  SMerchandiseDesc merchandise;
  if (FillMerchandiseDesc(tables, merchandiseId, &merchandise) != kTableOk) return 0;
  SGunDesc gun;
  if (GetGunDescById(tables, merchandise.m_nItemId, &gun) != kTableOk) return 0;
  const EUpgradeKind kind = fireSpeed ? kUpgradeFireSpeed : kUpgradeDamage;
  // The table value is the base that current is measured against. Damage takes the PVE figure to
  // match the PVE increment that prices use.
  const int32_t base = fireSpeed ? gun.GetROF() : gun.m_nDamagePVE;
  return credits ? CalcUpgradeCreditsCost(kind, current, base, price)
                 : CalcUpgradeCoinsCost(kind, current, base, price);
}

}  // namespace

// 37 gives 3 and 7. The first part is the whole quotient, so 123 gives 12 and 3; either output may
// be null.
void SplitDecimalCode(int code, int* tens, int* units) {
  if (tens != nullptr) *tens = code / 10;
  if (units != nullptr) *units = code % 10;
}

// The line is evaluated at s + 1, so sub-level 1 gives 2A + B. Outside 1 to 9 the factor is a
// neutral 1, as in the two functions below.
float GetMonsterSubLevelMaxHPFactor(int s) {
  if (s < 1 || s > 9) return 1.0f;
  return static_cast<float>(s + 1) * C().f_MonsterSubLevel_MaxHP_A + C().f_MonsterSubLevel_MaxHP_B;
}

float GetMonsterSubLevelAttackFactor(int s) {
  if (s < 1 || s > 9) return 1.0f;
  return static_cast<float>(s + 1) * C().f_MonsterSubLevel_Attack_A + C().f_MonsterSubLevel_Attack_B;
}

float GetMonsterSubLevelDefenceFactor(int s) {
  if (s < 1 || s > 9) return 1.0f;
  return static_cast<float>(s + 1) * C().f_MonsterSubLevel_Defence_A + C().f_MonsterSubLevel_Defence_B;
}

// Hit parts arrive in damage records from other devices: anything but the
// four known parts counts as the trunk.
float GetHitPartDamageModifier(int hitPart) {
  switch (hitPart) {
    case 1:
      return C().f_HitPartDamageModifer_Header;
    case 2:
      return C().f_HitPartDamageModifer_Arm;
    case 3:
      return C().f_HitPartDamageModifer_Leg;
    default:
      return C().f_HitPartDamageModifer_Trunk;
  }
}

// A tie keeps a. Unknown parts are compared as the trunk, but the code returned is the one passed
// in.
int GetMoreDamagingHitPart(int a, int b) { return GetHitPartDamageModifier(a) < GetHitPartDamageModifier(b) ? b : a; }

// The index order is satellite scan, kinetic strike, air strike, carpet bombing, and the other
// GetComboStrike functions must keep it.
int32_t GetComboStrikeKills(int kind) {
  if (!ValidKind(kind)) return 0;
  const int32_t kills[4] = {C().n_ComboStrike_Kills_SatelliteScan, C().n_ComboStrike_Kills_KineticStrike,
                            C().n_ComboStrike_Kills_AirStrike, C().n_ComboStrike_Kills_CarpetBombing};
  return kills[kind];
}

float GetComboStrikeCooldown(int kind) {
  if (!ValidKind(kind)) return 1.0f;
  const float values[4] = {C().f_ComboStrike_Cooldown_SatelliteScan, C().f_ComboStrike_Cooldown_KineticStrike,
                           C().f_ComboStrike_Cooldown_AirStrike, C().f_ComboStrike_Cooldown_CarpetBombing};
  return values[kind];
}

float GetComboStrikeDelay(int kind) {
  if (!ValidKind(kind)) return 1.0f;
  const float values[4] = {C().f_ComboStrike_Delay_SatelliteScan, C().f_ComboStrike_Delay_KineticStrike,
                           C().f_ComboStrike_Delay_AirStrike, C().f_ComboStrike_Delay_CarpetBombing};
  return values[kind];
}

// An unknown kind gives -1 here, not the 1 that cooldown and delay fall back to.
float GetComboStrikeKeeping(int kind) {
  if (!ValidKind(kind)) return -1.0f;
  const float values[4] = {C().f_ComboStrike_Keeping_SatelliteScan, C().f_ComboStrike_Keeping_KineticStrike,
                           C().f_ComboStrike_Keeping_AirStrike, C().f_ComboStrike_Keeping_CarpetBombing};
  return values[kind];
}

// Here the index order is UBLV, Minigun, UCLV, UCAV, shared with the UAV id arrays below.
float GetCallUAVCooldown(int kind) {
  if (!ValidKind(kind)) return 1.0f;
  const float values[4] = {C().f_CallUAV_Cooldown_UBLV, C().f_CallUAV_Cooldown_Minigun, C().f_CallUAV_Cooldown_UCLV,
                           C().f_CallUAV_Cooldown_UCAV};
  return values[kind];
}

int32_t GetComboStrikeMerchId(int kind) {
  if (!ValidKind(kind)) return -1;
  const int32_t ids[4] = {C().n_CS_MERCH_ID_SatelliteScan, C().n_CS_MERCH_ID_KineticStrike, C().n_CS_MERCH_ID_AirStrike,
                          C().n_CS_MERCH_ID_CarpetBombing};
  return ids[kind];
}

// Inverts the consecutive numbering: with a first id of 7000, monster 7002 is level 3. The level
// is not limited, so an id below the first gives 0 or less, and -1 does not always mean an unknown
// kind. The sum is done in double to avoid integer overflow.
int32_t GetUAVLevelByMonsterId(int kind, int32_t monsterId) {
  if (!ValidKind(kind)) return -1;
  const int32_t ids[4] = {C().n_UAV_LV1_MONSTER_ID_UBLV, C().n_UAV_LV1_MONSTER_ID_Minigun,
                          C().n_UAV_LV1_MONSTER_ID_UCLV, C().n_UAV_LV1_MONSTER_ID_UCAV};
  return ClampToInt(static_cast<double>(monsterId) - ids[kind] + 1);
}

// SupportValue checks kind and level, giving -1 for a bad kind or a level outside 1 to 10.
int32_t GetUAVLicenceMerchId(int kind, int level) {
  const int32_t ids[4] = {C().n_UAV_LICENCE_LV1_MERCH_ID_UBLV, C().n_UAV_LICENCE_LV1_MERCH_ID_Minigun,
                          C().n_UAV_LICENCE_LV1_MERCH_ID_UCLV, C().n_UAV_LICENCE_LV1_MERCH_ID_UCAV};
  return SupportValue(kind, level, ids);
}

int32_t GetSupportLevelValue(int kind, int level) {
  const int32_t ids[4] = {C().n_UAV_LV1_MERCH_ID_UBLV, C().n_UAV_LV1_MERCH_ID_Minigun, C().n_UAV_LV1_MERCH_ID_UCLV,
                          C().n_UAV_LV1_MERCH_ID_UCAV};
  return SupportValue(kind, level, ids);
}

// Each type from 1 to 4 has one target kind with its own scale; other pairs are neutral. The types
// start at 1, unlike the kinds above, which start at 0.
float GetUAVDamageScale(int uavType, int targetKind) {
  if (uavType == 1 && targetKind == 3) return C().f_UAV_L2A_DamageScale;
  if (uavType == 2 && targetKind == 4) return C().f_UAV_T2B_DamageScale;
  if (uavType == 3 && targetKind == 0) return C().f_UAV_A2C_DamageScale;
  if (uavType == 4 && targetKind == 1) return C().f_UAV_B2L_DamageScale;
  return 1.0f;
}

// The chance is a power of the base: 0.5 with a slope of 1 gives 0.25 at level 2, and level 0
// gives 1.
float GetUpgradeCoinsProb(EUpgradeKind kind, uint32_t level) {
  const SUpgradeParams p = Params(kind);
  return std::pow(p.m_fBaseProp, static_cast<float>(level) * p.m_fIncPropCoins);
}

float GetUpgradeCreditsProb(EUpgradeKind kind, uint32_t level) {
  const IFormulaAccessHost* host = CFormulaScope::Host();
  // Certainty from the host comes before the formula; without a host the formula applies.
  if (host != nullptr && host->IsVIPSureUpgrade()) return 1.0f;
  const SUpgradeParams p = Params(kind);
  // The exponent counts from level - 1, so level 1 gives 1, a point the coins formula has at level
  // 0.
  return std::pow(p.m_fBaseProp, static_cast<float>(level - 1u) * p.m_fIncPropCredits);
}

int32_t CalcUpgradeCoinsCost(EUpgradeKind kind, int32_t current, int32_t base, int32_t price) {
  // Only fire speed turns away a price below 1; the other kinds carry it through the formula.
  if (kind == kUpgradeFireSpeed && price < 1) return 0;
  float factor = 0.0f;
  if (!UpgradePriceFactor(kind, current, base, &factor)) return 0;
  const SUpgradeParams p = Params(kind);
  // A price of 1000 with ratio 0.25, factor 4 and constant 0.5 costs 1000 * 0.25 * 4.5 = 1125. The
  // constant is added to the factor, so it scales with the price.
  return Truncate(static_cast<float>(price) * p.m_fCostRatioCoins * (factor + p.m_fCostConstCoins));
}

int32_t CalcUpgradeCreditsCost(EUpgradeKind kind, int32_t current, int32_t base, int32_t price) {
  float factor = 0.0f;
  const SUpgradeParams p = Params(kind);
  if (p.m_nCostRatioCredits == 0 || !UpgradePriceFactor(kind, current, base, &factor)) return 0;
  // Here the constant is a flat amount added after the division: price 1000, factor 4, coin ratio
  // 0.25, credits ratio 10 and constant 5 give 105. The result is rounded, where coins are cut.
  return Round(static_cast<float>(price) * factor * p.m_fCostRatioCoins / static_cast<float>(p.m_nCostRatioCredits) +
               static_cast<float>(p.m_nCostConstCredits));
}

// This and the next three functions differ only in the two flags, fire speed first and credits
// second.
int32_t GetDamageUpgradeCoinsCost(const CTableMng* tables, int merchandiseId, int32_t current, int32_t price) {
  return GunUpgradeCost(tables, merchandiseId, current, price, false, false);
}

int32_t GetDamageUpgradeCreditsCost(const CTableMng* tables, int merchandiseId, int32_t current, int32_t price) {
  return GunUpgradeCost(tables, merchandiseId, current, price, false, true);
}

int32_t GetFireSpeedUpgradeCoinsCost(const CTableMng* tables, int merchandiseId, int32_t current, int32_t price) {
  return GunUpgradeCost(tables, merchandiseId, current, price, true, false);
}

int32_t GetFireSpeedUpgradeCreditsCost(const CTableMng* tables, int merchandiseId, int32_t current, int32_t price) {
  return GunUpgradeCost(tables, merchandiseId, current, price, true, true);
}

int32_t RollUpgrade(EUpgradeKind kind, int32_t value, Engine::IRandomSource* random, bool pvp) {
  const SUpgradeParams p = Params(kind, pvp);
  const int32_t draw = Engine::NextRandom(random);
  // Maps a draw between 0 and 2^31 evenly onto m_fBaseInc plus or minus m_fRandStep. With 0.1 and
  // 0.02, a draw of 2^30 lands on 0.1, so a value of 200 gains 20.
  const float f =
      (2.0f * p.m_fRandStep) * static_cast<float>(draw) * (1.0f / 2147483648.0f) - p.m_fRandStep + p.m_fBaseInc;
  float product = static_cast<float>(value) * f;
  // A speed may be a negative percentage; the absolute value makes the gain move it upward, for
  // example from -10 to -8 at a fraction of 0.2.
  if (kind == kUpgradeSpeed) product = std::fabs(product);
  // Small values round to no gain at all, as 3 * 0.1 does, so the minimum takes over.
  const int32_t increment = std::max(Round(product), p.m_nMinIncValue);
  return ClampToInt(static_cast<double>(value) + increment);
}

// Evaluates both ends of the band RollUpgrade draws from, with the same rounding and minimum; a
// change to one must be made in the other. Either output may be null.
void GetUpgradeRange(EUpgradeKind kind, int32_t value, int32_t* high, int32_t* low, bool pvp) {
  const SUpgradeParams p = Params(kind, pvp);
  float up = static_cast<float>(value) * (p.m_fBaseInc + p.m_fRandStep);
  float down = static_cast<float>(value) * (p.m_fBaseInc - p.m_fRandStep);
  if (kind == kUpgradeSpeed) {
    up = std::fabs(up);
    down = std::fabs(down);
  }
  int32_t hi = std::max(Round(up), p.m_nMinIncValue);
  int32_t lo = std::max(Round(down), p.m_nMinIncValue);
  // Absolute values can reverse the ends: an increment of -0.1 with step 0.05 turns -0.05 and
  // -0.15 into 0.05 and 0.15.
  if (kind == kUpgradeSpeed && lo > hi) std::swap(hi, lo);
  if (high != nullptr) *high = ClampToInt(static_cast<double>(value) + hi);
  if (low != nullptr) *low = ClampToInt(static_cast<double>(value) + lo);
}

int32_t GetUpgradeKeepLvlCredits(int32_t price) { return std::max(price, C().f_UpgradeKeepLvlMinCredits); }

int32_t CalcFinishNowCost(int64_t endTime, int level, int32_t costPerMinute, float base) {
  const IFormulaAccessHost* host = CFormulaScope::Host();
  // Without a host the device clock stands in. Either way the time is in seconds, as is endTime.
  const int64_t now = host != nullptr ? host->GetServerTime() : static_cast<int64_t>(std::time(nullptr));
  if (level < 1 || now >= endTime) return 0;
  const int64_t left = endTime - now;
  // A started minute counts in full: 61 seconds are charged as 2 minutes.
  const int64_t minutes = left / 60 + (left % 60 != 0 ? 1 : 0);
  if (level == 1) return ClampToInt(static_cast<double>(minutes) * costPerMinute);
  // The rate grows by the factor base per level and is rounded before the minutes multiply it. A
  // rate of 10 with base 1.5 at level 3 is 22.5, so 23 a minute and 46 for two.
  const int32_t perMinute = Round(static_cast<float>(costPerMinute) * std::pow(base, static_cast<float>(level - 1)));
  return ClampToInt(static_cast<double>(minutes) * perMinute);
}

int32_t GetEquipmentAddLvlPrice(int level, int32_t count) {
  // Levels below 1 are priced as level 1.
  const int64_t lv = std::max(level, 1);
  // 64-bit so that a high level cannot overflow the polynomial.
  const int64_t sum = C().n_EquipmentAddLvl_Price_A * lv * lv * lv + C().n_EquipmentAddLvl_Price_B * lv * lv +
                      C().n_EquipmentAddLvl_Price_C;
  // Cutting to whole hundreds before applying count keeps the unit price a multiple of 100: a sum
  // of 1234 with count 2 costs 2400.
  const int32_t hundreds = Truncate(static_cast<float>(sum) / 100.0f);
  // The leading 100.0 makes the whole product a double, so it can't overflow before the clamp.
  return ClampToInt(100.0 * count * hundreds);
}

int32_t GetEquipmentAddLvlExp(int level) {
  const int64_t lv = std::max(level, 1);
  const int64_t sum =
      C().n_EquipmentAddLvl_GetEXP_A * lv * lv + C().n_EquipmentAddLvl_GetEXP_B * lv + C().n_EquipmentAddLvl_GetEXP_C;
  // Drops the part below a full hundred: 250 gives 200.
  return ClampToInt(100.0 * Truncate(static_cast<float>(sum) / 100.0f));
}

int32_t GetRetrieveModifyPrice(int32_t price, int32_t secondsLeft, int32_t days) {
  if (days == 0) return 0;
  // Only whole hours count; 7199 seconds are 1 hour.
  const int32_t hours = secondsLeft / 3600;
  // The price is scaled by the share of the period still left: price 1000, factor 0.5 and 10 hours
  // of 5 days give 5000 / 120, cut to 41.
  return Truncate(static_cast<float>(price) * C().f_WeaponAddLvl_RetrieveModify_Price_K * static_cast<float>(hours) /
                  (24.0f * static_cast<float>(days)));
}

float GetEquipmentLvlFactorM(int level) { return LevelFactor(level, C().f_EquipmentLvl_KMm); }
float GetEquipmentLvlFactorS(int level) { return LevelFactor(level, C().f_EquipmentLvl_KMs); }
float GetEquipmentLvlFactorD(int level) { return LevelFactor(level, C().f_EquipmentLvl_KMd); }
// This and the next take the reciprocal, so a positive constant lowers the factor as the level
// rises: 0.25 at level 5 gives 0.5.
float GetEquipmentLvlFactorB(int level) { return InverseLevelFactor(level, C().f_EquipmentLvl_KMb); }
float GetEquipmentLvlFactorA(int level) { return InverseLevelFactor(level, C().f_EquipmentLvl_KMa); }

float GetEquipmentLvlFactorPve(int level, int pve) {
  return LevelFactor(level, pve != 0 ? C().f_EquipmentLvl_KMpve : C().f_EquipmentLvl_KMpvp);
}

int32_t GetUpgradeResourceHeight(int32_t amount, int32_t total) {
  const int32_t maxHeight = C().n_EquipmentAddLvl_ForUpgrade_ResourceMaxH;
  if (amount < 1) return 0;
  // Past this test total is greater than amount, which is at least 1, so the division below has a
  // positive divisor. For example, 30 of 120 with a maximum of 80 gives 20.
  if (amount >= total) return maxHeight;
  return Truncate(static_cast<float>(static_cast<int64_t>(amount) * maxHeight) / static_cast<float>(total));
}

int32_t GetHPPrice(float hp) { return Round(hp * C().f_HP_A + C().f_HP_B); }

int32_t GetRepairPrice(int32_t price, int32_t fullDurability, int32_t durability, int kind, int32_t upgrades1,
                       int32_t upgrades2) {
  // Refused input gives -1. The durability check also protects the division at the end.
  if (fullDurability < 1 || (kind != 0 && kind != 1) || upgrades1 < 0 || upgrades2 < 0) return -1;
  const SFormulaConstants& c = C();
  // Kind 0 pairs damage with fire speed, kind 1 defence with speed; upgrades1 and upgrades2 count
  // in that order.
  const float inc1 = kind == 0 ? c.f_DamageUpgrade_BaseInc_PVE : c.f_DefenceUpgrade_BaseInc;
  const float inc2 = kind == 0 ? c.f_FireSpeedUpgrade_BaseInc : c.f_SpeedUpgrade_BaseInc;
  // Upgrades add up linearly instead of compounding: 2 with an increment of 0.25 give 1.5.
  const float g1 = 1.0f + static_cast<float>(upgrades1) * inc1;
  const float g2 = 1.0f + static_cast<float>(upgrades2) * inc2;
  const float worn = static_cast<float>(fullDurability) - static_cast<float>(durability);
  // With price 1000, A 0.5, growth factors 1.5 and 1, and 40 of 100 durability worn, the cost is
  // 40 * 750 / 100 plus B. B is charged even when nothing is worn.
  return Round(worn * (g2 * (g1 * (static_cast<float>(price) * c.f_RepairEquipmentParamA))) /
                   static_cast<float>(fullDurability) +
               c.f_RepairEquipmentParamB);
}

int32_t GetBrokeragePrice(int32_t a, int32_t b) {
  const SFormulaConstants& c = C();
  // Integer division drops the remainder. 0 can't divide, and dividing the lowest integer by -1
  // would overflow, so both leave this term at 0.
  const int64_t middle = (b == 0 || b == -1) ? 0 : c.n_BrokeragePriceParamB / b;
  return ClampToInt(
      static_cast<double>(static_cast<int64_t>(a) * c.n_BrokeragePriceParamA + middle + c.n_BrokeragePriceParamC));
}

int32_t GetEnterLevelTiredCost(int gameMode, float scale) {
  const int32_t* cost = TiredCost(gameMode);
  // The fallback for an unknown mode ignores scale.
  if (cost == nullptr) return 10;
  return Truncate(static_cast<float>(*cost) * scale);
}

// The new cost stays in g_FormulaConstants for later calls of GetEnterLevelTiredCost; an unknown
// mode is ignored.
void SetEnterLevelTiredCost(int gameMode, int32_t value) {
  int32_t* cost = TiredCost(gameMode);
  if (cost != nullptr) *cost = value;
}

// A value equal to the threshold already counts as stage 2.
int GetGameResourceStage(int32_t x) { return x < C().n_GameResourceStageValue_1_2 ? 1 : 2; }
