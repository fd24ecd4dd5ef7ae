/*
 * Reads the gift settings into checked lists: sign-in days, login and online ladders and VIP
 * steps. Parse resets the object and runs the section parsers in turn until one fails, and all of
 * them rely on ReadGift to check a single gift. Gift types come in two numberings, paid and
 * record; RecordType translates the first into the second. A list that fails is emptied, but parts
 * read before it stay filled.
 */
#include "server/rules/CGiftSettings.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "server/SettingFields.h"

namespace {

namespace Gift = ApiNames::Gift;

const char* const kWhere = "\"gifts\": ";

// The list member, null when absent; false when it is there and no list.
bool ListOf(json_object* object, const char* key, json_object** list) {
  *list = nullptr;
  // An absent list succeeds with null, so callers test for null before asking its length. A JSON
  // null under the key is present but no array, and fails.
  if (!json_object_object_get_ex(object, key, list)) return true;
  return json_object_is_type(*list, json_type_array);
}

}  // namespace

int32_t CGiftSettings::RecordType(int32_t paidType) {
  switch (paidType) {
    case Gift::kPaidCoins:
      return Gift::kRecordCoins;
    case Gift::kPaidCredits:
      return Gift::kRecordCredits;
    case Gift::kPaidPops:
      return Gift::kRecordPops;
    case Gift::kPaidItem:
      return Gift::kRecordItem;
    default:
      // No record type matches; ReadGift relies on this falling outside its range check.
      return -1;
  }
}

bool CGiftSettings::ReadGift(json_object* object, const char* countKey, bool paid, SGift& gift) {
  // ReadInt's messages are dropped, since callers write one for the whole list or gift.
  std::string ignored;
  // These starting values make absent keys fail: a type of -1 is outside the record range and a
  // count of 0 is below 1.
  int64_t type = -1;
  int64_t count = 0;
  int64_t resId = 0;
  if (!json_object_is_type(object, json_type_object) ||
      !SettingFields::ReadInt(object, Gift::kGiftType, 0, 1000, type, kWhere, ignored) ||
      !SettingFields::ReadInt(object, countKey, 1, kMaxCount, count, kWhere, ignored) ||
      !SettingFields::ReadInt(object, Gift::kResId, 0, 2147483647, resId, kWhere, ignored) || count < 1) {
    return false;
  }
  // Both numberings are checked in record terms, so the wide bound of 1000 above is only a first
  // sieve. With paid set, 101 must translate to a record type, while a bare 0 to 4 is refused.
  const int32_t recordType = paid ? RecordType(static_cast<int32_t>(type)) : static_cast<int32_t>(type);
  if (recordType < Gift::kRecordCoins || recordType > Gift::kRecordCredits) return false;
  // An item names its merchandise.
  if (recordType == Gift::kRecordItem && resId <= 0) return false;
  // Written only after every check, so a failed read leaves gift untouched. The type keeps the
  // numbering of the settings; for a paid gift it still has to go through RecordType.
  gift.type = static_cast<int32_t>(type);
  gift.count = static_cast<int32_t>(count);
  gift.resId = static_cast<int32_t>(resId);
  return true;
}

bool CGiftSettings::Parse(json_object* root, std::string& error) {
  *this = CGiftSettings();
  json_object* gifts = nullptr;
  if (!json_object_object_get_ex(root, "gifts", &gifts)) return true;
  if (!json_object_is_type(gifts, json_type_object)) {
    error = "\"gifts\" must be an object";
    return false;
  }
  if (!SettingFields::ReadInt(gifts, "sign_pay_point", 0, kMaxCount, signPayPoint, kWhere, error)) return false;
  json_object* download = nullptr;
  if (json_object_object_get_ex(gifts, "download_gift", &download) &&
      !ReadGift(download, Gift::kGiftCnt, true, downloadGift)) {
    error = "\"gifts\": \"download_gift\" must be {\"gift_type\" 101, 102, 103 or 201, \"gift_cnt\" 1 or more, "
            "\"res_id\" for merchandise}";
    return false;
  }
  return ParseSignDays(gifts, error) && ParseLoginLadder(gifts, error) && ParseOnlineLadder(gifts, error) &&
         ParseVipGifts(gifts, error);
}

bool CGiftSettings::ParseSignDays(json_object* gifts, std::string& error) {
  json_object* list = nullptr;
  bool good = ListOf(gifts, "sign_days", &list);
  if (good && list != nullptr) {
    // A present list must be complete, one entry for each day up to the big gift's.
    good = json_object_array_length(list) == static_cast<size_t>(Gift::kBigGiftDay);
    for (size_t i = 0; good && i < json_object_array_length(list); ++i) {
      json_object* entry = json_object_array_get_idx(list, i);
      SGift day;
      int64_t weekDay = 0;
      std::string ignored;
      // The day must match the position, so signDays[0] is day 1 and later code can index by day.
      // If the second entry says 3, it fails against 2; a missing day stays 0 and fails as well.
      good = ReadGift(entry, Gift::kGiftCnt, true, day) &&
             SettingFields::ReadInt(entry, Gift::kWeekDay, 1, Gift::kBigGiftDay, weekDay, kWhere, ignored) &&
             weekDay == static_cast<int64_t>(i) + 1;
      signDays.push_back(day);
    }
  }
  if (!good) {
    signDays.clear();
    error = "\"gifts\": \"sign_days\" must list week days 1 to 8 in order, each with a gift";
  }
  return good;
}

