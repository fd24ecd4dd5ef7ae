/*
 * Keeps a player's fight results inside the JSON record: an entry per map, counters per kind of
 * fight, and the hero rank. Count builds its key names from a row of kBlocks and writes to the
 * object that Stats finds or creates. Entries returned here belong to the record and must not be
 * released by the caller. A hero rank below 1 means unranked, and a smaller rank is the better
 * one.
 */
#include "server/records/CFightRecord.h"

#include <json-c/json.h>

#include <algorithm>
#include <string>

#include "net/wire/ApiNames.h"
#include "server/records/RecordFields.h"

namespace {

// A block's key prefix and the names of its count and outcome keys (null
// where the block keeps none).
struct SBlockKeys {
  const char* prefix;
  bool fights;  // kills, deaths, head shots and combo
  const char* count;
  const char* win;
  const char* tie;
  const char* lose;
};

// Indexed directly by EBlock, so the rows must stay in the order of that enum. The two arena rows
// share a prefix but not their count and outcome keys, which keeps attacks and defences apart.
const SBlockKeys kBlocks[] = {
    {"stage_", true, "cnt", nullptr, nullptr, nullptr},
    {"arena_", true, "attackcnt", "attackwin", "attacktie", "attacklose"},
    {"arena_", false, "defencecnt", "defencewin", "defencetie", "defencelose"},
    {"tangled_", true, "cnt", "win", "tie", "lose"},
    {"multifight_", true, "cnt", "win", "tie", "lose"},
    {"multicoop_", true, "cnt", "win", "tie", "lose"},
};

// A missing counter starts from 0, and the sum is clamped rather than allowed to overflow.
void AddTo(json_object* stats, const std::string& key, int64_t amount) {
  RecordFields::SetInt(stats, key.c_str(), RecordFields::AddClamped(RecordFields::Int(stats, key.c_str(), 0), amount));
}

// A missing maximum reads as 0, so a combo of 0 writes nothing.
void KeepLarger(json_object* stats, const char* key, int64_t value) {
  if (value > RecordFields::Int(stats, key, 0)) RecordFields::SetInt(stats, key, RecordFields::Clamp32(value));
}

}  // namespace

// With `create` false the record is left as it is and an unknown map gives null; otherwise a new
// entry with level 0 and count 0 is appended.
json_object* CFightRecord::LevelEntry(json_object* record, int64_t mapId, bool create) {
  json_object* levels = RecordFields::List(record, ApiNames::Record::kLevelList);
  for (size_t i = 0; levels != nullptr && i < json_object_array_length(levels); ++i) {
    json_object* entry = json_object_array_get_idx(levels, i);
    if (json_object_is_type(entry, json_type_object) && RecordFields::Int(entry, ApiNames::Record::kMid, -1) == mapId) {
      return entry;
    }
  }
  if (!create) return nullptr;
  if (levels == nullptr) {
    levels = json_object_new_array();
    // The record takes ownership of the new list, while `levels` stays usable for the append
    // below.
    json_object_object_add(record, ApiNames::Record::kLevelList, levels);
  }
  json_object* entry = json_object_new_object();
  json_object_object_add(entry, ApiNames::Record::kMid, json_object_new_int64(mapId));
  json_object_object_add(entry, ApiNames::Record::kLvl, json_object_new_int64(0));
  json_object_object_add(entry, ApiNames::Record::kCnt, json_object_new_int64(0));
  json_object_array_add(levels, entry);
  return entry;
}

json_object* CFightRecord::Stats(json_object* record) {
  json_object* stats = RecordFields::Object(record, ApiNames::Record::kStatInfo);
  if (stats != nullptr) return stats;
  stats = json_object_new_object();
  // The same -1 that HeroRank falls back on, so creating the object does not change a player's
  // rank.
  json_object_object_add(stats, ApiNames::Record::kHeroRank, json_object_new_int64(-1));
  json_object_object_add(record, ApiNames::Record::kStatInfo, stats);
  return stats;
}

void CFightRecord::Count(json_object* record, EBlock block, const SCounts& counts) {
  json_object* stats = Stats(record);
  const SBlockKeys& keys = kBlocks[block];
  const std::string prefix = keys.prefix;
  if (keys.fights) {
    AddTo(stats, prefix + "kills", counts.kills);
    AddTo(stats, prefix + "deaths", counts.deaths);
    AddTo(stats, prefix + "headshot", counts.headshots);
    // Two maxima are kept, one for this block and one across blocks. With 9 and 15 stored, a combo
    // of 12 raises the block's to 12 and leaves the overall 15.
    KeepLarger(stats, (prefix + ApiNames::Record::kMaxCombo).c_str(), counts.maxCombo);
    KeepLarger(stats, ApiNames::Record::kMaxCombo, counts.maxCombo);
  }
  AddTo(stats, prefix + keys.count, 1);
  // Stage fights have no outcome keys, so a won one adds only to "stage_cnt", while a won tangled
  // fight adds to "tangled_cnt" and "tangled_win".
  const char* outcome = counts.outcome == ApiNames::Fight::kOutcomeWin    ? keys.win
                        : counts.outcome == ApiNames::Fight::kOutcomeTie  ? keys.tie
                        : counts.outcome == ApiNames::Fight::kOutcomeLose ? keys.lose
                                                                          : nullptr;
  if (outcome != nullptr) AddTo(stats, prefix + outcome, 1);
}

// Does not go through Stats, so that asking for a rank never adds an object to the record.
int64_t CFightRecord::HeroRank(json_object* record) {
  return RecordFields::Int(RecordFields::Object(record, ApiNames::Record::kStatInfo), ApiNames::Record::kHeroRank, -1);
}

void CFightRecord::SetHeroRank(json_object* record, int64_t rank) {
  RecordFields::SetInt(Stats(record), ApiNames::Record::kHeroRank, rank);
}

// The caller must already know that the challenger won, as no result is checked here. Rank 8
// beating rank 3 swaps them; an unranked winner takes the 3 and leaves the defender at -1; rank 2
// beating rank 5 changes nothing.
bool CFightRecord::SwapHeroRanksOnWin(json_object* challenger, json_object* defender) {
  // Both ranks are read before either is written, or the defender would get its own rank back.
  const int64_t mine = HeroRank(challenger);
  const int64_t theirs = HeroRank(defender);
  const bool better = theirs >= 1 && (mine < 1 || theirs < mine);
  if (!better) return false;
  SetHeroRank(challenger, theirs);
  SetHeroRank(defender, mine < 1 ? -1 : mine);
  return true;
}
