/*
 * Serves the four equipment paths: repair, upgrade, finishing a delivery early and levelling up
 * with materials. Each request goes through Run, which opens a record session, calls the path's
 * method, saves and adds the balances to the reply. The methods work the prices out again from the
 * record and the formula constants, and refuse when the client's figures differ. They change the
 * role only after their last refusal. Upgrade and Unfreeze share the role's delivery end time,
 * which LevelUp also reads to protect a piece under delivery.
 */
#include "server/handlers/shop/CUpgradeHandlers.h"

#include <json-c/json.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "GameSystem/src/config/CFormulaScope.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerConfig.h"
#include "server/CServerLog.h"
#include "server/handlers/CHandlerTable.h"
#include "server/handlers/SRequestContext.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/records/CEquipRecord.h"
#include "server/records/CLevelUpPlan.h"
#include "server/records/CRecordClock.h"
#include "server/records/CRecordSession.h"
#include "server/records/RecordFields.h"
#include "server/rules/CGameRules.h"
#include "server/rules/CServerRandom.h"

namespace Record = ApiNames::Record;
namespace Upgrade = ApiNames::Upgrade;
using RecordFields::Int;
using RecordFields::SetInt;

namespace {

// The highest player level the rank table is read to.
constexpr int kMaxPlayerLevel = 100;
// The daily counter the finish-now price grows with.
constexpr const char* kUnfreezeCounter = "upgrade_unfreeze_day_buy_cnt";

// Unknown types fall to damage, so a type from a request must be checked first, as Upgrade and the
// step check in LevelUp do with their range and HasType.
EUpgradeKind KindOf(int type) {
  switch (type) {
    case Upgrade::kTypeRateOfFire:
      return kUpgradeFireSpeed;
    case Upgrade::kTypeDefence:
      return kUpgradeDefence;
    case Upgrade::kTypeMoveSpeed:
      return kUpgradeSpeed;
    default:
      return kUpgradeDamage;
  }
}

// The role's pending delivery runs.
bool Frozen(json_object* role, int64_t now) { return Int(role, Record::kUpgradeEffectedTime, 0) > now; }

// Starts from the default, which stands when the config text does not parse. A negative setting
// becomes 0, and a delivery of 0 seconds ends at once because Frozen needs a time later than now.
int64_t ConfigFreezeSeconds(const CServerConfig& config) {
  CWireReader::JsonPtr info = CWireReader::Parse(config.entry.configInfo);
  int64_t seconds = CEntrySettings::kDefaultUpgradeFreezeTime;
  if (info) CWireReader::ReadInt64(info.get(), Record::kPropUpgradeFreezeTime, seconds);
  return std::max<int64_t>(seconds, 0);
}

}  // namespace

CUpgradeHandlers::CUpgradeHandlers(const CServerConfig& config, const CGameRules& rules, CServerRandom& random,
                                   const CServerClock& clock, const CRecordClock& recordClock, CServerLog& log)
    : m_Rules(rules),
      m_Random(random),
      m_Clock(clock),
      m_RecordClock(recordClock),
      m_Log(log),
      m_Constants(rules.Constants()),
      m_nFreezeSeconds(ConfigFreezeSeconds(config)) {
  // The client takes these two from the entry's "formula" when above 0.001.
  for (const auto& value : config.entry.formula) {
    const float number = std::strtof(value.second.c_str(), nullptr);
    // Written as a negated comparison so that NaN is skipped too. Text that is not a number reads
    // as 0 and is skipped the same way, leaving the rule's constant in place.
    if (!(number > 0.001f)) continue;
    if (value.first == "re_a") m_Constants.f_RepairEquipmentParamA = number;
    if (value.first == "re_b") m_Constants.f_RepairEquipmentParamB = number;
  }
}

void CUpgradeHandlers::AddTo(CHandlerTable& table) {
  const std::pair<const char*, Work> paths[] = {{ApiNames::Path::kPropRepair, &CUpgradeHandlers::Repair},
                                                {ApiNames::Path::kPropUpgrade, &CUpgradeHandlers::Upgrade},
                                                {ApiNames::Path::kPropUpgradeUnfreeze, &CUpgradeHandlers::Unfreeze},
                                                {ApiNames::Path::kPropUpgradeEx, &CUpgradeHandlers::LevelUp}};
  for (const auto& path : paths) {
    CHandlerTable::SEntry entry;
    // The pair is captured by value because the array it comes from is gone once AddTo returns.
    // The handler also holds this object's pointer, so the object must outlive the table's use of
    // it.
    entry.handler = [this, path](SRequestContext& r) { return Run(r, path.first, path.second); };
    table.Add(path.first, entry);
  }
}

