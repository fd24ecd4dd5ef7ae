/*
 * Holds the steps that event draws share, as static functions without state of their own. They
 * work on the caller's record or role and do not save it, so the caller must save after the
 * credits and prizes are in place.
 */
#include "server/handlers/event/CEventDraws.h"

#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/handlers/shop/CShopGoods.h"
#include "server/http/CReply.h"
#include "server/records/RecordFields.h"
#include "server/rules/CServerRandom.h"

namespace Record = ApiNames::Record;

const CEventSettings::SGift& CEventDraws::Draw(const std::vector<CEventSettings::SGift>& gifts, CServerRandom& random) {
  // Picks with a number from 0 to the total weight less one: weights 3 and 7 give the bounds 0 and
  // 9. An empty list would make the upper bound -1.
  return CEventSettings::Pick(gifts, random.Between(0, CEventSettings::TotalWeight(gifts) - 1));
}

bool CEventDraws::GiveMerchandise(const CTableMng& tables, json_object* record, int64_t now, int32_t merchandiseId,
                                  int32_t count, int64_t* userItemId) {
  SMerchandiseDesc row;
  if (FillMerchandiseDesc(&tables, merchandiseId, &row) != kTableOk || !IsDrawable(row.m_nType)) return false;
  // A scratch reply row for the shop code; just the user item id is read back from it, -1 when the
  // row has none.
  CWireWriter gift;
  if (!CShopGoods(tables, record, now).Give(row, count, -1, 0, gift)) return false;
  *userItemId = RecordFields::Int(gift.Root(), ApiNames::Shop::kUserPropId, -1);
  return true;
}

bool CEventDraws::IsDrawable(int32_t type) {
  return type == CShopGoods::kTimedProp || type == CShopGoods::kCountedProp || type == CShopGoods::kGun ||
         type == CShopGoods::kArmor;
}

bool CEventDraws::TakeCredits(json_object* role, int64_t credits) {
  const int64_t held = RecordFields::Int(role, Record::kPoint, 0);
  if (held < credits) return false;
  RecordFields::SetInt(role, Record::kPoint, held - credits);
  return true;
}

void CEventDraws::ReplyBalances(CReply& reply, json_object* role) {
  reply.SetInt(ApiNames::kUserGold, RecordFields::Int(role, Record::kGold, 0))
      .SetInt(ApiNames::kUserPoint, RecordFields::Int(role, Record::kPoint, 0))
      .SetInt(ApiNames::kUserPops, RecordFields::Int(role, Record::kPop, 0));
}

bool CEventDraws::IsDrawCount(int64_t count) {
  for (int32_t allowed : ApiNames::Event::kDrawCounts) {
    if (count == allowed) return true;
  }
  return false;
}
