/*
 * Builds the ranking lists of one zone from the record table. Places picks one of three ways:
 * arena ranks and levels come from columns of their own, while the statistics types parse each
 * stored body and take its StatValue. Each way sorts its list before returning it. TypeOf and
 * CycleOf turn names into the enum values that Places takes.
 */
#include "server/records/CRankBoard.h"

#include <json-c/json.h>

#include <algorithm>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "server/records/CRecordClock.h"
#include "server/records/RecordFields.h"
#include "server/rules/CArenaSettings.h"
#include "server/store/CDatabase.h"
#include "server/store/CRecordStore.h"

namespace {

namespace Record = ApiNames::Record;
using RecordFields::Int;

// The combo blocks the best combo is taken over.
const char* const kComboKeys[] = {Record::kMaxCombo,       "stage_maxcombo",      "arena_maxcombo",
                                  "tangled_maxcombo",      "multifight_maxcombo", "multicoop_maxcombo"};

// Rounds down for negative values too, given a positive divisor: -1 by 86400 gives -1, where plain
// division would give 0.
int64_t FloorDivision(int64_t value, int64_t by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

int64_t GradeSum(json_object* record) {
  json_object* levels = RecordFields::List(record, Record::kLevelList);
  int64_t sum = 0;
  for (size_t i = 0; levels != nullptr && i < json_object_array_length(levels); ++i) {
    // A negative grade counts as 0, so it cannot lower the sum of the other levels.
    sum = RecordFields::AddClamped(sum, std::max<int64_t>(0, Int(json_object_array_get_idx(levels, i), Record::kLvl)));
  }
  return sum;
}

// The uid decides between equal values because std::sort does not keep the order of equal
// elements; without it tied players could change places between calls.
void SortFalling(std::vector<CRankBoard::SPlace>& places) {
  std::sort(places.begin(), places.end(), [](const CRankBoard::SPlace& a, const CRankBoard::SPlace& b) {
    return a.value != b.value ? a.value > b.value : a.uid < b.uid;
  });
}

}  // namespace

// The position in kRankTypes becomes the enum value, so that table and EType must keep the same
// order. For an unknown name the output stays untouched.
bool CRankBoard::TypeOf(const std::string& name, EType* type) {
  for (size_t i = 0; i < sizeof ApiNames::Lobby::kRankTypes / sizeof *ApiNames::Lobby::kRankTypes; ++i) {
    if (name == ApiNames::Lobby::kRankTypes[i]) {
      *type = static_cast<EType>(i);
      return true;
    }
  }
  return false;
}

// Works by position as TypeOf does, so kRankCycles and ECycle must stay in step.
bool CRankBoard::CycleOf(const std::string& name, ECycle* cycle) {
  for (size_t i = 0; i < sizeof ApiNames::Lobby::kRankCycles / sizeof *ApiNames::Lobby::kRankCycles; ++i) {
    if (name == ApiNames::Lobby::kRankCycles[i]) {
      *cycle = static_cast<ECycle>(i);
      return true;
    }
  }
  return false;
}

// Reads the live value of a record for any type, though Places uses it only for the types that
// have no column of their own.
int64_t CRankBoard::StatValue(EType type, json_object* record) {
  json_object* stats = RecordFields::Object(record, Record::kStatInfo);
  switch (type) {
    case kMaxCombos: {
      int64_t best = 0;
      for (const char* key : kComboKeys) best = std::max(best, Int(stats, key));
      return best;
    }
    case kMultiKills:
      return RecordFields::AddClamped(Int(stats, "multifight_kills"), Int(stats, "multicoop_kills"));
    case kMultiScores: {
      const int64_t wins = Int(stats, "multifight_win") + Int(stats, "multicoop_win");
      const int64_t ties = Int(stats, "multifight_tie") + Int(stats, "multicoop_tie");
      const int64_t losses = Int(stats, "multifight_lose") + Int(stats, "multicoop_lose");
      // Four wins, one tie and two losses give 12 + 2 + 2 = 16.
      return RecordFields::Clamp32(3 * wins + 2 * ties + losses);
    }
    case kSingleScores:
      return GradeSum(record);
    case kArena:
      // A record without a rank yields -1, which is unranked, rather than 0.
      return Int(stats, Record::kHeroRank, -1);
    case kUserLvl:
      return Int(RecordFields::Object(record, Record::kRoleInfo), Record::kLevel, 1);
  }
  return 0;
}

// Shifts to local time, cuts down to a whole day and shifts back. With an offset of 3600, second
// 90000 falls in local day 1, which began at second 82800. For a week, day 10 (a Sunday) goes back
// (10 + 3) % 7 = 6 days to day 4, a Monday.
int64_t CRankBoard::CycleStart(ECycle cycle, int64_t now) const {
  if (cycle == kAll) return 0;
  int64_t day = FloorDivision(now + m_nUtcOffset, CRecordClock::kDaySeconds);
  // Day 0 (1970-01-01) was a Thursday: three days past a Monday.
  if (cycle == kWeek) day -= ((day + 3) % 7 + 7) % 7;
  return day * CRecordClock::kDaySeconds - m_nUtcOffset;
}

// The cycle matters to the statistics types only; the arena and level lists ignore it.
std::vector<CRankBoard::SPlace> CRankBoard::Places(EType type, ECycle cycle, int64_t now) {
  if (type == kArena) return ArenaPlaces();
  if (type == kUserLvl) return LevelPlaces();
  return StatPlaces(type, CycleStart(cycle, now));
}

std::vector<CRankBoard::SPlace> CRankBoard::ArenaPlaces() {
  std::vector<SPlace> places;
  CStatement& ranked =
      m_Db.Query("SELECT uid, hero_rank FROM record WHERE zone_id = ?1 AND hero_rank > 0").Bind(1, int64_t{m_nZone});
  while (ranked.Step()) places.push_back({ranked.Int(0), ranked.Int(1)});
  // The statement is only borrowed by reference, so it is reset once its rows are read.
  ranked.Reset();
  // Bots come from the settings, not from the query, and are merged in before the sort. A bot and
  // a player may hold the same rank; then both are listed, the smaller uid first.
  for (const CArenaSettings::SBot& bot : m_Arena.bots) {
    if (bot.heroRank > 0) places.push_back({bot.uid, bot.heroRank});
  }
  // Rank 1 is the best, so this list rises and cannot use SortFalling.
  std::sort(places.begin(), places.end(), [](const SPlace& a, const SPlace& b) {
    return a.value != b.value ? a.value < b.value : a.uid < b.uid;
  });
  return places;
}

std::vector<CRankBoard::SPlace> CRankBoard::LevelPlaces() {
  std::vector<SPlace> places;
  CStatement& levels =
      m_Db.Query("SELECT uid, level FROM record WHERE zone_id = ?1 AND level > 0").Bind(1, int64_t{m_nZone});
  while (levels.Step()) places.push_back({levels.Int(0), levels.Int(1)});
  levels.Reset();
  SortFalling(places);
  return places;
}

std::vector<CRankBoard::SPlace> CRankBoard::StatPlaces(EType type, int64_t since) {
  std::vector<SPlace> places;
  // The period only selects players by the time of their last change; the value read from the body
  // is still the running total.
  CStatement& records = m_Db.Query("SELECT uid, body FROM record WHERE zone_id = ?1 AND updated >= ?2")
                            .Bind(1, int64_t{m_nZone})
                            .Bind(2, since);
  while (records.Step()) {
    const std::string body = records.Text(1);
    // Checked before parsing, so that an oversized body costs no parse. Such a body, or one that
    // does not parse, leaves out that player and not the whole list.
    if (body.size() > CRecordStore::kMaxBodyBytes) continue;
    CWireReader::JsonPtr record = CWireReader::Parse(body);
    if (!record) continue;
    const int64_t value = StatValue(type, record.get());
    if (value > 0) places.push_back({records.Int(0), value});
  }
  records.Reset();
  SortFalling(places);
  return places;
}
