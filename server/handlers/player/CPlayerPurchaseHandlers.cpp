/*
 * Serves the player requests that move energy, power, credits and props. Where a request carries
 * fields, they are checked before the record is opened. WithRecord then runs a change that makes
 * its comparisons and its balance or count checks before it writes anything to the role, the prop
 * or the reply. What it writes is stored only when it answers kCodeOk. The changes capture the
 * request and local values by reference, so they rely on WithRecord running them before it
 * returns.
 */
#include "server/handlers/player/CPlayerPurchaseHandlers.h"

#include <json-c/json.h>

#include <algorithm>
#include <limits>

#include "GameSystem/src/config/ConfigAccessors.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SItemDesc.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/goods/SVIPDesc.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "net/wire/ApiNames.h"
#include "server/CServerConfig.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CFatigueCost.h"
#include "server/records/RecordFields.h"
#include "server/rules/CGameRules.h"

namespace {

namespace Record = ApiNames::Record;
namespace Player = ApiNames::Player;
using RecordFields::AddClamped;
using RecordFields::Int;
using RecordFields::List;
using RecordFields::SetInt;

// "vip.txt": the stamina purchases a day of a VIP level.
constexpr int kVIPStaminaBuysColumn = 14;
// These keys are picked by position, so reordering kDailyCounters would make purchases and shares
// count under other keys.
const char* const kPowerBuys = Record::kDailyCounters[3];
const char* const kShares = Record::kDailyCounters[4];

// Pays `price` credits from the role: false when it is short.
bool PayCredits(json_object* role, int64_t price) {
  const int64_t credits = Int(role, Record::kPoint, 0);
  // An exact balance is enough: 50 credits pay a price of 50 and leave 0. A refusal leaves the
  // role untouched.
  if (credits < price) return false;
  SetInt(role, Record::kPoint, credits - price);
  return true;
}

}  // namespace

void CPlayerPurchaseHandlers::AddTo(CHandlerTable& table) {
  // Each path starts from a fresh entry and sets only its handler, so the entry's other fields
  // keep their defaults.
  auto add = [&table](const char* path, CHandlerTable::Handler handler) {
    CHandlerTable::SEntry entry;
    entry.handler = std::move(handler);
    table.Add(path, entry);
  };
  // The handlers capture this, so this object must live for as long as the table may call them.
  add(ApiNames::Path::kPlayerUseFatigue, [this](SRequestContext& r) { return UseFatigue(r); });
  add(ApiNames::Path::kPlayerFillPower, [this](SRequestContext& r) { return FillPower(r); });
  add(ApiNames::Path::kPlayerShareGift, [this](SRequestContext& r) { return ShareGift(r); });
  add(ApiNames::Path::kPlayerUseConsumable, [this](SRequestContext& r) { return UseConsumable(r); });
  add(ApiNames::Path::kPlayerBuyRelive, [this](SRequestContext& r) { return BuyRelive(r); });
}

int CPlayerPurchaseHandlers::UseFatigue(SRequestContext& request) {
  int64_t fightType = 0;
  int64_t percent = 0;
  if (!request.fields.IntIn(Record::kFightType, 0, kInt32Max, &fightType) ||
      !request.fields.IntIn(Player::kPercent, 0, kInt32Max, &percent)) {
    return ApiNames::kCodeInvalidArgument;
  }
  const CFatigueCost fatigue(m_Rules.Tables(), m_Config.entry);
  int64_t cost = 0;
  // The full-percent cost is taken here only to refuse a fight type without a cost before the
  // record is opened; it is not what the player pays.
  if (!fatigue.Cost(fightType, CFatigueCost::kFullPercent, &cost)) return ApiNames::kCodeInvalidArgument;
  return WithRecord(request, ApiNames::Path::kPlayerUseFatigue, [&](CRecordSession& session) {
    const int32_t owned = fatigue.Percent(session.Record(), session.Now());
    // The percent the client names must equal the one the record gives at the session's time, so
    // an outdated figure is refused before anything is charged.
    if (percent != owned) return ApiNames::kCodeValueDiffers;
    // Replaces the full-percent figure with the cost at the player's own percent; the fight type
    // has already passed above.
    fatigue.Cost(fightType, owned, &cost);
    json_object* role = session.Role();
    // A negative stored balance counts as 0 and so cannot raise what the other one has to cover.
    const int64_t energy = std::max<int64_t>(Int(role, Record::kEnergy, 0), 0);
    const int64_t power = std::max<int64_t>(Int(role, Record::kPower, 0), 0);
    if (energy + power < cost) return ApiNames::kCodeLimitReached;
    // Energy goes first and power covers the rest. With energy 30, power 50 and cost 40, energy
    // gives 30 and power 10, leaving 0 and 40. The check above ensures that power is enough for
    // its share.
    const int64_t fromEnergy = std::min(energy, cost);
    SetInt(role, Record::kEnergy, energy - fromEnergy);
    SetInt(role, Record::kPower, power - (cost - fromEnergy));
    request.reply.SetInt(Record::kPower, power - (cost - fromEnergy)).SetInt(Record::kEnergy, energy - fromEnergy);
    return ApiNames::kCodeOk;
  });
}

