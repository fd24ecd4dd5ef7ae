/*
 * Turns the "seed_players" list into checked SSeed records. Parse walks the list, lets ParseSeed
 * test each entry by itself, then compares it with the earlier entries for repeated uids and
 * nicknames. ParseSeed writes messages without a position, and Parse puts the entry's index in
 * front. Reading stops at the first bad entry, and the seeds before it stay in `seeds`.
 */
#include "server/rules/CSeedSettings.h"

#include <json-c/json.h>

#include <set>

#include "net/wire/ApiNames.h"
#include "server/SettingFields.h"
#include "server/rules/CArenaSettings.h"

namespace {

constexpr int64_t kSeedMaxValue = 2147483647;
constexpr int64_t kSeedMaxLevel = 1000;
// The counter's accounts are taken to stay below first uid + this.
constexpr int64_t kCounterSpan = 4294967296LL;

// A missing key is an error only when `required`; otherwise `text` keeps what it held. The limit
// counts bytes, so a nickname in multi-byte characters fits fewer of them.
bool SeedText(json_object* entry, const char* key, size_t maxBytes, bool required, std::string& text) {
  json_object* member = nullptr;
  if (!json_object_object_get_ex(entry, key, &member)) return !required;
  if (!json_object_is_type(member, json_type_string)) return false;
  text = json_object_get_string(member);
  return (!required || !text.empty()) && text.size() <= maxBytes && text.find('\0') == std::string::npos;
}

// Takes JSON integers only: 5.0 or "5" is refused. `value` is written before the range check, so
// it means nothing after false.
bool SeedInt(json_object* member, int64_t low, int64_t high, int64_t& value) {
  if (!json_object_is_type(member, json_type_int)) return false;
  value = json_object_get_int64(member);
  return value >= low && value <= high;
}

}  // namespace

bool CSeedSettings::Parse(json_object* root, int64_t firstUid, const CArenaSettings& arena, std::string& error) {
  seeds.clear();
  json_object* list = nullptr;
  if (!SettingFields::ReadList(root, "seed_players", kMaxSeeds, "players", list, "", error)) return false;
  if (list == nullptr) return true;
  std::set<int64_t> uids;
  std::set<std::string> nicknames;
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    SSeed seed;
    const std::string where = "\"seed_players\"[" + std::to_string(i) + "]: ";
    if (!ParseSeed(json_object_array_get_idx(list, i), firstUid, arena, seed, error)) {
      error = where + error;
      return false;
    }
    if (!uids.insert(seed.uid).second || !nicknames.insert(seed.nickname).second) {
      error = where + "a uid or nickname given twice";
      return false;
    }
    // Moved only now, since the sets above had to copy the nickname first.
    seeds.push_back(std::move(seed));
  }
  return true;
}

bool CSeedSettings::ParseSeed(json_object* entry, int64_t firstUid, const CArenaSettings& arena, SSeed& seed,
                              std::string& error) {
  json_object* member = nullptr;
  // The order matters: SeedInt fills `seed.uid` before the bot and range tests read it. With
  // `firstUid` 1000, uid 999 passes, 1000 to 4294968295 are refused, and 4294968296 passes, being
  // exactly 2^32 past it.
  if (!json_object_is_type(entry, json_type_object) || !json_object_object_get_ex(entry, "uid", &member) ||
      !SeedInt(member, 1, INT64_MAX, seed.uid) || arena.FindBot(seed.uid) != nullptr ||
      (seed.uid >= firstUid && seed.uid - firstUid < kCounterSpan)) {
    error = "\"uid\" must be a positive uid below \"first_uid\" or 2^32 past it, and no bot's";
    return false;
  }
  if (!SeedText(entry, "nick_name", ApiNames::Account::kMaxNickname, true, seed.nickname) ||
      !SeedText(entry, "user_title", ApiNames::Account::kMaxUserTitle, false, seed.userTitle)) {
    error = "\"nick_name\" (1 to 20 bytes) and \"user_title\" (up to 20) must be texts";
    return false;
  }
  // SeedInt writes 64 bits, so the level goes through a local that starts at the default 1 and
  // keeps it when the key is absent. The bound of 1000 makes the cast back lossless.
  int64_t level = seed.level;
  if (json_object_object_get_ex(entry, "level", &member) && !SeedInt(member, 1, kSeedMaxLevel, level)) {
    error = "\"level\" must be 1 to " + std::to_string(kSeedMaxLevel);
    return false;
  }
  seed.level = static_cast<int32_t>(level);
  if (!json_object_object_get_ex(entry, ApiNames::Record::kStatInfo, &member)) return true;
  bool good = json_object_is_type(member, json_type_object);
  if (good) {
    json_object_object_foreach(member, key, value) {
      int64_t number = 0;
      // A JSON null arrives as a null pointer, which json-c does not count as an integer, so it is
      // refused like a text.
      if (!SeedInt(value, 0, kSeedMaxValue, number) || std::string(key) == ApiNames::Record::kHeroRank) {
        good = false;
        break;
      }
      seed.stats.emplace_back(key, number);
    }
  }
  if (!good) {
    // Hero ranks are the arena's to give.
    error = "\"stat_info\" must map names but \"hero_rank\" to counts of 0 or more";
    return false;
  }
  return true;
}
