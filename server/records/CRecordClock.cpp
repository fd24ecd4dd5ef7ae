/*
 * Brings a stored record up to the present by working out from the times saved in it what has
 * happened since. Bring treats the moment as an entry: beyond the shared steps it supplies energy,
 * counts the login day and moves the entry time. Refresh does only the shared steps and keeps a
 * day mark of its own. Both read the old times before overwriting them, and days change at local
 * midnight by the configured offset.
 */
#include "server/records/CRecordClock.h"

#include <json-c/json.h>

#include <algorithm>

#include "net/wire/ApiNames.h"
#include "server/records/RecordFields.h"
#include "server/records/RecordKeys.h"

using RecordFields::Int;
using RecordFields::SetInt;

namespace {

// Floor division: times before 1970 (and local offsets) stay on their day.
int64_t FloorDiv(int64_t value, int64_t divisor) {
  // C++ division cuts toward zero, so an inexact quotient with a negative sign is one too high: -1
  // by 86400 gives 0 and is corrected to -1.
  int64_t quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

}  // namespace

// With an offset of 28800, second 57600 is already day 1, because local midnight falls eight hours
// before midnight UTC.
int64_t CRecordClock::LocalDay(int64_t time) const { return FloorDiv(time + m_Settings.utcOffsetSeconds, kDaySeconds); }

void CRecordClock::Bring(json_object* record, int64_t now) const {
  json_object* role = RecordFields::Object(record, ApiNames::Record::kRoleInfo);
  if (role == nullptr) return;
  int64_t last = Int(role, ApiNames::Record::kEnterTime, 0);
  // A last entry in the future (the clock was set back) counts as now.
  if (last <= 0 || last > now) last = now;
  RecoverPower(role, now);
  SupplyEnergy(role, last, now);
  const bool newDay = LocalDay(now) != LocalDay(last);
  // Runs before the allowances are granted, so on a new day a counter that is also an allowance
  // ends at its granted amount and not at 0.
  if (newDay) StartNewDay(record, role);
  GrantAllowances(role, newDay);
  ClearEndedFreeze(role, now);
  BuildUnits(record, now);
  // Takes the stored entry time and not the corrected one, since CountLoginDay has to tell a first
  // entry from a second one on the same day.
  CountLoginDay(role, Int(role, ApiNames::Record::kEnterTime, 0), now);
  // Comes last, because the login day count above still reads the previous entry time from the
  // role.
  SetInt(role, ApiNames::Record::kEnterTime, now);
}

// Leaves the entry time alone, so the next Bring still measures the login gap and the energy
// supplies from the last real entry.
void CRecordClock::Refresh(json_object* record, int64_t now) const {
  json_object* role = RecordFields::Object(record, ApiNames::Record::kRoleInfo);
  if (role == nullptr) return;
  // The later of the two marks counts, so a day that an entry or an earlier Refresh has already
  // begun is not begun again here.
  int64_t last = std::max(Int(role, ApiNames::Record::kEnterTime, 0), Int(role, RecordKeys::kDayMarkTime, 0));
  if (last <= 0 || last > now) last = now;
  RecoverPower(role, now);
  const bool newDay = LocalDay(now) != LocalDay(last);
  if (newDay) StartNewDay(record, role);
  GrantAllowances(role, newDay);
  SetInt(role, RecordKeys::kDayMarkTime, now);
  ClearEndedFreeze(role, now);
  BuildUnits(record, now);
}

// Adds power for each whole interval since the mark. With an interval of 300 and a mark at 1000,
// second 1700 gives two steps and moves the mark to 1600, so 100 seconds carry over. The interval
// must be above 0, as it is a divisor.
void CRecordClock::RecoverPower(json_object* role, int64_t now) const {
  int64_t mark = Int(role, ApiNames::Record::kPowerMarkTime, 0);
  // Without a mark the counting starts now and nothing is gained for the time before.
  if (mark <= 0) {
    SetInt(role, ApiNames::Record::kPowerMarkTime, now);
    return;
  }
  // A mark ahead of the clock (the clock was set back) waits for it.
  if (mark > now) return;
  const int64_t interval = m_Settings.powerInterval;
  int64_t steps = (now - mark) / interval;
  if (steps == 0) return;
  int64_t power = Int(role, ApiNames::Record::kPower, 0);
  // Power at or above the maximum is neither raised nor cut. The mark still moves on below, so
  // time spent with a full pool is not saved up for later.
  if (power < m_Settings.powerMax) {
    // Bounded before multiplying: a mark years old cannot overflow.
    int64_t gained = std::min<int64_t>(steps, m_Settings.powerMax) * m_Settings.powerRecover;
    SetInt(role, ApiNames::Record::kPower, std::min<int64_t>(power + gained, m_Settings.powerMax));
  }
  // Whole steps only: the part of a step under way keeps counting.
  SetInt(role, ApiNames::Record::kPowerMarkTime, mark + steps * interval);
}

// Looks for a supply time after `last` and up to and including `now`. Leaving out `last` itself
// keeps a supply that fell exactly on the previous entry from counting twice.
bool CRecordClock::SupplyPassed(int64_t last, int64_t now) const {
  if (now <= last) return false;
  // A full day contains every daily time, so one configured time is enough. This also keeps the
  // loop below to two local days at most.
  if (now - last >= kDaySeconds) return !m_Settings.energyTimes.empty();
  for (int64_t day = LocalDay(last); day <= LocalDay(now); ++day) {
    for (const CEntrySettings::SPair& time : m_Settings.energyTimes) {
      // Converts the local hour and minute back to server time: day 1 at 12:30 with an offset of
      // 3600 is 86400 + 43200 + 1800 - 3600 = 127800.
      int64_t at = day * kDaySeconds + time.first * 3600 + time.second * 60 - m_Settings.utcOffsetSeconds;
      if (at > last && at <= now) return true;
    }
  }
  return false;
}

void CRecordClock::SupplyEnergy(json_object* role, int64_t last, int64_t now) const {
  // However many supplies were missed, the pool is filled once.
  if (!SupplyPassed(last, now)) return;
  // A supply fills the pool; it never takes away what is above it.
  if (Int(role, ApiNames::Record::kEnergy, 0) < m_Settings.energyMax) SetInt(role, ApiNames::Record::kEnergy, m_Settings.energyMax);
  SetInt(role, ApiNames::Record::kEnergyMarkTime, now);
}

void CRecordClock::StartNewDay(json_object* record, json_object* role) const {
  for (const char* counter : RecordKeys::kDailyResetCounters) {
    // With a null output json-c only tests whether the key exists, so counters the role never had
    // are not created.
    if (json_object_object_get_ex(role, counter, nullptr)) SetInt(role, counter, 0);
  }
  json_object* levels = RecordFields::List(record, ApiNames::Record::kLevelList);
  if (levels == nullptr) return;
  for (size_t i = 0; i < json_object_array_length(levels); ++i) {
    json_object* level = json_object_array_get_idx(levels, i);
    // Only the day's plays go back to 0; the entry and its best grade stay.
    if (json_object_is_type(level, json_type_object)) SetInt(level, ApiNames::Record::kCnt, 0);
  }
}

// Passing false adds only the allowances the role lacks, so partly used ones keep their value.
void CRecordClock::FillAllowances(json_object* record) const {
  json_object* role = RecordFields::Object(record, ApiNames::Record::kRoleInfo);
  if (role != nullptr) GrantAllowances(role, false);
}

void CRecordClock::GrantAllowances(json_object* role, bool newDay) const {
  for (const auto& allowance : m_Settings.dailyAllowances) {
    // A new day overwrites the old amount, so what was left unused is not carried over.
    if (newDay || !json_object_object_get_ex(role, allowance.first.c_str(), nullptr)) {
      SetInt(role, allowance.first.c_str(), allowance.second);
    }
  }
}

void CRecordClock::ClearEndedFreeze(json_object* role, int64_t now) const {
  int64_t end = Int(role, ApiNames::Record::kUpgradeEffectedTime, 0);
  // An end of 0 means that no freeze is running, and one that ends exactly now is already over.
  // The fields are cleared together, so no piece id or type outlives its end time.
  if (end <= 0 || end > now) return;
  for (const char* key : {ApiNames::Record::kUpgradeUserPropId, ApiNames::Record::kUpgradeEffectedTime, ApiNames::Record::kUpgradeType,
                          ApiNames::Record::kUpgradeNotice}) {
    SetInt(role, key, 0);
  }
}

// Finishes as many queued units as the elapsed time covers. With a period of 100, three units
// queued, 40 seconds done and 200 more elapsed, the total of 240 finishes two, and the third
// starts with 40 seconds done. The period must be above 0, as it is a divisor.
void CRecordClock::BuildUnits(json_object* record, int64_t now) const {
  json_object* units = RecordFields::List(record, ApiNames::Record::kUavList);
  if (units == nullptr) return;
  const double period = m_Settings.unitBuildSeconds;
  for (size_t i = 0; i < json_object_array_length(units); ++i) {
    json_object* unit = json_object_array_get_idx(units, i);
    if (!json_object_is_type(unit, json_type_object)) continue;
    int64_t building = Int(unit, ApiNames::Record::kBuilding, 0);
    int64_t start = Int(unit, ApiNames::Record::kBuildStart, 0);
    if (building <= 0 || start <= 0 || start > now) continue;
    // The unit under way had "b_p_t" seconds of work at "b_s_t"; the ones
    // after it start when the one before ends.
    json_object* progress = nullptr;
    double done = json_object_object_get_ex(unit, ApiNames::Record::kBuildProgress, &progress)
                      ? json_object_get_double(progress)
                      : 0.0;
    if (!(done >= 0.0 && done < period)) done = 0.0;  // NaN and nonsense alike
    double total = done + static_cast<double>(now - start);
    // Bounded by the queue, so a long absence cannot finish more units than were ordered.
    int64_t finished = std::min<int64_t>(building, static_cast<int64_t>(total / period));
    // Nothing is written while the first unit is still under way; the old start and progress stay
    // valid together, and the next call counts from them again.
    if (finished == 0) continue;
    SetInt(unit, ApiNames::Record::kUnitsReady, RecordFields::AddClamped(Int(unit, ApiNames::Record::kUnitsReady, 0), finished));
    SetInt(unit, ApiNames::Record::kBuilding, building - finished);
    // With units left, the start moves to now and the progress takes the remainder, so the time
    // already used is not counted twice. With none left both become 0, and surplus time is
    // dropped.
    bool more = building > finished;
    SetInt(unit, ApiNames::Record::kBuildStart, more ? now : 0);
    json_object_object_add(unit, ApiNames::Record::kBuildProgress,
                           json_object_new_double(more ? total - static_cast<double>(finished) * period : 0.0));
  }
}

// Keeps the run of consecutive login days, which is at least 1 after any call.
void CRecordClock::CountLoginDay(json_object* role, int64_t last, int64_t now) const {
  int64_t days = Int(role, ApiNames::Record::kLoginDays, 0);
  // Without a usable previous entry no gap can be measured: an existing count is kept, and a
  // missing one starts at 1.
  if (last <= 0 || last > now || days <= 0) {
    if (days <= 0) SetInt(role, ApiNames::Record::kLoginDays, 1);
    return;
  }
  // Counts calendar days and not 24-hour spans: entries at 23:59 and 00:01 are one day apart. A
  // gap of 0 changes nothing, and a skipped day restarts the run.
  int64_t gap = LocalDay(now) - LocalDay(last);
  if (gap == 1) {
    SetInt(role, ApiNames::Record::kLoginDays, RecordFields::AddClamped(days, 1));
  } else if (gap > 1) {
    SetInt(role, ApiNames::Record::kLoginDays, 1);
  }
}
