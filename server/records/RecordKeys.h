#pragma once
// What only the server keeps of the player record's keys (the shared ones
// are in ApiNames::Record): the counters its daily reset clears, and the
// kinds of gift a player receives.
namespace RecordKeys {

// The counters that start again at 0 each local day.
constexpr const char* kDailyResetCounters[] = {
    "prop_deliver_day_buy_cnt", "upgrade_unfreeze_day_buy_cnt", "arena_unfreeze_day_buy_cnt", "power_day_buy_cnt",
    "user_share_day_cnt",       "gold_buy_day_cnt",             "day_online_sec",
    "day_online_last_gift_sec", "arena_fight_day_cnt",          "arena_fight_day_buy_cnt",
};

// When a request last brought the record to the clock (between entries).
constexpr const char* kDayMarkTime = "day_mark_time";

// The kinds of gift (the body's "type").
enum EGiftType { kGiftGold = 101, kGiftPoint = 102, kGiftPop = 103, kGiftItem = 201 };

}  // namespace RecordKeys