// The steps stop at the first code that is not OK, so a refused request never reaches Save.
int CUpgradeHandlers::Run(SRequestContext& request, const char* path, Work work) {
  CRecordSession session(request, m_RecordClock, m_Log, m_Clock.NowSeconds());
  int code = session.Open(path);
  if (code == ApiNames::kCodeOk) code = (this->*work)(request, session, path);
  if (code == ApiNames::kCodeOk) code = session.Save();
  if (code != ApiNames::kCodeOk) {
    // Upgrade and LevelUp fill the reply before the save is tried. If the save then fails,
    // clearing keeps the client from seeing a result that was not stored.
    request.reply.ClearFields();
    return code;
  }
  ReplyBalances(request, session.Role());
  return ApiNames::kCodeOk;
}

// Decides whether the next upgrade succeeds; coins and credits have separate chances. It must run
// inside a CFormulaScope, as its call in Upgrade does.
bool CUpgradeHandlers::RollOutcome(int type, int32_t upgrades, bool credits, CServerRandom& random) {
  // The chance is asked for the step being attempted, counted from 1: a piece with 3 upgrades asks
  // for step 4. A negative count is taken as 0.
  const uint32_t next = static_cast<uint32_t>(std::max(upgrades, 0)) + 1u;
  const float chance = credits ? GetUpgradeCreditsProb(KindOf(type), next) : GetUpgradeCoinsProb(KindOf(type), next);
  // The factor is 2 to the power of -31, so a draw of 1073741824 becomes 0.5. That succeeds
  // against a chance of 0.6 and fails against 0.5, as the comparison is strict.
  const float draw = static_cast<float>(random.Next()) * (1.0f / 2147483648.0f);
  return draw < chance;
}

// Checks a step the client claims against the range one roll can give, both ends included: for a
// range of 3 to 7, 7 passes and 8 does not. GetUpgradeRange fills the high end first. Only damage
// has a second value, so for other types it must be 0.
bool CUpgradeHandlers::IsOneStep(const CEquipRecord& item, int type, int64_t value1, int64_t value2) {
  // From what the screens show: an armour piece's levelled value.
  int32_t high = 0;
  int32_t low = 0;
  GetUpgradeRange(KindOf(type), item.Shown(type), &high, &low);
  if (value1 < low || value1 > high) return false;
  if (type != Upgrade::kTypeDamage) return value2 == 0;
  GetUpgradeRange(KindOf(type), item.InForce(type, true), &high, &low, true);
  return value2 >= low && value2 <= high;
}

// The upgrade cost formulas get a list price only for goods sold in coins: a row at 1200 coins
// gives 1200, and the same price in credits or pops gives 0.
int32_t CUpgradeHandlers::CoinListPrice(const CEquipRecord& item) {
  return item.Row().m_nColumn3 == 0 ? std::max(item.Row().m_nColumn2, 0) : 0;
}

// A role without a VIP level reads as -1. When the table has no row for the level, the upgrade is
// not sure and the ordinary chances apply.
int CUpgradeHandlers::SureUpgrade(json_object* role) const {
  SVIPDesc vip;
  const int64_t level = Int(role, Record::kVip, -1);
  if (FillVIPDesc(&m_Rules.Tables(), static_cast<int>(RecordFields::Clamp32(level)), &vip) != kTableOk) return 0;
  return vip.IsUpgradeSure() ? 1 : 0;
}

// Logs the reason and hands the code back, so a caller can refuse in one return statement. It does
// not touch the record or the reply.
int CUpgradeHandlers::Refuse(const SRequestContext& request, const char* path, int code, const char* why) const {
  m_Log.Line("%s: uid %lld refused (%d): %s", path, static_cast<long long>(request.uid), code, why);
  return code;
}

void CUpgradeHandlers::ReplyBalances(SRequestContext& request, json_object* role) {
  request.reply.SetInt(ApiNames::kUserGold, Int(role, Record::kGold, 0))
      .SetInt(ApiNames::kUserPoint, Int(role, Record::kPoint, 0))
      .SetInt(ApiNames::kUserPops, Int(role, Record::kPop, 0));
}

