/*
 * Works out the stamina a fight costs in two steps. Percent searches the record's props for a
 * usable discount, and Cost applies the percent it is given to the configured cost of the fight
 * type. Neither changes the record, so a check and a later charge agree when they use the same
 * record, time and settings.
 */
#include "server/records/CFatigueCost.h"

#include <json-c/json.h>

#include <algorithm>
#include <limits>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SItemDesc.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "net/wire/ApiNames.h"
#include "server/records/RecordFields.h"

namespace Record = ApiNames::Record;
using RecordFields::Int;
using RecordFields::List;

// The first usable discount prop in list order decides, even if a later one would leave a smaller
// share.
int32_t CFatigueCost::Percent(json_object* record, int64_t now) const {
  json_object* props = List(record, Record::kItemList);
  if (props == nullptr) return kFullPercent;
  const CTableMng* tables = &m_Tables;
  for (size_t i = 0; i < json_object_array_length(props); ++i) {
    json_object* prop = json_object_array_get_idx(props, i);
    if (!json_object_is_type(prop, json_type_object)) continue;
    const int64_t rid = Int(prop, Record::kRid, -1);
    SMerchandiseDesc merchandise;
    SItemDesc item;
    // The range test comes first because the id is cast to int for the lookup; a prop with an
    // unreadable row is passed over.
    if (rid < 0 || rid > std::numeric_limits<int32_t>::max() ||
        FillMerchandiseDesc(tables, static_cast<int>(rid), &merchandise) != kTableOk ||
        FillItemDesc(tables, merchandise.m_nItemId, &item) != kTableOk ||
        item.m_ePassiveSkillType != kFatigueDiscountEffect) {
      continue;
    }
    // Usable as the client counts it: in effect, not expired, and for a
    // timed prop before its end, for a counted one with one left.
    const int64_t effective = Int(prop, Record::kEffectiveTime, 0);
    const int64_t expiry = Int(prop, Record::kExpiryTime, 0);
    const int64_t end = Int(prop, Record::kItemEndTime, 0);
    // A time of 0 means no limit. With effect from 100 and expiry at 200, the prop counts at 100
    // but no longer at 200.
    if ((effective > 0 && now < effective) || (expiry > 0 && now >= expiry)) continue;
    if (merchandise.m_nType == kMerchTimedProp && end > 0 && now >= end) continue;
    if (merchandise.m_nType == kMerchCountedProp && Int(prop, Record::kCnt, 0) < 1) continue;
    return item.m_nPassiveSkillValue1;
  }
  return kFullPercent;
}

// A cost of 15 at 50 percent is 7.5 and becomes 7. Float is kept on purpose, as integer arithmetic
// could round differently from the client; the result is capped at 2000000000.
bool CFatigueCost::Cost(int64_t fightType, int32_t percent, int64_t* cost) const {
  const auto& deducts = m_Settings.fatigueDeduct;
  auto deduct = std::find_if(deducts.begin(), deducts.end(), [&](const auto& pair) { return pair.first == fightType; });
  // `cost` is left untouched here, so the caller must test the result before using it.
  if (deduct == deducts.end()) return false;
  // The client's own arithmetic: the cost times the share, cut to whole.
  const float scaled = static_cast<float>(deduct->second) * (static_cast<float>(percent) / 100.0f);
  *cost = scaled > 0.0f ? static_cast<int64_t>(std::min(scaled, 2.0e9f)) : 0;
  return true;
}
