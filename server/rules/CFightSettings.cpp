/*
 * Reads the fight limits and the gift cards from the settings. Parse resets to the defaults, then
 * checks each section that is present. The fight section may leave keys out, but the gift section
 * must bring prices and pools for all the rows. Parsing stops at the first error, by which time
 * earlier fields may already be set.
 */
#include "server/rules/CFightSettings.h"

#include <json-c/json.h>

#include "server/SettingFields.h"

using SettingFields::ReadInt;

namespace {

constexpr int64_t kInt32Max = 2147483647;

}  // namespace

bool CFightSettings::Parse(json_object* root, std::string& error) {
  *this = CFightSettings();
  json_object* fight = nullptr;
  json_object* gift = nullptr;
  if (json_object_object_get_ex(root, "fight", &fight) && !ParseFight(fight, error)) return false;
  return !json_object_object_get_ex(root, "fight_gift", &gift) || ParseGift(gift, error);
}

bool CFightSettings::ParseFight(json_object* fight, std::string& error) {
  if (!json_object_is_type(fight, json_type_object)) {
    error = "\"fight\" must be an object";
    return false;
  }
  constexpr int64_t kDay = 86400;
  return ReadInt(fight, "min_sec", 1, kDay, minSeconds, "fight: ", error) &&
         ReadInt(fight, "margin_sec", 0, kDay, marginSeconds, "fight: ", error) &&
         ReadInt(fight, "max_sec", 1, kDay, maxSeconds, "fight: ", error) &&
         ReadInt(fight, "gold_per_min", 0, 1000000, goldPerMinute, "fight: ", error) &&
         ReadInt(fight, "pop_per_min", 0, 1000000, popPerMinute, "fight: ", error) &&
         ReadInt(fight, "exp_per_min", 0, 1000000, expPerMinute, "fight: ", error) &&
         ReadInt(fight, "kills_per_min", 1, 10000, killsPerMinute, "fight: ", error);
}

bool CFightSettings::ParseGift(json_object* gift, std::string& error) {
  json_object* prices = nullptr;
  json_object* pools = nullptr;
  // The order matters: both members must be found and be arrays before their lengths are asked
  // for. The equal lengths then let one row index serve both lists.
  if (!json_object_is_type(gift, json_type_object) || !json_object_object_get_ex(gift, "prices", &prices) ||
      !json_object_object_get_ex(gift, "pools", &pools) || !json_object_is_type(prices, json_type_array) ||
      !json_object_is_type(pools, json_type_array) || json_object_array_length(prices) != kRows ||
      json_object_array_length(pools) != kRows) {
    error = "\"fight_gift\" must have \"prices\" and \"pools\", one per card row (3)";
    return false;
  }
  for (int row = 0; row < kRows; ++row) {
    json_object* price = json_object_array_get_idx(prices, row);
    // Compared at 64 bits before the cast, so 3000000000 is refused instead of wrapping to another
    // price.
    if (!json_object_is_type(price, json_type_int) || json_object_get_int64(price) < 0 ||
        json_object_get_int64(price) > kInt32Max) {
      error = "fight_gift: every price must be an integer from 0 to 2147483647";
      return false;
    }
    giftPrices[row] = static_cast<int32_t>(json_object_get_int64(price));
    json_object* pool = json_object_array_get_idx(pools, row);
    // A pool that is not an array counts as size 0 and ends in the empty pool error below.
    const size_t size = json_object_is_type(pool, json_type_array) ? json_object_array_length(pool) : 0;
    for (size_t i = 0; i < size; ++i) {
      SGift entry;
      json_object* item = json_object_array_get_idx(pool, i);
      // merchandiseId starts at 0 and ReadInt accepts 1 or more, so a 0 here means res_id was left
      // out. A missing weight stays 1.
      if (!json_object_is_type(item, json_type_object) ||
          !ReadInt(item, "res_id", 1, kInt32Max, entry.merchandiseId, "fight_gift pool: ", error) ||
          !ReadInt(item, "weight", 1, 1000000, entry.weight, "fight_gift pool: ", error) ||
          entry.merchandiseId == 0) {
        // Covers the cases where ReadInt wrote nothing, an entry that is no object or lacks
        // res_id; a message from ReadInt is kept.
        if (error.empty()) error = "fight_gift: every pool entry must be an object with \"res_id\"";
        return false;
      }
      // Appends, so the pools must start empty, as the reset in Parse ensures.
      giftPools[row].push_back(entry);
    }
    if (giftPools[row].empty()) {
      error = "fight_gift: every card row needs a pool with at least one gift";
      return false;
    }
  }
  return true;
}
