/*
 * Turns the arena section into checked fields and answers lookups on them. Parse resets the
 * object, then reads the plain numbers, both price lists, the rank gifts and the bots, stopping
 * with a message at the first bad part, so a false return may leave fields half filled. The
 * lookups lean on what parsing checked: GiftFor on rising bands, FindBot on distinct uids.
 * ResolveOwnPortraits belongs after Parse, which would wipe its work.
 */
#include "server/rules/CArenaSettings.h"

#include <json-c/json.h>

#include <algorithm>

#include "net/wire/CHttpAddress.h"
#include "net/wire/CWireReader.h"
#include "server/SettingFields.h"
#include "server/http/NumberedFileName.h"

namespace {

// The largest int32_t, so a number that passed ReadBounded narrows without loss.
constexpr int64_t kMaxValue = 2147483647;

// A whole JSON number in [low, kMaxValue].
bool ReadBounded(json_object* object, const char* key, int64_t low, int64_t* value) {
  json_object* member = nullptr;
  // An absent key leaves *value alone and still succeeds: the caller's starting value is the
  // default, or a 0 that marks a required key as missing.
  if (!json_object_object_get_ex(object, key, &member)) return true;
  if (!json_object_is_type(member, json_type_int)) return false;
  const int64_t number = json_object_get_int64(member);
  if (number < low || number > kMaxValue) return false;
  *value = number;
  return true;
}

// An address of this server's portrait path with a portrait's name.
bool IsOwnPortrait(const std::string& address) {
  const std::string prefix = CArenaSettings::kOwnPortraitPrefix;
  return address.compare(0, prefix.size(), prefix) == 0 &&
         CArenaSettings::IsOwnPortraitName(address.substr(std::min(prefix.size(), address.size())));
}

}  // namespace

bool CArenaSettings::Parse(json_object* root, int64_t firstUid, std::string& error) {
  *this = CArenaSettings();
  json_object* arena = nullptr;
  if (!json_object_object_get_ex(root, "arena", &arena)) return true;
  if (!json_object_is_type(arena, json_type_object)) {
    error = "\"arena\" must be an object";
    return false;
  }
  // ReadBounded writes 64 bits and freeFights holds 32, hence the local, which starts at the
  // default.
  int64_t free = freeFights;
  if (!ReadBounded(arena, "free_fights", 0, &free) || !ReadBounded(arena, "period_seconds", 60, &periodSeconds)) {
    error = "\"arena\": \"free_fights\" must be 0 or more and \"period_seconds\" 60 or more";
    return false;
  }
  freeFights = static_cast<int32_t>(free);
  return ParsePrices(arena, "fight_prices", fightPrices, error) &&
         ParsePrices(arena, "unfreeze_prices", unfreezePrices, error) && ParseGifts(arena, error) &&
         ParseBots(arena, firstUid, error);
}

bool CArenaSettings::ParsePrices(json_object* arena, const char* key, std::vector<int32_t>& prices,
                                 std::string& error) {
  json_object* list = nullptr;
  if (!json_object_object_get_ex(arena, key, &list)) return true;
  const bool isList = json_object_is_type(list, json_type_array);
  // Stops at the first bad entry, and the count below gives it away: [5, 0, 10] stores 5, stops at
  // 0, and 1 stored against 3 listed fails. This needs prices empty on entry, which the reset in
  // Parse provides.
  for (size_t i = 0; isList && i < json_object_array_length(list); ++i) {
    json_object* price = json_object_array_get_idx(list, i);
    const int64_t number = json_object_get_int64(price);
    if (!json_object_is_type(price, json_type_int) || number < 1 || number > kMaxValue) break;
    prices.push_back(static_cast<int32_t>(number));
  }
  if (!isList || prices.size() != json_object_array_length(list)) {
    error = std::string("\"arena\": \"") + key + "\" must be a list of prices of 1 or more";
    return false;
  }
  return true;
}

bool CArenaSettings::ParseGifts(json_object* arena, std::string& error) {
  json_object* list = nullptr;
  if (!json_object_object_get_ex(arena, "rank_gifts", &list)) return true;
  const bool isList = json_object_is_type(list, json_type_array);
  for (size_t i = 0; isList && i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    int64_t maxRank = 0;
    int64_t coins = 0;
    int64_t pops = 0;
    // Bands must rise strictly from above 0: with max_rank 1, 10, 5 the third entry stops the
    // loop, as 5 <= 10. A missing max_rank stays 0 and fails the same test; missing coins or pops
    // count as 0.
    const int32_t last = rankGifts.empty() ? 0 : rankGifts.back().maxRank;
    if (!json_object_is_type(entry, json_type_object) || !ReadBounded(entry, "max_rank", 1, &maxRank) ||
        !ReadBounded(entry, "coins", 0, &coins) || !ReadBounded(entry, "pops", 0, &pops) || maxRank <= last) {
      break;
    }
    rankGifts.push_back({static_cast<int32_t>(maxRank), static_cast<int32_t>(coins), static_cast<int32_t>(pops)});
  }
  if (!isList || rankGifts.size() != json_object_array_length(list)) {
    error = "\"arena\": \"rank_gifts\" must list {\"max_rank\", \"coins\", \"pops\"} with rising ranks";
    return false;
  }
  return true;
}

