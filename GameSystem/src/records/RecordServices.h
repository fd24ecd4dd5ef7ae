#pragma once
// What the player records read of the world around them: the data tables,
// the server clock and its calendar, the configuration values of the
// server-entry reply, the switches the screens set, the game mode and the
// requests to the game server. Main thread only.
#include <cstdint>
#include <ctime>

class CTableMng;
class IDebugConsole;
class IGameServerRequests;
struct SMerchandiseDesc;

// The merchandise types of "Merchandise.txt" column 4.
enum EMerchandiseType {
  kMerchBag = 0,
  kMerchGun = 1,
  kMerchGunPart = 2,
  kMerchArmor = 3,
  kMerchTimedProp = 4,
  kMerchCountedProp = 5,
  kMerchSupportCharge = 6,
  kMerchSpecialText = 7,
  kMerchSpecialSound = 8,
  kMerchLicence = 9,
  kMerchSupportUnit = 10,
};

// The values of the server-entry reply's configuration that the records
// use, at their defaults until the reply sets them. The power interval and
// amount are the formula constants the same reply sets.
struct SRecordServerConfig {
  int32_t m_nPowerMax = 200;           // "fatigue_power_max_val"
  int32_t m_nEnergyMax = 50;           // "fatigue_energy_max_val"
  int32_t m_nSharePower = 10;          // "user_share_power"
  int32_t m_nFirstShareCredits = 10;   // "weibo_first_point"
  int32_t m_nUpgradeFreezeTime = 900;  // "prop_upgrade_freeze_time", seconds
  float m_fMapDayFightRatio = 1.0f;    // "map_day_fight_ratio"
  // The server time the server-entry reply gave; 0 before any entry.
  int64_t m_nEntryServerTime = 0;
  // Server times of the arena-challenge cooldown's end ("arena_cd_time")
  // and of the hero ranking's rewards ("rewards_time"); 0 unset.
  int64_t m_nArenaCooldownEnd = 0;
  int64_t m_nHeroRewardTime = 0;
  // Credits of one revive ("relive_price", read each time the record loads).
  int32_t m_nRevivePrice = 20;
  // The menus show the navigation advertising bar when not 0
  // ("show_nav_ad_bar").
  int32_t m_nShowNavAdBar = 0;
  // The lucky house and the capsule machine are offered unless the server
  // says 0 ("lucky_house_open", "capsule_toy_open").
  int32_t m_nLuckyHouseOpen = 1;
  int32_t m_nCapsuleToyOpen = 1;
  // Credits of one world shout past the day's free ones
  // ("chat_global_pay_point"), the price the server charges.
  int32_t m_nChatShoutPrice = 5;
  // The download gift the server gives once the second level-data package
  // is in: "lvl_down_gift_type" (101 coins, 102 credits, 103 pops, 201
  // merchandise; -1 none told), "lvl_down_gift_cnt", "lvl_down_gift_id".
  int32_t m_nLvlDownGiftType = -1;
  int32_t m_nLvlDownGiftCnt = 0;
  int32_t m_nLvlDownGiftId = -1;
};
extern SRecordServerConfig g_RecordServerConfig;

// Process-wide switches owned by the screens: while an auto-confirm switch
// is set its events are confirmed at once instead of queued as notices;
// the background flag stops construction, power and energy progress.
struct SRecordSwitches {
  bool m_bConfirmGunsEffective = false;
  bool m_bConfirmGunUpgrades = false;
  bool m_bConfirmArmorEffective = false;
  bool m_bConfirmArmorUpgrades = false;
  bool m_bConfirmLicencesEffective = false;
  bool m_bInBackground = false;
};
extern SRecordSwitches g_RecordSwitches;

// The value clamped to the 32-bit range.
int32_t ClampToInt32(int64_t value);
// What is left of a held count after the battle's use, clamped.
int32_t Remaining(int32_t held, int32_t used);

// The value truncated toward zero and clamped to the 32-bit range.
int32_t TruncateToInt32(double value);

// Seconds between power recoveries (at least 1) and the power each gives.
int32_t GetPowerRecoverInterval();
int32_t GetPowerRecoverValue();
// The protection of a slot without armour ("Formula.xml": head, body and
// leg defence, 0 unless set; move speed per cent, 100 unless set).
int32_t GetPlayerDefaultHeadDefence();
int32_t GetPlayerDefaultBodyDefence();
int32_t GetPlayerDefaultLegDefence();
int32_t GetPlayerDefaultMoveSpeedPercent();
// Durability lost in a battle of so many minutes: the truncation of
// minutes x "mhp_a" + "mhp_b" + 0.5.
int32_t DurabilityLossForMinutes(int32_t minutes);

// The tables the records read: the ones set here, else the running game
// system's. May be null.
const CTableMng* RecordTables();
void SetRecordTables(const CTableMng* tables);
IDebugConsole* RecordConsole();
// The merchandise row of an id from 1 on in those tables; false for other
// ids and for rows that cannot be read.
bool ReadRecordMerchandise(int32_t merchandiseId, SMerchandiseDesc* row);

// Seconds on the server's clock (the formula host's clock, else the
// device's).
int64_t RecordServerTime();
// The local calendar of a server time; false when it has none.
bool RecordCalendar(int64_t serverTime, std::tm* out);
// A number that differs for every calendar day (year and day of the year);
// -1 without a calendar.
int32_t RecordDayKey(int64_t serverTime);
// Minutes since local midnight; -1 without a calendar.
int32_t RecordMinuteOfDay(int64_t serverTime);

// The game mode is none of the online modes.
bool IsRecordOfflineMode();
// A battle state runs.
bool IsRecordBattleRunning();
// The installed game-server requests, or null.
IGameServerRequests* RecordRequests();
