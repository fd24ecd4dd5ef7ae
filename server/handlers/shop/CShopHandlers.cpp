/*
 * Answers the shop's requests: lists goods and prices, sells them, cuts a delivery short, fits gun
 * parts, settles a promotion offer and redeems gift codes. Apart from the list, each handler opens
 * a CRecordSession, checks the stored record, changes it in memory and ends in Save. A refusal
 * returns before Save, so payments and gifts made in memory up to then are not written by the
 * handler. CShopPrices finds the price entry and the row, Pay takes the price from the role, and
 * CShopGoods puts the goods into the record.
 */
#include "server/handlers/shop/CShopHandlers.h"

#include <json-c/json.h>

#include <cmath>
#include <sstream>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/SMSvrInfo.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/SVIPDesc.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SGunModifyDesc.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerLog.h"
#include "server/handlers/CHandlerTable.h"
#include "server/handlers/shop/CShopGoods.h"
#include "server/handlers/shop/CShopPrices.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CGiftGrant.h"
#include "server/records/CRecordSession.h"
#include "server/records/RecordFields.h"
#include "server/rules/CGameRules.h"
#include "server/store/CStore.h"

namespace Record = ApiNames::Record;
namespace Shop = ApiNames::Shop;

namespace {

// "vip.txt": column 7 lifts the level requirement, column 10 caps the
// support units under way.
constexpr int kVipAnyLevelColumn = 7;
constexpr int kVipUnitCapColumn = 10;

// Picked by its place in the list, so changing the order of the daily counters would make
// BuyDeliver price and count with another one.
const char* const kDailyDeliverCounter = Record::kDailyCounters[0];  // "prop_deliver_day_buy_cnt"

// The role's VIP row; false without one.
bool ReadVip(const CGameRules& rules, json_object* role, SVIPDesc* vip) {
  return FillVIPDesc(&rules.Tables(), static_cast<int>(RecordFields::Int(role, Record::kVip, -1)), vip) == kTableOk;
}

// A field that must be a whole number when present.
bool ReadId(const CRequestFields& fields, const char* key, int64_t& value) {
  // An absent field leaves the value as it was. Buy relies on this: its gunId then stays at -1,
  // for which FindGun answers null.
  if (!fields.Has(key)) return false;
  value = fields.Int(key, 0);
  return true;
}

// The gun's part entry of the merchandise, or null.
json_object* FindPart(json_object* gun, int64_t partId) {
  json_object* parts = RecordFields::List(gun, Record::kGunPartList);
  for (size_t i = 0; parts != nullptr && i < json_object_array_length(parts); ++i) {
    json_object* part = json_object_array_get_idx(parts, i);
    if (RecordFields::Int(part, Record::kRid, -1) == partId) return part;
  }
  return nullptr;
}

// The modification slot (0 sight, 1 magazine, 2 muzzle) of the gun that
// takes the part, as the client's record stores parts; -1 none.
int SlotFor(const CGameRules& rules, json_object* gun, int64_t partId) {
  SGunModifyDesc modify;
  // A part entry without an id reads as -1 and ends here with no slot, so EquipPart cannot take it
  // for a part of the slot it clears.
  if (partId < 1 || FillGunModifyDesc(&rules.Tables(), static_cast<int32_t>(RecordFields::Int(gun, Record::kRid, -1)), &modify) != kTableOk) {
    return -1;
  }
  // Goes from the highest slot down, so a part allowed in slots 0 and 2 belongs to 2. This order
  // decides which parts displace each other in EquipPart.
  for (int slot = SGunModifyDesc::kSlotCount - 1; slot >= 0; --slot) {
    for (int32_t allowed : modify.m_aSlots[slot].m_anPartIDs) {
      if (allowed == partId) return slot;
    }
  }
  return -1;
}

json_object* FindUserItem(json_object* record, const char* listName, int64_t userItemId) {
  json_object* list = RecordFields::List(record, listName);
  for (size_t i = 0; list != nullptr && i < json_object_array_length(list); ++i) {
    json_object* entry = json_object_array_get_idx(list, i);
    if (RecordFields::Int(entry, Record::kUpid, 0) == userItemId) return entry;
  }
  return nullptr;
}

}  // namespace

CShopHandlers::CShopHandlers(const SShopSettings& settings, const CGameRules& rules, const CRecordClock& recordClock,
                             const CServerClock& clock, CServerLog& log)
    : m_Settings(settings), m_Rules(rules), m_RecordClock(recordClock), m_Clock(clock), m_Log(log) {}

