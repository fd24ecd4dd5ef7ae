#pragma once
// What a fight costs a player in stamina, as the client counts it: the
// fight type's cost of "fatigue_deduct" times the percent that the record's
// usable fatigue prop leaves, cut to whole. The fight start checks it and
// the fatigue use takes it, so both agree.
#include <cstdint>

#include "server/records/CEntrySettings.h"

class CTableMng;
struct json_object;

class CFatigueCost {
 public:
  // The effect of the prop that lowers a fight's fatigue, and the percent
  // of the cost left without one.
  static constexpr int32_t kFatigueDiscountEffect = 32;
  static constexpr int32_t kFullPercent = 100;

  CFatigueCost(const CTableMng& tables, const CEntrySettings& settings) : m_Tables(tables), m_Settings(settings) {}

  // The percent of the cost that the record's usable fatigue prop leaves
  // at `now` (kFullPercent without one).
  int32_t Percent(json_object* record, int64_t now) const;
  // The fight type's cost at that percent; false for a type without one.
  bool Cost(int64_t fightType, int32_t percent, int64_t* cost) const;

 private:
  const CTableMng& m_Tables;
  const CEntrySettings& m_Settings;
};
