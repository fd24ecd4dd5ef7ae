/*
 * Turns one gift into a change of the stored record and, side by side, into the gift record for
 * the reply. Balance gifts go through AddToRole into the role object, while an item goes through
 * CRecordGifts, which works on the whole record. ReplyBalances reads the same role fields back, so
 * it has to run after Give for the reply to show the new totals.
 */
#include "server/records/CGiftGrant.h"

#include <json-c/json.h>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/tables/progress/RankExpTableReaders.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireWriter.h"
#include "server/http/CReply.h"
#include "server/records/CRecordGifts.h"
#include "server/records/RecordFields.h"
#include "server/records/RecordKeys.h"
#include "server/rules/CGameRules.h"

namespace {

namespace Gift = ApiNames::Gift;
namespace Record = ApiNames::Record;

void AddToRole(json_object* role, const char* key, int64_t amount) {
  RecordFields::SetInt(role, key, RecordFields::AddClamped(RecordFields::Int(role, key), amount));
}

}  // namespace

CWireWriter CGiftGrant::Give(json_object* record, int32_t type, int32_t count, int32_t resId) const {
  json_object* role = RecordFields::Object(record, Record::kRoleInfo);
  CWireWriter info;
  info.SetInt(Gift::kGiftType, type).SetInt(Gift::kCnt, count).SetInt(Gift::kResId, resId);
  switch (type) {
    case Gift::kRecordCoins:
      AddToRole(role, Record::kGold, count);
      break;
    case Gift::kRecordPops:
      AddToRole(role, Record::kPop, count);
      break;
    case Gift::kRecordCredits:
      AddToRole(role, Record::kPoint, count);
      break;
    case Gift::kRecordExp: {
      AddToRole(role, Record::kExp, count);
      // The level follows from the new experience total, so the experience has to be stored first.
      // A result below 1 leaves the stored level as it is.
      const int32_t reached = GetRankByExp(&m_Rules.Tables(), RecordFields::Int(role, Record::kExp),
                                           SGameSettings().n_PlayerMaxRankLevel);
      if (reached >= 1) RecordFields::SetInt(role, Record::kLevel, reached);
      break;
    }
    case Gift::kRecordItem: {
      CRecordGifts::SGift item;
      item.type = RecordKeys::kGiftItem;
      item.count = count;
      item.merchandiseId = resId;
      // Taken before Apply stores the item, because the reply has to name the id that this very
      // item receives.
      const int64_t userItemId = CRecordGifts::NextUserItemId(record);
      CRecordGifts::Apply(record, item);
      info.SetInt(Gift::kUserPropId, userItemId);
      break;
    }
    // Any other type leaves the balances and items alone; the reply record still carries its type,
    // count and id.
    default:
      break;
  }
  info.SetValue(Gift::kSubGiftList, CWireWriter::Array());
  return info;
}

void CGiftGrant::ReplyBalances(CReply& reply, json_object* role) {
  reply.SetInt(ApiNames::kUserGold, RecordFields::Int(role, Record::kGold))
      .SetInt(ApiNames::kUserPoint, RecordFields::Int(role, Record::kPoint))
      .SetInt(ApiNames::kUserPops, RecordFields::Int(role, Record::kPop));
}