int CUpgradeHandlers::Repair(SRequestContext& request, CRecordSession& session, const char* path) {
  json_object* role = session.Role();
  int64_t id = 0;
  int64_t paid = 0;
  // Despite the key's name, one id is read here, so one request repairs one piece.
  if (!request.fields.IntIn(Upgrade::kUserPropIdList, 1, INT64_MAX, &id) ||
      !request.fields.IntIn(Upgrade::kPayGold, 0, INT32_MAX, &paid)) {
    return Refuse(request, path, ApiNames::kCodeInvalidArgument, "no item id or price");
  }
  CEquipRecord item;
  if (!item.Open(session.Record(), id, m_Rules.Tables())) return Refuse(request, path, ApiNames::kCodeNotFound, "no such item");
  const int32_t full = item.Row().m_nColumn14;
  const int64_t durability = Int(item.Entry(), Record::kDurability, 0);
  // A full durability below 1 marks a piece that cannot be repaired. A piece at or above full is
  // refused as well, so the formula below sees only real wear.
  if (full < 1 || durability >= full) return Refuse(request, path, ApiNames::kCodeWrongState, "nothing to repair");
  int32_t price = 0;
  {
    // The block ends the formula scope as soon as the price is known.
    CFormulaScope scope(m_Constants, session.Now(), 0);
    // A gun's two upgrade counts are read from damage and the type after it, an armour piece's
    // from defence and the type after it. This relies on each pair having neighbouring numbers.
    const int first = item.IsGun() ? Upgrade::kTypeDamage : Upgrade::kTypeDefence;
    price = GetRepairPrice(item.Row().m_nColumn7, full, static_cast<int32_t>(RecordFields::Clamp32(durability)),
                           item.IsGun() ? 0 : 1, item.Count(first), item.Count(first + 1));
  }
  // A price of 0 passes when the client also sends 0. A negative price is refused, since it would
  // add coins below.
  if (price < 0 || paid != price) return Refuse(request, path, ApiNames::kCodeValueDiffers, "repair price differs");
  const int64_t gold = Int(role, Record::kGold, 0);
  if (gold < price) return Refuse(request, path, ApiNames::kCodeCoinsShort, "coins short");
  SetInt(role, Record::kGold, gold - price);
  SetInt(item.Entry(), Record::kDurability, full);
  return ApiNames::kCodeOk;
}

