/*
 * Checks, makes and ends relations by keeping rows in the relation table and then having
 * CSocialLists rewrite the other player's stored copies. Sides first turns both ways of asking for
 * a hire into one shape, so the limit, the payment and the rows are worked out the same way
 * whoever applied. The caller's record is open elsewhere, so it is read and charged through the
 * pointer passed in, while the other player's goes through the store.
 */
#include "server/records/CRelationLinks.h"

#include <json-c/json.h>

#include <algorithm>
#include <string>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "server/CServerLog.h"
#include "server/records/CSocialLists.h"
#include "server/records/RecordFields.h"
#include "server/store/CRecordStore.h"
#include "server/store/CRelationStore.h"

namespace {

namespace Record = ApiNames::Record;
namespace Relation = ApiNames::Relation;

int64_t LevelOf(json_object* record) {
  return RecordFields::Int(RecordFields::Object(record, Record::kRoleInfo), Record::kLevel, 1);
}

}  // namespace

int64_t CRelationLinks::Mirror(int64_t type) {
  if (type == Relation::kBodyguard) return Relation::kHirer;
  if (type == Relation::kHirer) return Relation::kBodyguard;
  return type;
}

// Integer division makes the bands: level 9 gives 0 + 1 = 1, level 25 gives 2 + 1 = 3, and the
// constant caps higher levels.
int64_t CRelationLinks::BodyguardLimit(int64_t level) {
  if (level < 1) return 0;
  return std::min<int64_t>(Relation::kMostBodyguards, level / 10 + 1);
}

// A hire is always stored from the hirer's side. If 7 applies to 9 as kBodyguard, the owner and
// hirer is 9 and the bodyguard 7; if 7 applies to 9 as kHirer, the owner is 7 and the bodyguard 9.
CRelationLinks::SSides CRelationLinks::Sides(int64_t applicant, int64_t target, int64_t type) {
  SSides sides;
  if (type == Relation::kBodyguard) {
    sides.owner = target;
    sides.other = applicant;
    sides.type = Relation::kBodyguard;
  } else if (type == Relation::kHirer) {
    sides.owner = applicant;
    sides.other = target;
    sides.type = Relation::kBodyguard;
  } else {
    sides.owner = applicant;
    sides.other = target;
    sides.type = type;
  }
  if (sides.type == Relation::kBodyguard) {
    sides.hirer = sides.owner;
    sides.bodyguard = sides.other;
  }
  return sides;
}

int64_t CRelationLinks::StoredLevel(int64_t uid) {
  std::string body;
  if (!CRecordStore(m_Db).Find(uid, m_nZoneId, body)) return 1;
  CWireReader::JsonPtr record = CWireReader::Parse(body);
  return record ? LevelOf(record.get()) : 1;
}

int CRelationLinks::Check(int64_t caller, json_object* callerRecord, int64_t applicant, int64_t target, int64_t type) {
  const SSides sides = Sides(applicant, target, type);
  CRelationStore relations(m_Db);
  if (relations.Has(m_nZoneId, sides.owner, sides.other, sides.type)) return ApiNames::kCodeWrongState;
  if (sides.hirer != 0) {
    // The caller's level comes from his open record, which may hold changes not yet stored.
    const int64_t level = sides.hirer == caller ? LevelOf(callerRecord) : StoredLevel(sides.hirer);
    // Reaching the limit already refuses, because the hire would add one more.
    if (relations.Count(m_nZoneId, sides.hirer, Relation::kBodyguard) >= BodyguardLimit(level)) {
      m_Log.Line("relation: uid %lld keeps all the bodyguards level %lld allows", static_cast<long long>(sides.hirer),
                 static_cast<long long>(level));
      return ApiNames::kCodeLimitReached;
    }
  }
  return ApiNames::kCodeOk;
}

int CRelationLinks::Make(int64_t caller, json_object* callerRecord, int64_t applicant, int64_t target, int64_t type) {
  const SSides sides = Sides(applicant, target, type);
  if (sides.hirer != 0) {
    // The bodyguard's own price, the entry's default when he never set one.
    int64_t price = m_nDefaultPrice;
    if (sides.bodyguard == caller) {
      price = RecordFields::Int(RecordFields::Object(callerRecord, Record::kRoleInfo), Record::kBrokeragePrice, price);
    } else {
      std::string body;
      CWireReader::JsonPtr record;
      if (CRecordStore(m_Db).Find(sides.bodyguard, m_nZoneId, body)) record = CWireReader::Parse(body);
      if (record) {
        price = RecordFields::Int(RecordFields::Object(record.get(), Record::kRoleInfo), Record::kBrokeragePrice, price);
      }
    }
    // A negative price would otherwise add credits to the hirer when it is subtracted.
    price = std::max<int64_t>(0, price);
    // Changes the record only when the credits cover the price: 500 credits at a price of 300
    // leave 200, while 299 are refused.
    auto pay = [price](json_object* record) {
      json_object* role = RecordFields::Object(record, Record::kRoleInfo);
      const int64_t credits = RecordFields::Int(role, Record::kPoint);
      if (role == nullptr || credits < price) return ApiNames::kCodeCreditsShort;
      RecordFields::SetInt(role, Record::kPoint, credits - price);
      return ApiNames::kCodeOk;
    };
    if (sides.hirer == caller) {
      // Paying comes before any row is added, so a refusal here leaves the tables as they were.
      // The new balance is only in the open record, which the caller has to save.
      if (int code = pay(callerRecord)) return code;
    } else {
      // The rows go in first so that the hirer's copies hold the new one.
      CRelationStore(m_Db).Add(m_nZoneId, sides.owner, sides.other, sides.type, m_nNow);
      CRelationStore(m_Db).Add(m_nZoneId, sides.other, sides.owner, Mirror(sides.type), m_nNow);
      // Payment and fresh copies go into the hirer's record in one save. A refusal comes after the
      // rows were added, so a non-zero code must lead to the transaction being rolled back.
      return CSocialLists(m_Db, m_nZoneId, m_nNow, m_Log).UpdateStored(sides.hirer, pay);
    }
  }
  CRelationStore relations(m_Db);
  relations.Add(m_nZoneId, sides.owner, sides.other, sides.type, m_nNow);
  // An enemy entry stands on one side only, so the other player gets no row for it.
  if (sides.type != Relation::kEnemy) relations.Add(m_nZoneId, sides.other, sides.owner, Mirror(sides.type), m_nNow);
  // Picks whichever of the two is not the caller; the caller must be one of them.
  const int64_t other = applicant == caller ? target : applicant;
  return CSocialLists(m_Db, m_nZoneId, m_nNow, m_Log).UpdateStored(other);
}

int CRelationLinks::End(int64_t owner, int64_t other, int64_t type) {
  CRelationStore relations(m_Db);
  if (!relations.Has(m_nZoneId, owner, other, type)) return ApiNames::kCodeNotFound;
  relations.Remove(m_nZoneId, owner, other, type);
  // The opposite row carries the mirrored type: ending a kBodyguard entry also removes the kHirer
  // entry in the other's list.
  relations.Remove(m_nZoneId, other, owner, Mirror(type));
  return CSocialLists(m_Db, m_nZoneId, m_nNow, m_Log).UpdateStored(other);
}
