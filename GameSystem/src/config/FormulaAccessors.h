#pragma once
// Numbers computed from the formula constants (g_FormulaConstants): monster
// sub-level factors, hit-part modifiers, kill-streak support and UAV values,
// weapon and armour upgrades, equipment levels, prices and the energy cost of
// a level. None keeps state. Kind indices: strikes 0 SatelliteScan,
// 1 KineticStrike, 2 AirStrike, 3 CarpetBombing; UAVs 0 UBLV, 1 Minigun,
// 2 UCLV, 3 UCAV; hit parts 0 trunk, 1 head, 2 arm, 3 leg. A kind outside 0
// to 3 gives the function's fallback. "Rounded" below means 0.5 added, then
// cut toward zero; integer results are clamped to the 32-bit range.
#include <cstdint>

class CTableMng;
namespace Engine {
class IRandomSource;
}  // namespace Engine

// The four upgrade kinds, each with its own constants.
enum EUpgradeKind { kUpgradeDamage, kUpgradeFireSpeed, kUpgradeDefence, kUpgradeSpeed };

// Energy-cost game modes.
enum EGameMode {
  kGameModeOffline = 0,
  kGameModeCampaign = 101,
  kGameModeArenaChallenge = 201,
  kGameModeArenaVS = 202,
  kGameModeArenaCooperation = 203,
  kGameModeMPVS = 301,
  kGameModeMPCooperation = 302,
};

void SplitDecimalCode(int code, int* tens, int* units);

// (s + 1) × A + B for sub-levels 1 to 9, else 1.
float GetMonsterSubLevelMaxHPFactor(int subLevel);
float GetMonsterSubLevelAttackFactor(int subLevel);
float GetMonsterSubLevelDefenceFactor(int subLevel);

// 1 for a part outside 0 to 3.
float GetHitPartDamageModifier(int hitPart);
// b when a's modifier is smaller than b's, else a.
int GetMoreDamagingHitPart(int a, int b);

int32_t GetComboStrikeKills(int kind);    // fallback 0
float GetComboStrikeCooldown(int kind);   // fallback 1
float GetComboStrikeDelay(int kind);      // fallback 1
float GetComboStrikeKeeping(int kind);    // fallback -1
float GetCallUAVCooldown(int kind);       // fallback 1
int32_t GetComboStrikeMerchId(int kind);  // fallback -1
// monsterId - the kind's level-1 monster id + 1; fallback -1.
int32_t GetUAVLevelByMonsterId(int kind, int32_t monsterId);
// The kind's level-1 id + level - 1 for levels 1 to 10, else -1.
int32_t GetUAVLicenceMerchId(int kind, int level);
int32_t GetSupportLevelValue(int kind, int level);
// UAV types 1 to 4 against their one target kind (3, 4, 0, 1); else 1.
float GetUAVDamageScale(int uavType, int targetKind);

// BaseProp ^ (level × IncPropCoins).
float GetUpgradeCoinsProb(EUpgradeKind kind, uint32_t level);
// 1 with sure upgrades, else BaseProp ^ ((level - 1) × IncPropCredits), the
// difference taken as unsigned.
float GetUpgradeCreditsProb(EUpgradeKind kind, uint32_t level);
inline float GetDamageUpgradeCoinsProb(uint32_t n) { return GetUpgradeCoinsProb(kUpgradeDamage, n); }
inline float GetFireSpeedUpgradeCoinsProb(uint32_t n) { return GetUpgradeCoinsProb(kUpgradeFireSpeed, n); }
inline float GetDefenceUpgradeCoinsProb(uint32_t n) { return GetUpgradeCoinsProb(kUpgradeDefence, n); }
inline float GetSpeedUpgradeCoinsProb(uint32_t n) { return GetUpgradeCoinsProb(kUpgradeSpeed, n); }
inline float GetDamageUpgradeCreditsProb(uint32_t n) { return GetUpgradeCreditsProb(kUpgradeDamage, n); }
inline float GetFireSpeedUpgradeCreditsProb(uint32_t n) { return GetUpgradeCreditsProb(kUpgradeFireSpeed, n); }
inline float GetDefenceUpgradeCreditsProb(uint32_t n) { return GetUpgradeCreditsProb(kUpgradeDefence, n); }
inline float GetSpeedUpgradeCreditsProb(uint32_t n) { return GetUpgradeCreditsProb(kUpgradeSpeed, n); }