int CPlayerPurchaseHandlers::FillPower(SRequestContext& request) {
  int64_t pay = 0;
  if (!request.fields.IntIn(Player::kPayPoint, 0, kInt32Max, &pay)) return ApiNames::kCodeInvalidArgument;
  return WithRecord(request, ApiNames::Path::kPlayerFillPower, [&](CRecordSession& session) {
    json_object* role = session.Role();
    const int64_t bought = std::max<int64_t>(Int(role, kPowerBuys, 0), 0);
    SVIPDesc vip;
    // A role without a VIP level reads as -1. The range is tested before the cast, since a wider
    // stored value would be cut to some other level.
    const int64_t level = Int(role, Record::kVip, -1);
    if (level < INT32_MIN || level > kInt32Max ||
        FillVIPDesc(&m_Rules.Tables(), static_cast<int>(level), &vip) != kTableOk ||
        bought >= vip.GetValue(kVIPStaminaBuysColumn)) {
      return ApiNames::kCodeLimitReached;
    }
    const CPlayerSettings& settings = m_Config.player;
    // Priced as the next purchase, counted from 1: after two purchases the third is priced with 3.
    const int32_t price = CalcBuyStaminaCost(static_cast<int>(bought + 1), settings.staminaPriceA,
                                             settings.staminaPriceB, settings.staminaPriceC);
    if (pay != price) return ApiNames::kCodeValueDiffers;
    // Payment is the last step that can refuse, so power and the purchase count are written only
    // once the credits are taken.
    if (!PayCredits(role, price)) return ApiNames::kCodeCreditsShort;
    const int64_t power = AddClamped(Int(role, Record::kPower, 0), settings.powerPerBuy);
    SetInt(role, Record::kPower, power);
    SetInt(role, kPowerBuys, bought + 1);
    request.reply.SetInt(ApiNames::kUserPoint, Int(role, Record::kPoint, 0))
        .SetInt(Record::kPower, power)
        .SetInt(kPowerBuys, bought + 1);
    return ApiNames::kCodeOk;
  });
}

int CPlayerPurchaseHandlers::ShareGift(SRequestContext& request) {
  return WithRecord(request, ApiNames::Path::kPlayerShareGift, [&](CRecordSession& session) {
    json_object* role = session.Role();
    const int64_t shares = std::max<int64_t>(Int(role, kShares, 0), 0);
    // The count is of rewards already given: with a limit of 3, counts 0, 1 and 2 pass and 3 is
    // refused.
    if (shares >= m_Config.player.shareDailyLimit) return ApiNames::kCodeLimitReached;
    const int64_t power = AddClamped(Int(role, Record::kPower, 0), m_Config.player.sharePower);
    SetInt(role, Record::kPower, power);
    SetInt(role, kShares, shares + 1);
    request.reply.SetInt(Record::kPower, power).SetInt(kShares, shares + 1);
    return ApiNames::kCodeOk;
  });
}

int CPlayerPurchaseHandlers::UseConsumable(SRequestContext& request) {
  int64_t rid = 0;
  int64_t count = 0;
  if (!request.fields.IntIn(Player::kResId, 0, kInt32Max, &rid) ||
      !request.fields.IntIn(Player::kCnt, Player::kMinCount, Player::kMaxCount, &count)) {
    return ApiNames::kCodeInvalidArgument;
  }
  return WithRecord(request, ApiNames::Path::kPlayerUseConsumable, [&](CRecordSession& session) {
    json_object* prop = FindEntry(List(session.Record(), Record::kItemList), Record::kRid, rid);
    // A prop not in the list counts as 0 held. As long as kMinCount is at least 1, that is below
    // any accepted count, so the write below is not reached with a null prop.
    const int64_t held = prop != nullptr ? Int(prop, Record::kCnt, 0) : 0;
    if (held < count) return ApiNames::kCodeNotFound;
    // A prop used up stays in the list with a count of 0.
    SetInt(prop, Record::kCnt, held - count);
    request.reply.SetInt(Player::kResId, rid).SetInt(Player::kCnt, held - count);
    return ApiNames::kCodeOk;
  });
}

int CPlayerPurchaseHandlers::BuyRelive(SRequestContext& request) {
  int64_t pay = 0;
  if (!request.fields.IntIn(Player::kPayPoint, 0, kInt32Max, &pay)) return ApiNames::kCodeInvalidArgument;
  return WithRecord(request, ApiNames::Path::kPlayerBuyRelive, [&](CRecordSession& session) {
    const int64_t price = m_Config.entry.relivePrice;
    // The price comes from the configuration; the client's figure only confirms that it showed the
    // same one. The credits are all that changes in the record.
    if (pay != price) return ApiNames::kCodeValueDiffers;
    if (!PayCredits(session.Role(), price)) return ApiNames::kCodeCreditsShort;
    request.reply.SetInt(ApiNames::kUserPoint, Int(session.Role(), Record::kPoint, 0));
    return ApiNames::kCodeOk;
  });
}
