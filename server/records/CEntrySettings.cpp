/*
 * Turns the JSON settings root into the plain members that the entry reply and the record clock
 * read. Parse runs one reader per section, and each copies what it keeps into numbers or JSON
 * text, so the object holds no pointer into the tree afterwards. The first reader that fails ends
 * the run with its message in `error`; sections read before it stay filled, so the members count
 * only after a true return.
 */
#include "server/records/CEntrySettings.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "server/SettingFields.h"
#include "server/records/CRecordGifts.h"
#include "server/records/RecordKeys.h"
#include "server/store/CRecordStore.h"

using SettingFields::ReadInt;

namespace {

// Returns a pointer that still belongs to `object`. An absent key and a value of the wrong type
// both give null, so a caller that must tell them apart has to look the key up itself.
json_object* Member(json_object* object, const char* key, json_type type) {
  json_object* member = nullptr;
  if (!json_object_object_get_ex(object, key, &member) || !json_object_is_type(member, type)) return nullptr;
  return member;
}

// A JSON null or a number in quotes does not count, since json-c gives those other types.
bool IsNumber(json_object* value) {
  return json_object_is_type(value, json_type_int) || json_object_is_type(value, json_type_double);
}

constexpr int64_t kInt32Max = 2147483647;

}  // namespace

// The reset on entry makes a second Parse start from the defaults rather than add to the old
// lists. It also empties dailyAllowances, which no reader here fills, so that list has to be
// filled after Parse.
bool CEntrySettings::Parse(json_object* root, std::string& error) {
  *this = CEntrySettings();
  // The && chain stops at the first failure, which keeps that section's message. The offset may be
  // up to 14 hours either way (50400 seconds), and a unit takes from 1 second to 30 days (2592000
  // seconds) to build.
  return ParseNewPlayer(root, error) && ParseConfigInfo(root, error) && ParseFormula(root, error) &&
         ParseLists(root, error) && ParseWelcomeGifts(root, error) &&
         ReadInt(root, "utc_offset_seconds", -14 * 3600, 14 * 3600, utcOffsetSeconds, "", error) &&
         ReadInt(root, "unit_build_seconds", 1, 30 * 86400, unitBuildSeconds, "", error);
}

bool CEntrySettings::ParseNewPlayer(json_object* root, std::string& error) {
  json_object* record = nullptr;
  // Without one a player's first entry is refused.
  if (!json_object_object_get_ex(root, "new_player", &record)) return true;
  // A key that is present but null gets here too and is refused, while an absent key was accepted
  // above.
  if (!json_object_is_type(record, json_type_object) ||
      Member(record, ApiNames::Record::kRoleInfo, json_type_object) == nullptr) {
    error = "\"new_player\" must be an object with a \"role_info\" object";
    return false;
  }
  // Containers and, beside them, plain values (the bag in use), as the
  // reply carries them.
  json_object_object_foreach(record, key, value) {
    // Only the record's top level is checked: a fraction, a boolean or a null beside "role_info"
    // is refused, but the same value deeper inside a container passes.
    if (!json_object_is_type(value, json_type_array) && !json_object_is_type(value, json_type_object) &&
        !json_object_is_type(value, json_type_int) && !json_object_is_type(value, json_type_string)) {
      error = std::string("\"new_player\": \"") + key + "\" must be a list, an object, an integer or a text";
      return false;
    }
  }
  // json-c owns the returned text and frees it with the object, so it is copied into the string at
  // once.
  newPlayer = json_object_to_json_string_ext(record, JSON_C_TO_STRING_PLAIN);
  // The starting record may take at most a quarter of the store's body limit, which leaves the
  // rest for what play adds to it.
  if (newPlayer.size() > CRecordStore::kMaxBodyBytes / 4) {
    error = "\"new_player\" is too large";
    return false;
  }
  return true;
}

// Works on its own object, so that filling in defaults does not change the caller's tree. `info`
// is owned here, and each way out has to release it once.
bool CEntrySettings::ParseConfigInfo(json_object* root, std::string& error) {
  json_object* given = nullptr;
  json_object* info = json_object_new_object();
  if (json_object_object_get_ex(root, ApiNames::Record::kConfigInfo, &given)) {
    if (!json_object_is_type(given, json_type_object)) {
      error = "\"config_info\" must be an object";
      json_object_put(info);
      return false;
    }
    json_object_object_foreach(given, key, value) {
      if (!IsNumber(value)) {
        error = std::string("\"config_info\": \"") + key + "\" must be a number";
        json_object_put(info);
        return false;
      }
      // Adding hands one reference over to `info`, so json_object_get takes an extra one first.
      // Without it both trees would release the same value.
      json_object_object_add(info, key, json_object_get(value));
    }
  }
  const std::string where = "\"config_info\": ";
  // Has no member of its own: the freeze time is range-checked here and then lives on only in the
  // configInfo text.
  int32_t freezeTime = kDefaultUpgradeFreezeTime;
  bool read = ReadInt(info, ApiNames::Record::kFatiguePowerInterval, 1, 86400, powerInterval, where, error) &&
              ReadInt(info, ApiNames::Record::kFatiguePowerRecoverVal, 0, 100000, powerRecover, where, error) &&
              ReadInt(info, ApiNames::Record::kFatiguePowerMaxVal, 0, 100000, powerMax, where, error) &&
              ReadInt(info, ApiNames::Record::kFatigueEnergyMaxVal, 0, 100000, energyMax, where, error) &&
              ReadInt(info, ApiNames::Record::kPropUpgradeFreezeTime, 0, 30 * 86400, freezeTime, where, error);
  if (read) {
    // The client sees every value the records use, sent or default.
    const std::pair<const char*, int32_t> filled[] = {
        {ApiNames::Record::kFatiguePowerInterval, powerInterval},
        {ApiNames::Record::kFatiguePowerRecoverVal, powerRecover},
        {ApiNames::Record::kFatiguePowerMaxVal, powerMax},
        {ApiNames::Record::kFatigueEnergyMaxVal, energyMax},
        {ApiNames::Record::kPropUpgradeFreezeTime, freezeTime},
    };
    // Adding an existing key replaces its value. A section that sets only the power interval, to
    // 600, ends up with 600, 10, 200, 50 and 900 for these five.
    for (const auto& value : filled) json_object_object_add(info, value.first, json_object_new_int64(value.second));
    // The null third argument only asks whether the key exists, so a value given in the settings
    // wins over the 0.
    if (!json_object_object_get_ex(info, ApiNames::Record::kShowNavAdBar, nullptr)) {
      json_object_object_add(info, ApiNames::Record::kShowNavAdBar, json_object_new_int64(0));
    }
    // Has to come before the release below, which frees the text along with `info`.
    configInfo = json_object_to_json_string_ext(info, JSON_C_TO_STRING_PLAIN);
  }
  json_object_put(info);
  return read;
}