// Prices of the next upgrade from the item's current and base values. A base
// of 0, or a zero increment or credit ratio in the constants, prices at 0
// rather than divide by zero. The fire-speed coin price is 0 below a price of 1.
int32_t CalcUpgradeCoinsCost(EUpgradeKind kind, int32_t current, int32_t base, int32_t price);
int32_t CalcUpgradeCreditsCost(EUpgradeKind kind, int32_t current, int32_t base, int32_t price);
// The same for a gun sold as the merchandise: the base is its damage
// ("GunData.txt" column 203) or its rate of fire. 0 when a look-up fails.
int32_t GetDamageUpgradeCoinsCost(const CTableMng* tables, int merchandiseId, int32_t current, int32_t price);
int32_t GetDamageUpgradeCreditsCost(const CTableMng* tables, int merchandiseId, int32_t current, int32_t price);
int32_t GetFireSpeedUpgradeCoinsCost(const CTableMng* tables, int merchandiseId, int32_t current, int32_t price);
int32_t GetFireSpeedUpgradeCreditsCost(const CTableMng* tables, int merchandiseId, int32_t current, int32_t price);

// The value after a successful upgrade: v + max(rounded(v × f), MinIncValue)
// with f drawn from BaseInc ± RandStep (the move-speed kind rounds |v × f|).
// A null source draws from the engine-wide source (rand() by default).
int32_t RollUpgrade(EUpgradeKind kind, int32_t value, Engine::IRandomSource* random = nullptr, bool pvp = false);
inline int32_t RollDamageUpgradePVE(int32_t v, Engine::IRandomSource* r = nullptr) {
  return RollUpgrade(kUpgradeDamage, v, r);
}
inline int32_t RollDamageUpgradePVP(int32_t v, Engine::IRandomSource* r = nullptr) {
  return RollUpgrade(kUpgradeDamage, v, r, true);
}
inline int32_t RollFireSpeedUpgrade(int32_t v, Engine::IRandomSource* r = nullptr) {
  return RollUpgrade(kUpgradeFireSpeed, v, r);
}
inline int32_t RollDefenceUpgrade(int32_t v, Engine::IRandomSource* r = nullptr) {
  return RollUpgrade(kUpgradeDefence, v, r);
}
inline int32_t RollSpeedUpgrade(int32_t v, Engine::IRandomSource* r = nullptr) {
  return RollUpgrade(kUpgradeSpeed, v, r);
}
// The highest and lowest values the roll can give.
void GetUpgradeRange(EUpgradeKind kind, int32_t value, int32_t* high, int32_t* low, bool pvp = false);
inline void GetDamageUpgradeRangePVE(int32_t v, int32_t* h, int32_t* l) { GetUpgradeRange(kUpgradeDamage, v, h, l); }
inline void GetDamageUpgradeRangePVP(int32_t v, int32_t* h, int32_t* l) {
  GetUpgradeRange(kUpgradeDamage, v, h, l, true);
}
inline void GetFireSpeedUpgradeRange(int32_t v, int32_t* h, int32_t* l) { GetUpgradeRange(kUpgradeFireSpeed, v, h, l); }
inline void GetDefenceUpgradeRange(int32_t v, int32_t* h, int32_t* l) { GetUpgradeRange(kUpgradeDefence, v, h, l); }
inline void GetSpeedUpgradeRange(int32_t v, int32_t* h, int32_t* l) { GetUpgradeRange(kUpgradeSpeed, v, h, l); }

// The larger of price and "f_UpgradeKeepLvlMinCredits".
int32_t GetUpgradeKeepLvlCredits(int32_t price);

// Credits to finish now what ends at endTime (server seconds): 0 for a level
// below 1 or when the time has come; else the started minutes times the cost
// per minute, times rounded(costPerMinute × base^(level - 1)) above level 1.
int32_t CalcFinishNowCost(int64_t endTime, int level, int32_t costPerMinute, float base);

int32_t GetEquipmentAddLvlPrice(int level, int32_t count);
int32_t GetEquipmentAddLvlExp(int level);
// 0 for fewer than one day (no division by zero).
int32_t GetRetrieveModifyPrice(int32_t price, int32_t secondsLeft, int32_t days);
float GetEquipmentLvlFactorM(int level);
float GetEquipmentLvlFactorS(int level);
float GetEquipmentLvlFactorD(int level);
// 1 / (1 + (level - 1) × K); 1 also when that sum is 0.
float GetEquipmentLvlFactorB(int level);
float GetEquipmentLvlFactorA(int level);
float GetEquipmentLvlFactorPve(int level, int pve);
int32_t GetUpgradeResourceHeight(int32_t amount, int32_t total);
int32_t GetHPPrice(float hp);
// kind 0 gun, 1 armour; -1 for bad arguments.
int32_t GetRepairPrice(int32_t price, int32_t fullDurability, int32_t durability, int kind, int32_t upgrades1,
                       int32_t upgrades2);
int32_t GetBrokeragePrice(int32_t a, int32_t b);
// The mode's cost times scale, cut toward zero; 10 for another mode.
int32_t GetEnterLevelTiredCost(int gameMode, float scale);
void SetEnterLevelTiredCost(int gameMode, int32_t value);
// 1 below "n_GameResourceStageValue_1_2", else 2.
int GetGameResourceStage(int32_t x);