// Tries one upgrade step on one piece. The order matters: the price and both balances are checked
// before the roll, so no random number is drawn for a request that is refused. After the roll the
// request always goes through, whether the step succeeds or fails.
int CUpgradeHandlers::Upgrade(SRequestContext& request, CRecordSession& session, const char* path) {
  json_object* role = session.Role();
  const CRequestFields& fields = request.fields;
  int64_t id = 0, type = 0, payGold = 0, payPoint = 0, hold = 0;
  // Exactly one of coins and credits must be paid: both or neither is refused. The keep-level
  // charge is separate and may go with either.
  if (!fields.IntIn(Upgrade::kUserPropId, 1, INT64_MAX, &id) ||
      !fields.IntIn(Upgrade::kUpgradeType, Upgrade::kTypeDamage, Upgrade::kTypeMoveSpeed, &type) ||
      !fields.IntIn(Upgrade::kPayGold, 0, INT32_MAX, &payGold) ||
      !fields.IntIn(Upgrade::kPayPoint, 0, INT32_MAX, &payPoint) ||
      !fields.IntIn(Upgrade::kHoldPoint, 0, INT32_MAX, &hold) || (payGold >= 1) == (payPoint >= 1)) {
    return Refuse(request, path, ApiNames::kCodeInvalidArgument, "bad item, type or payment");
  }
  // The client's claimed outcome and increments are not used, but must be
  // well-formed when sent.
  int64_t claimed = 0;
  for (const char* key : {Upgrade::kResult, Upgrade::kUpgradeVal1, Upgrade::kUpgradeVal2}) {
    // Comparing pointers is enough here, because the loop's list is built from the same constants.
    const int64_t high = key == Upgrade::kResult ? 1 : INT32_MAX;
    if (fields.Has(key) && !fields.IntIn(key, 0, high, &claimed))
      return Refuse(request, path, ApiNames::kCodeInvalidArgument, "bad outcome or increment");
  }
  CEquipRecord item;
  if (!item.Open(session.Record(), id, m_Rules.Tables()) || !item.HasType(static_cast<int>(type)))
    return Refuse(request, path, ApiNames::kCodeNotFound, "no such item of that type");
  // The delivery belongs to the role, not to the piece: while one runs, no piece can be upgraded,
  // not even with credits.
  if (Frozen(role, session.Now())) return Refuse(request, path, ApiNames::kCodeWrongState, "a delivery runs");
  const int kind = static_cast<int>(type);
  const int32_t count = item.Count(kind);
  if (count >= Upgrade::kMaxUpgrades) return Refuse(request, path, ApiNames::kCodeLimitReached, "fully upgraded");
  const bool credits = payPoint >= 1;
  // Lives to the end of the method, so the prices, the chance and the rolls below are all worked
  // out in the same scope, with the VIP's sure-upgrade flag in force.
  CFormulaScope scope(m_Constants, session.Now(), SureUpgrade(role));
  const int32_t shown = item.Shown(kind);
  const int32_t listPrice = CoinListPrice(item);
  // Worked out for a coins upgrade too, because the keep-level price below is derived from it.
  const int32_t creditsPrice = CalcUpgradeCreditsCost(KindOf(kind), shown, item.Base(kind), listPrice);
  const int32_t price = credits ? creditsPrice : CalcUpgradeCoinsCost(KindOf(kind), shown, item.Base(kind), listPrice);
  if (price < 1 || (credits ? payPoint : payGold) != price)
    return Refuse(request, path, ApiNames::kCodeValueDiffers, "upgrade price differs");
  // A hold of 0 means the player did not take the offer and is accepted as it is.
  if (hold != 0 && hold != GetUpgradeKeepLvlCredits(creditsPrice))
    return Refuse(request, path, ApiNames::kCodeValueDiffers, "keep-level price differs");
  const int64_t gold = Int(role, Record::kGold, 0);
  const int64_t point = Int(role, Record::kPoint, 0);
  // Whichever currency is not used was sent as 0, so both balance checks can run in either case.
  if (gold < payGold) return Refuse(request, path, ApiNames::kCodeCoinsShort, "coins short");
  if (point < payPoint + hold) return Refuse(request, path, ApiNames::kCodeCreditsShort, "credits short");
  // The keep-level charge is paid only when it kept something: on a failure.
  const bool success = RollOutcome(kind, count, credits, m_Random);
  SetInt(role, Record::kGold, gold - payGold);
  // With 100 credits, a price of 50 and a keep-level charge of 20, the check above asked for 70; a
  // success leaves 50 and a failure 30.
  SetInt(role, Record::kPoint, point - payPoint - (success ? 0 : hold));

  const bool damage = kind == Upgrade::kTypeDamage;
  int32_t newCount = count;
  int32_t value1 = item.InForce(kind);
  int32_t value2 = damage ? item.InForce(kind, true) : 0;
  if (success) {
    newCount = count + 1;
    value1 = RollUpgrade(KindOf(kind), value1, &m_Random);
    if (damage) value2 = RollUpgrade(KindOf(kind), value2, &m_Random, true);
    // Each success adds to the counter, in coins or in credits. Unfreeze reads it for its price
    // but does not raise it.
    SetInt(role, kUnfreezeCounter, RecordFields::AddClamped(Int(role, kUnfreezeCounter, 0), 1));
    // Only a success paid in coins starts a delivery. One paid in credits leaves the role's
    // delivery fields alone.
    if (!credits) {
      SetInt(role, Record::kUpgradeUserPropId, id);
      SetInt(role, Record::kUpgradeEffectedTime, session.Now() + m_nFreezeSeconds);
      SetInt(role, Record::kUpgradeType, kind);
      SetInt(role, Record::kUpgradeNotice, 0);
    }
  } else if (hold == 0 && count > 0) {
    // A failure without the keep-level charge takes one step back: the
    // gain over the base shrinks by one step's share.
    newCount = count - 1;
    // With base 100, value 130 and 3 upgrades, the result is 100 + 30 * 2 / 3 = 120; from 1
    // upgrade it falls back to the base. The product is taken in 64 bits so it cannot overflow,
    // and the branch's count above 0 keeps the division valid.
    auto stepBack = [newCount, count](int32_t value, int32_t base) {
      return static_cast<int32_t>(base + (static_cast<int64_t>(value) - base) * newCount / count);
    };
    value1 = stepBack(value1, item.Base(kind));
    if (damage) value2 = stepBack(value2, item.Base(kind, true));
  }
  // Runs after a failure too. When the level was kept, or there was no upgrade to lose, it writes
  // back the same count with the values in force.
  item.SetUpgrade(kind, newCount, value1, value2, success);
  // The reply carries gains over the base, not totals: a value of 120 on a base of 100 is sent as
  // 20.
  request.reply.SetInt(Upgrade::kResult, success ? 1 : 0)
      .SetInt(Upgrade::kUpgradeCnt, newCount)
      .SetInt(Upgrade::kVal1, static_cast<int64_t>(value1) - item.Base(kind))
      .SetInt(Upgrade::kVal2, damage ? static_cast<int64_t>(value2) - item.Base(kind, true) : 0);
  return ApiNames::kCodeOk;
}