bool CEntrySettings::ParseFormula(json_object* root, std::string& error) {
  json_object* given = nullptr;
  if (!json_object_object_get_ex(root, "formula", &given)) return true;
  if (!json_object_is_type(given, json_type_object)) {
    error = "\"formula\" must be an object";
    return false;
  }
  json_object_object_foreach(given, key, value) {
    if (!IsNumber(value)) {
      error = std::string("\"formula\": \"") + key + "\" must be a number";
      return false;
    }
    // The number is kept as text, so 3 is stored as "3".
    formula.emplace_back(key, json_object_get_string(value));
  }
  return true;
}

// One loop reads three lists of number pairs, driven by a table of key names and upper limits.
// `error` must come in empty, because the loop uses an empty message to recognise an entry that is
// no object.
bool CEntrySettings::ParseLists(json_object* root, std::string& error) {
  json_object* prices = Member(root, "prices", json_type_object);
  if (prices != nullptr &&
      !(ReadInt(prices, ApiNames::Record::kRelivePrice, 0, kInt32Max, relivePrice, "\"prices\": ", error) &&
        ReadInt(prices, ApiNames::Record::kBrokeragePrice, 0, kInt32Max, brokeragePrice, "\"prices\": ", error))) {
    return false;
  }
  struct SList {
    const char* key;
    const char* first;
    const char* second;
    int64_t firstMost;
    int64_t secondMost;
  } const lists[] = {
      {"energy_times", ApiNames::Record::kHour, ApiNames::Record::kMinute, 23, 59},
      {"fatigue_deduct", ApiNames::Record::kFightType, ApiNames::Record::kVal, kInt32Max, 100000},
      {ApiNames::Record::kInstanceList, ApiNames::Record::kIid, ApiNames::Record::kSu, kInt32Max, 1},
  };
  for (const SList& list : lists) {
    json_object* array = nullptr;
    if (!json_object_object_get_ex(root, list.key, &array)) continue;
    if (!json_object_is_type(array, json_type_array)) {
      error = std::string("\"") + list.key + "\" must be a list";
      return false;
    }
    for (size_t i = 0; i < json_object_array_length(array); ++i) {
      json_object* entry = json_object_array_get_idx(array, i);
      const std::string where = std::string("\"") + list.key + "\" entry " + std::to_string(i + 1) + ": ";
      // ReadInt accepts nothing below 0 here, so a -1 that is still there after reading means the
      // key was absent.
      int32_t first = -1;
      int32_t second = -1;
      if (!json_object_is_type(entry, json_type_object) ||
          !ReadInt(entry, list.first, 0, list.firstMost, first, where, error) ||
          !ReadInt(entry, list.second, 0, list.secondMost, second, where, error)) {
        // The type test comes first and writes no message, whereas a failed ReadInt has already
        // named the bad key.
        if (error.empty()) error = where + "must be an object";
        return false;
      }
      if (first < 0 || second < 0) {
        error = where + "needs \"" + list.first + "\" and \"" + list.second + "\"";
        return false;
      }
      // Comparing the key pointers is enough, as `list` refers to a row of this same table. A
      // fourth row would need its own branch, or its pairs would land in `instances`.
      std::vector<SPair>& pairs = list.key == lists[0].key   ? energyTimes
                                  : list.key == lists[1].key ? fatigueDeduct
                                                             : instances;
      // Duplicates are kept in order; for fatigueDeduct, CFatigueCost::Cost uses the first match.
      pairs.emplace_back(first, second);
    }
  }
  return true;
}

// Each gift is parsed only to test it; what is stored is its JSON text, for the entry to read
// again.
bool CEntrySettings::ParseWelcomeGifts(json_object* root, std::string& error) {
  json_object* list = nullptr;
  if (!SettingFields::ReadList(root, "welcome_gifts", kMaxWelcomeGifts, "gifts", list, "", error)) return false;
  if (list == nullptr) return true;
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    const std::string body = json_object_to_json_string_ext(entry, JSON_C_TO_STRING_PLAIN);
    // The same reader the entry gives them with: a gift it would keep back
    // is refused here.
    CRecordGifts::SGift gift;
    std::string why;
    if (!CRecordGifts::Read(body, gift, why)) {
      error = "\"welcome_gifts\" entry " + std::to_string(i + 1) + ": " + why;
      return false;
    }
    welcomeGifts.push_back(body);
  }
  return true;
}