void CShopHandlers::AddTo(CHandlerTable& table) {
  const struct {
    const char* path;
    int (CShopHandlers::*handler)(SRequestContext&);
  } paths[] = {
      {ApiNames::Path::kPropShopList, &CShopHandlers::ShopList},
      {ApiNames::Path::kPropBuy, &CShopHandlers::Buy},
      {ApiNames::Path::kPropBuyDeliver, &CShopHandlers::BuyDeliver},
      {ApiNames::Path::kPropGunAtthEquip, &CShopHandlers::EquipPart},
      {ApiNames::Path::kPropPromoteDeal, &CShopHandlers::PromoteDeal},
      {ApiNames::Path::kPropGroupExchange, &CShopHandlers::GroupExchange},
  };
  for (const auto& path : paths) {
    CHandlerTable::SEntry entry;
    // Copied out because the loop variable is gone when a request arrives. The lambda holds the
    // copy and a plain this, so the object must outlive the table.
    auto handler = path.handler;
    entry.handler = [this, handler](SRequestContext& r) { return (this->*handler)(r); };
    table.Add(path.path, entry);
  }
}

// Takes the price of count pieces from the role, or takes nothing. All balances are checked before
// the first is lowered, so a shortage in the second currency cannot leave the first one paid. At
// 100 coins and 5 pops a piece, a count of 2 needs 200 and 10; with 9 pops the answer is the pops
// code and the coins stay as they were.
int CShopHandlers::Pay(json_object* role, const SMSvrInfo& entry, int64_t count) {
  const int type = entry.m_nPayType;
  const bool pops = type == SMSvrInfo::kPayPops || type == SMSvrInfo::kPayCoinsAndPops || type == SMSvrInfo::kPayCreditsAndPops;
  const bool credits = type == SMSvrInfo::kPayCredits || type == SMSvrInfo::kPayCreditsAndPops;
  const bool coins = type == SMSvrInfo::kPayCoins || type == SMSvrInfo::kPayCoinsAndPops;
  const struct {
    bool paid;
    const char* key;
    int64_t price;
    int code;
  } parts[] = {
      {pops, Record::kPop, static_cast<int64_t>(entry.GetPopPrice()) * count, ApiNames::kCodePopsShort},
      {credits, Record::kPoint, static_cast<int64_t>(entry.GetPointPrice()) * count, ApiNames::kCodeCreditsShort},
      {coins, Record::kGold, static_cast<int64_t>(entry.GetGoldPrice()) * count, ApiNames::kCodeCoinsShort},
  };
  for (const auto& part : parts) {
    // Both loops clamp the balance the same way, so the amount compared is the amount lowered.
    // When several currencies are short, the order of the parts decides the code: pops, then
    // credits, then coins.
    if (part.paid && RecordFields::Clamp32(RecordFields::Int(role, part.key, 0)) < part.price) return part.code;
  }
  for (const auto& part : parts) {
    if (part.paid) RecordFields::SetInt(role, part.key, RecordFields::Clamp32(RecordFields::Int(role, part.key, 0)) - part.price);
  }
  return ApiNames::kCodeOk;
}

void CShopHandlers::ReplyBalances(SRequestContext& request, json_object* role) {
  request.reply.SetInt(ApiNames::kUserGold, RecordFields::Int(role, Record::kGold, 0))
      .SetInt(ApiNames::kUserPoint, RecordFields::Int(role, Record::kPoint, 0))
      .SetInt(ApiNames::kUserPops, RecordFields::Int(role, Record::kPop, 0));
}