// Ends the role's running delivery for credits, whichever piece it belongs to; the request names
// no piece.
int CUpgradeHandlers::Unfreeze(SRequestContext& request, CRecordSession& session, const char* path) {
  json_object* role = session.Role();
  int64_t paid = 0;
  if (!request.fields.IntIn(Upgrade::kPayPoint, 0, INT32_MAX, &paid))
    return Refuse(request, path, ApiNames::kCodeInvalidArgument, "no price");
  if (!Frozen(role, session.Now())) return Refuse(request, path, ApiNames::kCodeWrongState, "no delivery runs");
  int32_t price = 0;
  {
    CFormulaScope scope(m_Constants, session.Now(), 0);
    const int64_t bought = Int(role, kUnfreezeCounter, 0);
    // The purchase being made is counted in: with 2 on the counter the price is that of the third.
    price = CalcFinishNowCost(Int(role, Record::kUpgradeEffectedTime, 0),
                              static_cast<int>(RecordFields::Clamp32(bought + 1)), m_Constants.n_SendMerchandiseBaseCredit,
                              m_Constants.f_SendMerchandisePowerParam);
  }
  // The amount was read as 0 or more, so a negative price can never match and be charged.
  if (paid != price) return Refuse(request, path, ApiNames::kCodeValueDiffers, "finish-now price differs");
  const int64_t point = Int(role, Record::kPoint, 0);
  if (point < price) return Refuse(request, path, ApiNames::kCodeCreditsShort, "credits short");
  SetInt(role, Record::kPoint, point - price);
  // The new values are stored already; they hold from now on.
  SetInt(role, Record::kUpgradeEffectedTime, 0);
  SetInt(role, Record::kUpgradeNotice, 1);
  return ApiNames::kCodeOk;
}

