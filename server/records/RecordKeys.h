#pragma once
// The keys of the player record the server reads and writes inside its
// containers (the containers and the entry reply's own names are in
// ApiNames::Record), and the kinds of gift a player receives.
namespace RecordKeys {

// "role_info".
constexpr const char* kUid = "uid";
constexpr const char* kNickname = "nickname";
constexpr const char* kUserTitle = "user_title";
constexpr const char* kAvatarUrl = "avatar_url";
constexpr const char* kLevel = "level";
constexpr const char* kGold = "gold";
constexpr const char* kPoint = "point";
constexpr const char* kPop = "pop";
constexpr const char* kPower = "power";
constexpr const char* kPowerMarkTime = "power_mark_time";
constexpr const char* kEnergy = "energy";
constexpr const char* kEnergyMarkTime = "energy_mark_time";
constexpr const char* kUpgradeUserPropId = "upgrade_user_prop_id";
constexpr const char* kUpgradeEffectedTime = "upgrade_effected_time";
constexpr const char* kUpgradeType = "upgrade_type";
constexpr const char* kUpgradeNotice = "upgrade_notice";
// The counters that start again at 0 each local day.
constexpr const char* kDailyResetCounters[] = {
    "prop_deliver_day_buy_cnt", "upgrade_unfreeze_day_buy_cnt", "arena_unfreeze_day_buy_cnt", "power_day_buy_cnt",
    "user_share_day_cnt",       "gold_buy_day_cnt",             "chat_global_day_cnt",        "day_online_sec",
    "day_online_last_gift_sec", "arena_fight_day_cnt",          "arena_fight_day_buy_cnt",
};
constexpr const char* kBrokeragePrice = "brokerage_price";

// Entries of the lists.
constexpr const char* kUpid = "upid";
constexpr const char* kRid = "rid";
constexpr const char* kCnt = "cnt";           // props; a level's plays today
constexpr const char* kUnitsReady = "c_cnt";  // "uav_list"
constexpr const char* kBuilding = "b_cnt";
constexpr const char* kBuildStart = "b_s_t";
constexpr const char* kBuildProgress = "b_p_t";
constexpr const char* kHeroRank = "hero_rank";  // "stat_info"

// "config_info" values beside the two fatigue ones of ApiNames::Record.
constexpr const char* kFatiguePowerMaxVal = "fatigue_power_max_val";
constexpr const char* kFatigueEnergyMaxVal = "fatigue_energy_max_val";
constexpr const char* kPropUpgradeFreezeTime = "prop_upgrade_freeze_time";
// "instance_list" entries.
constexpr const char* kIid = "iid";
constexpr const char* kSu = "su";

// The kinds of gift (the body's "type").
enum EGiftType { kGiftGold = 101, kGiftPoint = 102, kGiftPop = 103, kGiftItem = 201 };

}  // namespace RecordKeys