int CShopHandlers::ShopList(SRequestContext& request) {
  request.replyUid = request.uid;
  CShopPrices prices(m_Settings, m_Rules.Tables());
  std::stringstream classes(request.fields.Text(Shop::kMerchClass));
  std::string item;
  bool asked[Shop::kClassCount] = {};
  CWireWriter list = CWireWriter::Array();
  // An empty text runs the loop no times and answers an empty list. A comma at the end is
  // accepted, but "1,,2" is refused for its empty item.
  while (std::getline(classes, item, ',')) {
    char* end = nullptr;
    const long merchClass = std::strtol(item.c_str(), &end, 10);
    // The empty item needs its own test, as strtol gives 0 for it and leaves end on the closing
    // zero. "3x" fails on end, and a number too large for long comes back as the largest long and
    // fails the range.
    if (item.empty() || *end != '\0' || merchClass < 0 || merchClass >= Shop::kClassCount) {
      return ApiNames::kCodeInvalidArgument;
    }
    if (asked[merchClass]) continue;
    asked[merchClass] = true;
    for (const SMSvrInfo& entry : prices.List(static_cast<int32_t>(merchClass))) {
      list.AppendValue(std::move(CWireWriter()
                                     .SetInt(Shop::kCls, entry.m_nClass)
                                     .SetInt(Shop::kPid, entry.m_nServerId)
                                     .SetInt(Shop::kRid, entry.m_nMerchandiseId)
                                     .SetInt(Shop::kGold, entry.m_nGoldPrice)
                                     .SetInt(Shop::kPoint, entry.m_nPointPrice)
                                     .SetInt(Shop::kPop, entry.m_nPopPrice)
                                     .SetInt(Shop::kLvl, entry.m_nLevel)
                                     .SetInt(Shop::kDeliverSeconds, entry.m_nDeliverTime)
                                     .SetInt(Shop::kPayType, entry.m_nPayType)
                                     .SetInt(Shop::kNew, entry.m_bNew ? 1 : 0)
                                     .SetInt(Shop::kHot, entry.m_bHot ? 1 : 0)
                                     .SetInt(Shop::kNum, entry.m_nUnits)
                                     .SetInt(Shop::kDis, entry.m_nDiscount)
                                     .SetInt(Shop::kCos, entry.m_nCos)));
    }
  }
  request.reply.SetValue(Shop::kPropList, std::move(list));
  return ApiNames::kCodeOk;
}

// Checks the request, the merchandise, what the player owns, level and VIP, then the special rules
// of bags, units and parts. Pay and Give change the record and so come after all of these, with
// Save behind them; the reply is filled once the save has succeeded.
int CShopHandlers::Buy(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(ApiNames::Path::kPropBuy);
  if (code != ApiNames::kCodeOk) return code;
  const CRequestFields& fields = request.fields;
  int64_t merchandiseId = 0;
  const int64_t count = fields.Int(Shop::kCount, 0);
  if (!ReadId(fields, Shop::kPropId, merchandiseId) || count < Shop::kMinCount || count > Shop::kMaxCount) {
    return ApiNames::kCodeInvalidArgument;
  }
  SMSvrInfo entry;
  SMerchandiseDesc row;
  if (merchandiseId > 2147483647 || !CShopPrices(m_Settings, m_Rules.Tables()).Find(static_cast<int32_t>(merchandiseId), &entry, &row)) {
    return ApiNames::kCodeNotFound;
  }
  json_object* role = session.Role();
  CShopGoods goods(m_Rules.Tables(), session.Record(), session.Now());
  goods.SetPacks(&m_Settings.packs);
  if (CShopGoods::IsSinglePiece(row.m_nType) && count != 1) return ApiNames::kCodeInvalidArgument;
  if (CShopGoods::IsUnique(row.m_nType) && goods.Owns(row)) return ApiNames::kCodeWrongState;
  SVIPDesc vip;
  const bool hasVip = ReadVip(m_Rules, role, &vip);
  // The VIP privilege of column 7 buys above the player's level.
  if (RecordFields::Int(role, Record::kLevel, 1) < entry.m_nLevel && !(hasVip && vip.GetValue(kVipAnyLevelColumn) != 0)) {
    return ApiNames::kCodeLimitReached;
  }
  if (row.m_nColumn23 >= 1 && RecordFields::Int(role, Record::kVip, -1) < 1) return ApiNames::kCodeLimitReached;
  if (row.m_nType == CShopGoods::kBag) {
    // Further bags are a VIP privilege, sold in the order of their keys.
    if (!hasVip || !vip.CanBuyPacks()) return ApiNames::kCodeLimitReached;
    // Key 0 needs no earlier bag, key 2 needs a bag of key 1, and a negative key is not sold. Owns
    // has already turned down a key the player holds.
    if (row.m_nLicenceValue < 0 || (row.m_nLicenceValue >= 1 && !goods.HoldsBagKey(row.m_nLicenceValue - 1))) {
      return ApiNames::kCodeWrongState;
    }
  }
  if (row.m_nType == CShopGoods::kSupportUnit) {
    if (!hasVip) return ApiNames::kCodeLimitReached;
    const int32_t cap = vip.GetValue(kVipUnitCapColumn);
    // Units of the same type count together whatever their level. With a cap of 10 and 7 building,
    // a count of 3 passes and 4 is refused; a negative cap sets no limit.
    if (cap >= 0 && cap < count + goods.UnitsBuilding(goods.UnitType(row.m_nMerchandiseId))) return ApiNames::kCodeLimitReached;
  }
  int64_t gunId = -1;
  if (row.m_nType == CShopGoods::kGunPart) {
    ReadId(fields, Shop::kGunId, gunId);
    // The gun and the slot are checked here because Give looks for the gun only after the payment,
    // and does not look at slots at all.
    json_object* gun = goods.FindGun(gunId);
    if (gun == nullptr) return ApiNames::kCodeNotFound;
    if (SlotFor(m_Rules, gun, row.m_nMerchandiseId) < 0) return ApiNames::kCodeInvalidArgument;
  }
  code = Pay(role, entry, count);
  if (code != ApiNames::kCodeOk) return code;
  CWireWriter gift;
  // The price is already off the role in memory at this point. Returning without Save is what
  // keeps the player from paying for goods that were not given.
  if (!goods.Give(row, static_cast<int32_t>(count), gunId, entry.m_nDeliverTime, gift)) {
    m_Log.Line("%s: merchandise %d cannot be given", ApiNames::Path::kPropBuy, row.m_nMerchandiseId);
    return ApiNames::kCodeNotFound;
  }
  code = session.Save();
  if (code != ApiNames::kCodeOk) return code;
  request.reply.SetValue(Shop::kGiftInfo, std::move(gift));
  // Null unless this gift was a support unit or a group with one. The entry belongs to the
  // session's record, so it is copied into the reply while the session lives.
  if (json_object* unit = goods.LastUnit()) {
    // The unit's production as the record now has it.
    CWireWriter units = CWireWriter::Array();
    CWireWriter copy;
    json_object_object_foreach(unit, key, value) {
      if (json_object_is_type(value, json_type_double)) {
        copy.Set(key, json_object_get_string(value));
      } else {
        copy.SetInt(key, RecordFields::Int(unit, key, 0));
      }
    }
    units.AppendValue(std::move(copy));
    request.reply.SetValue(Record::kUavList, std::move(units));
  }
  ReplyBalances(request, role);
  return ApiNames::kCodeOk;
}