// Raises a piece one level by destroying others. It checks the request's form, opens the pieces,
// computes the server's own plan and compares the client's experience, price, refunds and skills
// with it; then it pays, applies the level, skills and extra steps, and removes the materials. The
// refusals come first because the role and the record's pieces are changed step by step after
// them.
int CUpgradeHandlers::LevelUp(SRequestContext& request, CRecordSession& session, const char* path) {
  json_object* record = session.Record();
  json_object* role = session.Role();
  const CRequestFields& fields = request.fields;
  int64_t id = 0, exp = 0, refundCoins = 0, refundCredits = 0, cost = 0;
  const std::vector<CRequestFields::SRow>* destroy = fields.List(Upgrade::kDestroyList);
  if (!fields.IntIn(Upgrade::kUserPropId, 1, INT64_MAX, &id) || !fields.IntIn(Upgrade::kGetExp, 0, INT32_MAX, &exp) ||
      !fields.IntIn(Upgrade::kRecoverGold, 0, INT32_MAX, &refundCoins) ||
      !fields.IntIn(Upgrade::kRecoverPoint, 0, INT32_MAX, &refundCredits) ||
      !fields.IntIn(Upgrade::kUseGold, 0, INT32_MAX, &cost) || destroy == nullptr || destroy->empty() ||
      destroy->size() > static_cast<size_t>(Upgrade::kMaxMaterials)) {
    return Refuse(request, path, ApiNames::kCodeInvalidArgument, "bad object, materials or amounts");
  }
  CEquipRecord object;
  if (!object.Open(record, id, m_Rules.Tables())) return Refuse(request, path, ApiNames::kCodeNotFound, "no such object");
  // The set finds duplicates: for ids 7, 9, 7 the last insert fails and the request is refused, so
  // a piece cannot count twice. It also puts the materials in ascending id order, whatever order
  // was sent.
  std::set<int64_t> ids;
  for (const CRequestFields::SRow& row : *destroy) {
    int64_t material = 0;
    if (!CRequestFields::RowIntIn(row, Upgrade::kUserPropId, 1, INT64_MAX, &material) || material == id || !ids.insert(material).second)
      return Refuse(request, path, ApiNames::kCodeInvalidArgument, "bad material id");
  }
  // Sized once before the loop, so the references taken into it stay valid.
  std::vector<CEquipRecord> materials(ids.size());
  size_t index = 0;
  for (int64_t material : ids) {
    CEquipRecord& piece = materials[index++];
    // Guns are levelled only with guns and armour only with armour; a mismatch gets the same
    // refusal as a piece that is not owned.
    if (!piece.Open(record, material, m_Rules.Tables()) || piece.IsGun() != object.IsGun())
      return Refuse(request, path, ApiNames::kCodeNotFound, "a material is not owned");
    // Worn armour may be given up (its bags are emptied below); a worn gun may not.
    if (piece.IsGun() && piece.IsEquipped(record))
      return Refuse(request, path, ApiNames::kCodeWrongState, "a material is equipped");
    // The role's delivery fields still name this piece, so destroying it would leave the delivery
    // pointing at nothing.
    if (Frozen(role, session.Now()) && Int(role, Record::kUpgradeUserPropId, 0) == material)
      return Refuse(request, path, ApiNames::kCodeWrongState, "a material's upgrade is being delivered");
  }
  // Unlike a material, the object itself may be under delivery. Its type is marked before the plan
  // and the step checks read the object.
  if (Frozen(role, session.Now()) && Int(role, Record::kUpgradeUserPropId, 0) == id)
    object.SetFrozenType(static_cast<int>(RecordFields::Clamp32(Int(role, Record::kUpgradeType, 0))));
  // At player level 10 a piece of level 9 may go to 10, but one of level 10 is refused. This uses
  // the level before this request's experience is added.
  if (object.Level() >= Int(role, Record::kLevel, 1))
    return Refuse(request, path, ApiNames::kCodeLimitReached, "the object is at the player's level");
  CFormulaScope scope(m_Constants, session.Now(), 0);
  CLevelUpPlan plan;
  plan.Compute(object, materials, m_Rules.Tables(), session.Now());
  std::map<int32_t, CLevelUpPlan::SSkillValues> sent;
  if (const std::vector<CRequestFields::SRow>* skills = fields.List(Upgrade::kSkillList)) {
    for (const CRequestFields::SRow& row : *skills) {
      int64_t type = 0, value1 = 0, value2 = 0;
      if (!CRequestFields::RowIntIn(row, Upgrade::kSkillType, INT32_MIN, INT32_MAX, &type) ||
          !CRequestFields::RowIntIn(row, Upgrade::kSkillVal1, INT32_MIN, INT32_MAX, &value1) ||
          !CRequestFields::RowIntIn(row, Upgrade::kSkillVal2, INT32_MIN, INT32_MAX, &value2)) {
        return Refuse(request, path, ApiNames::kCodeInvalidArgument, "bad skill");
      }
      // A type sent twice keeps its last values. Without a skill list the map stays empty, and
      // AcceptsSkills decides whether that will do.
      sent[static_cast<int32_t>(type)] = {static_cast<int32_t>(value1), static_cast<int32_t>(value2)};
    }
  }
  // The steps the client rolled are not used (they are drawn below), but
  // each must be one the piece's kind has and one roll can give.
  if (const std::vector<CRequestFields::SRow>* steps = fields.List(Upgrade::kStrengthenList)) {
    for (const CRequestFields::SRow& row : *steps) {
      int64_t type = 0, value1 = 0, value2 = 0;
      if (!CRequestFields::RowIntIn(row, Upgrade::kUpgradeType, Upgrade::kTypeDamage, Upgrade::kTypeMoveSpeed, &type) ||
          !CRequestFields::RowIntIn(row, Upgrade::kUpgradeVal1, INT32_MIN, INT32_MAX, &value1) ||
          !CRequestFields::RowIntIn(row, Upgrade::kUpgradeVal2, INT32_MIN, INT32_MAX, &value2) ||
          !object.HasType(static_cast<int>(type))) {
        return Refuse(request, path, ApiNames::kCodeInvalidArgument, "bad upgrade step");
      }
      if (!IsOneStep(object, static_cast<int>(type), value1, value2))
        return Refuse(request, path, ApiNames::kCodeValueDiffers, "upgrade step beyond one roll");
    }
  }
  if (exp != plan.experience) return Refuse(request, path, ApiNames::kCodeValueDiffers, "experience differs");
  if (cost != plan.price) return Refuse(request, path, ApiNames::kCodeValueDiffers, "level-up price differs");
  if (refundCoins != plan.refundCoins || refundCredits != plan.refundCredits)
    return Refuse(request, path, ApiNames::kCodeValueDiffers, "refund differs");
  if (!plan.AcceptsSkills(sent)) return Refuse(request, path, ApiNames::kCodeValueDiffers, "skills differ");
  // Of tied offers, the one the client chose.
  plan.skills = sent;
  const int64_t gold = Int(role, Record::kGold, 0);
  // The refund does not help to pay: with 100 coins, a cost of 150 and a refund of 80 the request
  // is refused.
  if (gold < cost) return Refuse(request, path, ApiNames::kCodeCoinsShort, "coins short");

  SetInt(role, Record::kGold, RecordFields::AddClamped(gold - cost, refundCoins));
  SetInt(role, Record::kPoint, RecordFields::AddClamped(Int(role, Record::kPoint, 0), refundCredits));
  const int64_t experience = Int(role, Record::kExp, 0) + exp;
  SetInt(role, Record::kExp, experience);
  // The player's level follows from the new experience total and may rise by several at once. A
  // result below 1 leaves the stored level as it was.
  const int32_t level = GetRankByExp(&m_Rules.Tables(), experience, kMaxPlayerLevel);
  if (level >= 1) SetInt(role, Record::kLevel, level);
  // The piece gains one level per request, however many materials are given.
  object.SetLevel(object.Level() + 1);
  for (const auto& skill : plan.skills) object.SetSkill({skill.first, skill.second.value1, skill.second.value2});
  // The extra upgrade steps are drawn here, whatever the client rolled.
  CWireWriter drawn = CWireWriter::Array();
  // Each chance is out of 100: at 30, a draw of 29 gives the step and 30 does not. A type already
  // at its limit is skipped without a draw. These steps start no delivery and do not raise the
  // finish-now counter.
  for (const auto& chance : plan.chances) {
    const int type = chance.first;
    const int32_t count = object.Count(type);
    if (count >= Upgrade::kMaxUpgrades || m_Random.Between(0, 100) >= chance.second) continue;
    const bool damage = type == Upgrade::kTypeDamage;
    const int32_t value1 = RollUpgrade(KindOf(type), object.InForce(type), &m_Random);
    const int32_t value2 = damage ? RollUpgrade(KindOf(type), object.InForce(type, true), &m_Random, true) : 0;
    object.SetUpgrade(type, count + 1, value1, value2, true);
    // Unlike Upgrade's reply, these are the full new values, not gains over the base.
    drawn.AppendValue(std::move(CWireWriter()
                                    .SetInt(Upgrade::kUpgradeType, type)
                                    .SetInt(Upgrade::kUpgradeVal1, value1)
                                    .SetInt(Upgrade::kUpgradeVal2, value2)));
  }
  // No bag may keep pointing at a destroyed piece.
  for (const CEquipRecord& material : materials) {
    material.TakeOffEverywhere(record);
    material.RemoveFrom(record);
  }
  CWireWriter given = CWireWriter::Array();
  for (const auto& skill : plan.skills) {
    given.AppendValue(std::move(CWireWriter()
                                    .SetInt(Upgrade::kSkillType, skill.first)
                                    .SetInt(Upgrade::kSkillVal1, skill.second.value1)
                                    .SetInt(Upgrade::kSkillVal2, skill.second.value2)));
  }
  // The level is read back from the role, so the reply is right whether or not it was changed
  // above.
  request.reply.SetValue(Upgrade::kStrengthenList, std::move(drawn))
      .SetValue(Upgrade::kSkillList, std::move(given))
      .SetInt(Upgrade::kGetExp, exp)
      .SetInt(Upgrade::kExp, experience)
      .SetInt(Upgrade::kLevel, Int(role, Record::kLevel, 1))
      .SetInt(Upgrade::kObjectLevel, object.Level());
  return ApiNames::kCodeOk;
}