bool CGiftSettings::ParseLoginLadder(json_object* gifts, std::string& error) {
  json_object* list = nullptr;
  bool good = ListOf(gifts, "login_ladder", &list);
  for (size_t i = 0; good && list != nullptr && i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    SLoginStep step;
    std::string ignored;
    // The index test comes first, so a 65th entry fails the whole list instead of being cut off.
    // The step is stored even when bad, as the clearing below removes it.
    good = i < Gift::kMaxLadderEntries && ReadGift(entry, Gift::kGiftCnt, false, step.gift) &&
           SettingFields::ReadInt(entry, Gift::kImgId, 0, 1000000, step.imgId, kWhere, ignored) &&
           SettingFields::ReadInt(entry, Gift::kColorR, 0, 255, step.red, kWhere, ignored) &&
           SettingFields::ReadInt(entry, Gift::kColorG, 0, 255, step.green, kWhere, ignored) &&
           SettingFields::ReadInt(entry, Gift::kColorB, 0, 255, step.blue, kWhere, ignored);
    loginLadder.push_back(step);
  }
  if (!good) {
    loginLadder.clear();
    error = "\"gifts\": \"login_ladder\" must list at most 64 days, each with a gift (types 0 to 4)";
  }
  return good;
}

bool CGiftSettings::ReadOnlineLadder(json_object* list, std::vector<SOnlineStep>& ladder) {
  // Cleared first and again on failure, so the caller's ladder ends up either complete or empty,
  // whatever it held before.
  ladder.clear();
  bool good = json_object_is_type(list, json_type_array);
  for (size_t i = 0; good && i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    SOnlineStep step;
    std::string ignored;
    int64_t seconds = 0;
    // Steps are told apart by their seconds: they rise.
    good = i < Gift::kMaxLadderEntries && ReadGift(entry, Gift::kCnt, false, step.gift) &&
           SettingFields::ReadInt(entry, ApiNames::Record::kGiftSec, 1, 86400, seconds, kWhere, ignored) &&
           (ladder.empty() || seconds > ladder.back().seconds);
    step.seconds = static_cast<int32_t>(seconds);
    ladder.push_back(step);
  }
  if (!good) ladder.clear();
  return good;
}

bool CGiftSettings::ParseOnlineLadder(json_object* gifts, std::string& error) {
  json_object* list = nullptr;
  // An absent key returns before ReadOnlineLadder runs and leaves onlineLadder as it was after the
  // reset.
  if (!json_object_object_get_ex(gifts, "online_ladder", &list) || ReadOnlineLadder(list, onlineLadder)) return true;
  error = "\"gifts\": \"online_ladder\" must list at most 64 steps of rising \"gift_sec\" (1 to 86400), each "
          "with a gift (types 0 to 4)";
  return false;
}

bool CGiftSettings::ParseVipGifts(json_object* gifts, std::string& error) {
  json_object* list = nullptr;
  bool good = ListOf(gifts, "vip_gifts", &list);
  for (size_t i = 0; good && list != nullptr && i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    SVipStep step;
    std::string ignored;
    json_object* day = nullptr;
    json_object* own = nullptr;
    // Either gift may be left out; one that is there must be whole.
    good = i < Gift::kMaxLadderEntries && json_object_is_type(entry, json_type_object) &&
           SettingFields::ReadInt(entry, Gift::kVipLvl, 1, 1000, step.level, kWhere, ignored) && step.level >= 1 &&
           (vipGifts.empty() || step.level > vipGifts.back().level) &&
           (!json_object_object_get_ex(entry, "day_gift", &day) || ReadGift(day, Gift::kGiftCnt, false, step.dayGift)) &&
           (!json_object_object_get_ex(entry, "lvl_gift", &own) || ReadGift(own, Gift::kGiftCnt, false, step.lvlGift));
    vipGifts.push_back(step);
  }
  if (!good) {
    vipGifts.clear();
    error = "\"gifts\": \"vip_gifts\" must list at most 64 rising \"vip_lvl\" (1 or more), each with an optional "
            "\"day_gift\" and \"lvl_gift\" (types 0 to 4)";
  }
  return good;
}

// Matches the exact level and does not fall back to a lower step: with steps 1 and 3, level 2
// gives null. The pointer leads into vipGifts and holds until that list changes.
const CGiftSettings::SVipStep* CGiftSettings::VipStepOf(int32_t level) const {
  for (const SVipStep& step : vipGifts) {
    if (step.level == level) return &step;
  }
  return nullptr;
}