// Ends the wait for a piece in return for credits. The client sends the price it expects, and the
// payment goes through only when the server's own price is the same.
int CShopHandlers::BuyDeliver(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(ApiNames::Path::kPropBuyDeliver);
  if (code != ApiNames::kCodeOk) return code;
  int64_t userItemId = 0;
  int64_t paid = 0;
  if (!ReadId(request.fields, Shop::kUserPropId, userItemId) || !ReadId(request.fields, Shop::kPayPoint, paid)) {
    return ApiNames::kCodeInvalidArgument;
  }
  json_object* piece = nullptr;
  for (const char* list : {Record::kGunList, Record::kArmorList, Record::kLicenceList}) {
    if (piece == nullptr && userItemId > 0) piece = FindUserItem(session.Record(), list, userItemId);
  }
  if (piece == nullptr) return ApiNames::kCodeNotFound;
  const int64_t arrives = RecordFields::Int(piece, Record::kEffectiveTime, 0);
  // A piece without delay stores 0 and is refused here like one that has arrived, so nobody pays
  // for a wait that is over.
  if (arrives <= session.Now()) return ApiNames::kCodeWrongState;
  json_object* role = session.Role();
  const int64_t delivers = RecordFields::Clamp32(RecordFields::Int(role, kDailyDeliverCounter, 0));
  int32_t price = 0;
  {
    CFormulaScope scope = m_Rules.Scope(session.Now());
    const SFormulaConstants& constants = m_Rules.Constants();
    // The price depends on which paid delivery of the day this is: after 4 of them the fifth is
    // priced. From 1000 on the number stays at 1000, which also keeps it in range for int.
    price = CalcFinishNowCost(arrives, static_cast<int>(std::min<int64_t>(delivers + 1, 1000)), constants.n_SendMerchandiseBaseCredit,
                              constants.f_SendMerchandisePowerParam);
  }
  if (paid != price) return ApiNames::kCodeValueDiffers;
  const int64_t credits = RecordFields::Clamp32(RecordFields::Int(role, Record::kPoint, 0));
  if (credits < price) return ApiNames::kCodeCreditsShort;
  RecordFields::SetInt(role, Record::kPoint, credits - price);
  RecordFields::SetInt(role, kDailyDeliverCounter, RecordFields::AddClamped(delivers, 1));
  RecordFields::SetInt(piece, Record::kEffectiveTime, 0);
  RecordFields::SetInt(piece, Record::kEffectiveNotice, 1);
  code = session.Save();
  if (code != ApiNames::kCodeOk) return code;
  request.reply.SetInt(ApiNames::kUserPoint, RecordFields::Int(role, Record::kPoint, 0));
  return ApiNames::kCodeOk;
}

