/*
 * Reads the two draw events from the settings and offers the arithmetic for drawing from their
 * gift lists. Parse resets everything, then hands each section that is present to its own parser;
 * both send their lists through ParseGifts, which checks types, weights and top places. A draw
 * takes TotalWeight, rolls below it and passes the roll to Pick on the same list. The first error
 * ends parsing and may leave fields half filled.
 */
#include "server/rules/CEventSettings.h"

#include <json-c/json.h>

#include <algorithm>

#include "net/wire/ApiNames.h"
#include "server/SettingFields.h"

namespace Event = ApiNames::Event;

namespace {

constexpr int64_t kEventSettingMax = 2147483647;
constexpr int32_t kEventMaxWeight = 1000000;

}  // namespace

bool CEventSettings::Parse(json_object* root, std::string& error) {
  *this = CEventSettings();
  json_object* capsuleObject = nullptr;
  json_object* luckyObject = nullptr;
  if (json_object_object_get_ex(root, "capsule_toy", &capsuleObject) && !ParseCapsule(capsuleObject, error)) {
    return false;
  }
  // An absent section is a success and leaves its gift lists empty; one that is present must
  // parse.
  return !json_object_object_get_ex(root, "lucky_house", &luckyObject) || ParseLucky(luckyObject, error);
}

bool CEventSettings::ParseCapsule(json_object* object, std::string& error) {
  const std::string where = "\"capsule_toy\": ";
  if (!json_object_is_type(object, json_type_object)) {
    error = where + "must be an object";
    return false;
  }
  json_object* gifts = nullptr;
  // gifts stays null when the key is absent, which ParseGifts takes as an empty list.
  json_object_object_get_ex(object, "gifts", &gifts);
  return SettingFields::ReadInt(object, "interval_seconds", 1, kEventSettingMax, capsule.intervalSeconds, where, error) &&
         SettingFields::ReadInt(object, "price", 1, 1000000, capsule.price, where, error) &&
         ParseGifts(gifts, where, false, false, capsule.gifts, error);
}

bool CEventSettings::ParseLucky(json_object* object, std::string& error) {
  const std::string where = "\"lucky_house\": ";
  if (!json_object_is_type(object, json_type_object)) {
    error = where + "must be an object";
    return false;
  }
  json_object* junior = nullptr;
  json_object* senior = nullptr;
  json_object_object_get_ex(object, "junior_gifts", &junior);
  json_object_object_get_ex(object, "senior_gifts", &senior);
  return SettingFields::ReadInt(object, "junior_free_per_day", 0, 100, lucky.juniorFreePerDay, where, error) &&
         SettingFields::ReadInt(object, "senior_free_seconds", 1, kEventSettingMax, lucky.seniorFreeSeconds, where, error) &&
         SettingFields::ReadInt(object, "price", 1, 1000000, lucky.price, where, error) &&
         SettingFields::ReadInt(object, "pool_share_percent", 0, 100, lucky.poolSharePercent, where, error) &&
         SettingFields::ReadInt(object, "pool_start", 0, 100000000, lucky.poolStart, where, error) &&
         SettingFields::ReadInt(object, "period_start", 0, kEventSettingMax, lucky.periodStart, where, error) &&
         SettingFields::ReadInt(object, "period_days", 1, 3650, lucky.periodDays, where, error) &&
         ParseGifts(junior, where + "junior_gifts: ", true, false, lucky.junior, error) &&
         ParseGifts(senior, where + "senior_gifts: ", true, true, lucky.senior, error);
}

bool CEventSettings::ParseGifts(json_object* list, const std::string& where, bool luckyTypes, bool jackpot,
                                std::vector<SGift>& gifts, std::string& error) {
  if (list == nullptr) return true;
  if (!json_object_is_type(list, json_type_array) || json_object_array_length(list) > kMaxGifts) {
    error = where + "the gifts must be a list of at most " + std::to_string(kMaxGifts);
    return false;
  }
  // Indexed by the place itself, 1 to kTopPlaces. Slot 0 stands for no place and is never tested,
  // so many gifts may share it.
  bool placeTaken[kTopPlaces + 1] = {};
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    const std::string at = where + "gift " + std::to_string(i + 1) + ": ";
    if (!json_object_is_type(entry, json_type_object)) {
      error = at + "must be an object";
      return false;
    }
    SGift gift;
    // Ids are positions counted from 1, so reordering or inserting gifts in the settings changes
    // the ids of those after.
    gift.giftId = static_cast<int32_t>(i + 1);
    if (!SettingFields::ReadInt(entry, "gift_type", Event::kGiftMerchandise,
                                luckyTypes ? Event::kGiftJackpot : Event::kGiftMerchandise, gift.giftType, at, error) ||
        !SettingFields::ReadInt(entry, "res_id", 0, kEventSettingMax, gift.resId, at, error) ||
        !SettingFields::ReadInt(entry, "cnt", 1, kMaxCount, gift.count, at, error) ||
        !SettingFields::ReadInt(entry, "weight", 1, kEventMaxWeight, gift.weight, at, error) ||
        !SettingFields::ReadInt(entry, "top", 0, kTopPlaces, gift.top, at, error)) {
      return false;
    }
    // The jackpot needs a list that allows it and a res_id of 0, and any other type needs 1 or
    // more. As res_id starts at 0, leaving it out suits the jackpot alone.
    if (gift.giftType == Event::kGiftJackpot ? !jackpot || gift.resId != 0 : gift.resId < 1) {
      error = at + (gift.giftType == Event::kGiftJackpot ? "only the senior house has a jackpot, without \"res_id\""
                                                          : "needs a positive \"res_id\"");
      return false;
    }
    if (gift.top != 0 && placeTaken[gift.top]) {
      error = at + "top place " + std::to_string(gift.top) + " is taken twice";
      return false;
    }
    placeTaken[gift.top] = true;
    gifts.push_back(gift);
  }
  return true;
}

// Walks the weights, taking each passed one off the roll: with weights 10, 30, 60 a roll of 35
// passes the first, becomes 25 and lands on the second. A roll past the total gives the last gift.
// The list must hold at least one gift, and the reference points into it.
const CEventSettings::SGift& CEventSettings::Pick(const std::vector<SGift>& gifts, int64_t roll) {
  for (const SGift& gift : gifts) {
    if (roll < gift.weight) return gift;
    roll -= gift.weight;
  }
  return gifts.back();
}

// An empty list gives 0, which leaves no valid roll for Pick, so a caller has to rule that out
// first.
int64_t CEventSettings::TotalWeight(const std::vector<SGift>& gifts) {
  int64_t total = 0;
  for (const SGift& gift : gifts) total += gift.weight;
  return total;
}

std::vector<CEventSettings::SGift> CEventSettings::TopGifts(const std::vector<SGift>& gifts) {
  std::vector<SGift> top;
  for (const SGift& gift : gifts) {
    if (gift.top != 0) top.push_back(gift);
  }
  // ParseGifts lets a place be taken once per list, so a parsed list has no ties and the order is
  // fixed. The result holds copies.
  std::sort(top.begin(), top.end(), [](const SGift& a, const SGift& b) { return a.top < b.top; });
  return top;
}