bool CArenaSettings::ParseBots(json_object* arena, int64_t firstUid, std::string& error) {
  json_object* list = nullptr;
  if (!SettingFields::ReadList(arena, "bots", kMaxBots, "", list, "\"arena\": ", error)) return false;
  if (list == nullptr) return true;
  for (size_t i = 0; i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    SBot bot;
    int64_t level = bot.level;
    int64_t rank = 0;
    // rank starts at 0, so rank > 0 makes hero_rank required, while a missing level keeps the
    // bot's default.
    const bool read = CWireReader::ReadInt64(entry, "uid", bot.uid) &&
                      CWireReader::ReadText(entry, "nick_name", bot.nickname) && !bot.nickname.empty() &&
                      ReadBounded(entry, "level", 1, &level) && ReadBounded(entry, "hero_rank", 1, &rank) && rank > 0;
    CWireReader::ReadText(entry, "clan_name", bot.clanName);
    CWireReader::ReadText(entry, "portrait_url", bot.portraitUrl);
    int64_t killText = 0;
    int64_t killSound = 0;
    int64_t gun = 0;
    const bool ids = ReadBounded(entry, "spf_txt_rid", 1, &killText) &&
                     ReadBounded(entry, "spf_sound_rid", 1, &killSound) && ReadBounded(entry, "gun_rid", 1, &gun);
    // FindBot searches the bots accepted so far, so a repeated uid is refused at its second entry.
    // The firstUid bound keeps bots and accounts apart.
    if (!read || !ids || bot.uid < 1 || bot.uid >= firstUid || FindBot(bot.uid) != nullptr ||
        (!bot.portraitUrl.empty() && !CHttpAddress::IsHttp(bot.portraitUrl) && !IsOwnPortrait(bot.portraitUrl))) {
      error = "\"arena\": bot " + std::to_string(i + 1) +
              " needs its own \"uid\" below the first uid, a \"nick_name\", a \"hero_rank\" of 1 or more, ids of "
              "1 or more and no address but http or one of this server's portraits";
      return false;
    }
    bot.level = static_cast<int32_t>(level);
    bot.heroRank = static_cast<int32_t>(rank);
    bot.killText = static_cast<int32_t>(killText);
    bot.killSound = static_cast<int32_t>(killSound);
    bot.gun = static_cast<int32_t>(gun);
    bots.push_back(bot);
  }
  return true;
}

// The number bought is the index of the next price, held at the last: with {10, 20, 50}, 0 bought
// gives 10, 2 give 50 and 7 still 50. A negative count is taken as 0.
int32_t CArenaSettings::PriceAfter(const std::vector<int32_t>& prices, int64_t boughtToday) {
  if (prices.empty()) return 0;
  if (boughtToday < 0) boughtToday = 0;
  return prices[boughtToday < static_cast<int64_t>(prices.size()) ? boughtToday : prices.size() - 1];
}

const CArenaSettings::SRankGift* CArenaSettings::GiftFor(int64_t rank) const {
  if (rank < 1) return nullptr;
  // The first band reaching the rank wins, which relies on their rising order: with bands 1, 10
  // and 100, rank 5 gets the second and rank 101 gets null.
  for (const SRankGift& gift : rankGifts) {
    if (rank <= gift.maxRank) return &gift;
  }
  return nullptr;
}

// The pointer leads into bots, so it holds only until that vector changes.
const CArenaSettings::SBot* CArenaSettings::FindBot(int64_t uid) const {
  for (const SBot& bot : bots) {
    if (bot.uid == uid) return &bot;
  }
  return nullptr;
}

void CArenaSettings::ResolveOwnPortraits(const std::string& serverRoot) {
  for (SBot& bot : bots) {
    if (IsOwnPortrait(bot.portraitUrl)) bot.portraitUrl = serverRoot + bot.portraitUrl;
  }
}

bool CArenaSettings::IsOwnPortraitName(const std::string& name) { return IsNumberedFileName(name, "portrait", ".png"); }