// Fits a part, takes one off, or does both as a swap within one slot; 0 stands for no part. Each
// refusal comes before the first change to the gun.
int CShopHandlers::EquipPart(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(ApiNames::Path::kPropGunAtthEquip);
  if (code != ApiNames::kCodeOk) return code;
  int64_t gunId = 0;
  const int64_t fit = request.fields.Int(Shop::kEquipResId, 0);
  const int64_t takeOff = request.fields.Int(Shop::kUnloadResId, 0);
  if (!ReadId(request.fields, Shop::kGunId, gunId) || fit < 0 || takeOff < 0 || (fit == 0 && takeOff == 0)) {
    return ApiNames::kCodeInvalidArgument;
  }
  json_object* gun = CShopGoods(m_Rules.Tables(), session.Record(), session.Now()).FindGun(gunId);
  if (gun == nullptr) return ApiNames::kCodeNotFound;
  json_object* fitted = fit > 0 ? FindPart(gun, fit) : nullptr;
  json_object* removed = takeOff > 0 ? FindPart(gun, takeOff) : nullptr;
  if ((fit > 0 && fitted == nullptr) || (takeOff > 0 && removed == nullptr)) return ApiNames::kCodeNotFound;
  const int slot = fit > 0 ? SlotFor(m_Rules, gun, fit) : -1;
  // The end of use is checked only for the part being fitted, so one that has run out can still be
  // taken off.
  if (fit > 0 && (slot < 0 || RecordFields::Int(fitted, Record::kExpiryTime, 0) <= session.Now())) {
    return fit > 0 && slot < 0 ? ApiNames::kCodeInvalidArgument : ApiNames::kCodeWrongState;
  }
  if (removed != nullptr) {
    if (fit > 0 && SlotFor(m_Rules, gun, takeOff) != slot) return ApiNames::kCodeInvalidArgument;
    RecordFields::SetInt(removed, Record::kEquip, 0);
  }
  if (fitted != nullptr) {
    // One part per slot.
    json_object* parts = RecordFields::List(gun, Record::kGunPartList);
    for (size_t i = 0; i < json_object_array_length(parts); ++i) {
      json_object* part = json_object_array_get_idx(parts, i);
      // This clears the fitted part too when it was on already, so its flag must be set after the
      // loop. The list cannot be null, as the fitted part was found in it.
      if (SlotFor(m_Rules, gun, RecordFields::Int(part, Record::kRid, -1)) == slot) RecordFields::SetInt(part, Record::kEquip, 0);
    }
    RecordFields::SetInt(fitted, Record::kEquip, 1);
  }
  return session.Save();
}

// Settles the promotion offered to the player: 1 buys it, 0 declines it. Either answer uses the
// offer up, but a purchase that is refused returns before Save, so the clearing of the offer is
// not written.
int CShopHandlers::PromoteDeal(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(ApiNames::Path::kPropPromoteDeal);
  if (code != ApiNames::kCodeOk) return code;
  int64_t resId = 0;
  const int64_t buy = request.fields.Int(Shop::kIsBuy, -1);
  if (!ReadId(request.fields, Shop::kResId, resId) || (buy != 0 && buy != 1)) return ApiNames::kCodeInvalidArgument;
  json_object* offer = RecordFields::Object(session.Record(), Record::kPromoteInfo);
  const SShopSettings::SPromotion& promotion = m_Settings.promotion;
  // Only the promotion the server offered this player.
  if (offer == nullptr || promotion.resId < 1 || resId != promotion.resId ||
      RecordFields::Int(offer, Record::kResId, 0) != resId) {
    return ApiNames::kCodeWrongState;
  }
  RecordFields::SetInt(offer, Record::kResId, 0);
  RecordFields::SetInt(offer, Record::kFirst, 0);
  json_object* role = session.Role();
  if (buy == 1) {
    SMSvrInfo entry;
    SMerchandiseDesc row;
    if (!CShopPrices(m_Settings, m_Rules.Tables()).ListPrice(promotion.resId, &entry, &row)) return ApiNames::kCodeNotFound;
    if (CShopGoods::IsUnique(row.m_nType) && CShopGoods(m_Rules.Tables(), session.Record(), session.Now()).Owns(row)) {
      return ApiNames::kCodeWrongState;
    }
    // The deal's price: the list price at the promotion's per cent, rounded up.
    for (int32_t* price : {&entry.m_nGoldPrice, &entry.m_nPointPrice, &entry.m_nPopPrice}) {
      *price = GLI_GetPromotionPrice(*price, promotion.discount);
    }
    entry.m_nDiscount = 100;
    // Each buyer takes a number from a counter kept per promotion: at a stock of 100, number 100
    // still buys and 101 is refused. It is taken before Pay, so a refusal after it relies on the
    // transaction being rolled back, as in GroupExchange.
    if (CStore::TakeNext(*request.db, "promotion:" + std::to_string(promotion.resId), 1) > promotion.stock) {
      return ApiNames::kCodeLimitReached;
    }
    code = Pay(role, entry, 1);
    if (code != ApiNames::kCodeOk) return code;
    CWireWriter gift;
    // No gun and no delay are passed: the goods arrive at once, and a gun part cannot be sold this
    // way, since Give finds no gun for -1.
    if (!CShopGoods(m_Rules.Tables(), session.Record(), session.Now()).Give(row, 1, -1, 0, gift)) return ApiNames::kCodeNotFound;
    request.reply.SetValue(Shop::kGiftInfo, std::move(gift));
  }
  code = session.Save();
  if (code != ApiNames::kCodeOk) {
    // The gift was put into the reply before the save, so it has to be taken out again when
    // nothing was stored.
    request.reply.ClearFields();
    return code;
  }
  ReplyBalances(request, role);
  return ApiNames::kCodeOk;
}

