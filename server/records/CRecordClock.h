#pragma once
// Brings a stored player record to the server clock at entry: power
// recovered since its mark, the energy supplies of the daily times passed
// since the last entry, the daily counters and level plays started again
// after local midnight (daily allowances full again), an ended upgrade freeze cleared, support units
// whose building ended counted built, and the days in a row the player
// entered. Times are server seconds.
#include <cstdint>

#include "server/records/CEntrySettings.h"

struct json_object;

class CRecordClock {
 public:
  static constexpr int64_t kDaySeconds = 86400;

  explicit CRecordClock(const CEntrySettings& settings) : m_Settings(settings) {}

  // Brings `record` from its last entry to `now` and marks `now` as the
  // last entry. A record never entered counts as entered now.
  void Bring(json_object* record, int64_t now) const;
  // What a request between entries needs of the same: power recovered, the
  // daily counters started again once a local day has passed since the
  // last entry or request, an ended freeze cleared, units built. The
  // entry's own marks (last entry, energy supplies, login days) stay.
  void Refresh(json_object* record, int64_t now) const;
  // Gives a record that has none of a daily allowance its full amount (a
  // new player's record).
  void FillAllowances(json_object* record) const;
  // The local day `time` falls on, counted from 1970-01-01.
  int64_t LocalDay(int64_t time) const;

 private:
  void RecoverPower(json_object* role, int64_t now) const;
  void SupplyEnergy(json_object* role, int64_t last, int64_t now) const;
  // A daily supply time lies in (last, now].
  bool SupplyPassed(int64_t last, int64_t now) const;
  void StartNewDay(json_object* record, json_object* role) const;
  // The daily allowances at their full amount on a new day, or where absent.
  void GrantAllowances(json_object* role, bool newDay) const;
  void ClearEndedFreeze(json_object* role, int64_t now) const;
  void BuildUnits(json_object* record, int64_t now) const;
  void CountLoginDay(json_object* role, int64_t last, int64_t now) const;

  const CEntrySettings& m_Settings;
};