// Redeems a gift code once per player, with an optional limit over all players. The gift goes into
// the record first, then the use is counted, then the code is noted as used; a refusal at any of
// these steps returns before Save.
int CShopHandlers::GroupExchange(SRequestContext& request) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(ApiNames::Path::kPropGroupExchange);
  if (code != ApiNames::kCodeOk) return code;
  const std::string& typed = request.fields.Text(Shop::kCodeNum);
  const SShopSettings::SGiftCode* found = nullptr;
  for (const SShopSettings::SGiftCode& giftCode : m_Settings.giftCodes) {
    if (giftCode.code == typed) found = &giftCode;
  }
  if (typed.empty() || found == nullptr) return ApiNames::kCodeNotFound;
  json_object* used = RecordFields::List(session.Record(), Record::kUsedGiftCodes);
  for (size_t i = 0; used != nullptr && i < json_object_array_length(used); ++i) {
    if (typed == json_object_get_string(json_object_array_get_idx(used, i))) return ApiNames::kCodeWrongState;
  }
  CWireWriter gift;
  // A type of 0 or more is left to CGiftGrant; a negative one means that resId names merchandise,
  // which CShopGoods gives without any payment.
  if (found->giftType >= 0) {
    gift = CGiftGrant(m_Rules).Give(session.Record(), found->giftType, found->giftCount, found->resId);
  } else {
    SMerchandiseDesc row;
    CShopGoods goods(m_Rules.Tables(), session.Record(), session.Now());
    goods.SetPacks(&m_Settings.packs);
    if (!CShopPrices(m_Settings, m_Rules.Tables()).ListPrice(found->resId, nullptr, &row)) {
      return ApiNames::kCodeNotFound;
    }
    if (CShopGoods::IsUnique(row.m_nType) && goods.Owns(row)) return ApiNames::kCodeWrongState;
    if (!goods.Give(row, 1, -1, 0, gift)) {
      m_Log.Line("%s: merchandise %d cannot be given", ApiNames::Path::kPropGroupExchange, found->resId);
      return ApiNames::kCodeNotFound;
    }
  }
  // Counted in this transaction: a refusal after this point rolls it back.
  if (found->useLimit > 0 && CStore::TakeNext(*request.db, "gift_code:" + typed, 1) > found->useLimit) {
    return ApiNames::kCodeLimitReached;
  }
  if (used == nullptr) {
    used = json_object_new_array();
    json_object_object_add(session.Record(), Record::kUsedGiftCodes, used);
  }
  // Stored by the same Save as the gift, so the code is not marked as used without the gift being
  // kept, nor the other way round.
  json_object_array_add(used, json_object_new_string(typed.c_str()));
  code = session.Save();
  if (code != ApiNames::kCodeOk) return code;
  request.reply.SetValue(Shop::kGiftInfo, std::move(gift)).SetInt(Shop::kResId, found->resId);
  ReplyBalances(request, session.Role());
  return ApiNames::kCodeOk;
}
