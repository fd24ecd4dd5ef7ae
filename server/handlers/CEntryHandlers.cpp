/*
 * Answers a player's entry into a zone. Enter loads the stored record or makes one from the
 * template, lays the account's fields over it, applies waiting gifts, saves the result and only
 * then fills the reply from the same tree. The order matters: lost points are read before they are
 * zeroed, and the record is measured before gifts are added to it. The reply shares the record's
 * inner json-c nodes by reference count instead of copying them.
 */
#include "server/handlers/CEntryHandlers.h"

#include <json-c/json.h>

#include <cstring>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerLog.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/records/CEntrySettings.h"
#include "server/records/CRecordGifts.h"
#include "server/records/RecordFields.h"
#include "server/records/RecordKeys.h"
#include "server/store/CAccountStore.h"
#include "server/store/CGiftStore.h"
#include "server/store/CRecordStore.h"

namespace {

// The plain form adds no whitespace, and its length is what the gifts are measured against. json-c
// owns the text it returns, hence the copy into a string.
std::string Serialized(json_object* value) { return json_object_to_json_string_ext(value, JSON_C_TO_STRING_PLAIN); }

// A list or object of the record, shared into the reply.
CWireWriter SharedCopy(json_object* value) {
  // Only the outer container is new. The members are the same nodes as in `value`, so a later
  // change inside one of them would show in both trees.
  CWireWriter copy = json_object_is_type(value, json_type_array) ? CWireWriter::Array() : CWireWriter();
  if (json_object_is_type(value, json_type_array)) {
    for (size_t i = 0; i < json_object_array_length(value); ++i) {
      // Adding to an array hands over one reference, so json_object_get takes an extra one first;
      // without it both trees would release the same node.
      json_object_array_add(copy.Root(), json_object_get(json_object_array_get_idx(value, i)));
    }
  } else {
    json_object_object_foreach(value, key, member) { json_object_object_add(copy.Root(), key, json_object_get(member)); }
  }
  return copy;
}

// Keeps the order of the pairs: the pair 12 and 30 with the hour and minute keys becomes one
// object holding 12 and 30 under them.
CWireWriter PairList(const char* first, const char* second, const std::vector<CEntrySettings::SPair>& pairs) {
  CWireWriter list = CWireWriter::Array();
  for (const auto& pair : pairs) list.AppendValue(std::move(CWireWriter().SetInt(first, pair.first).SetInt(second, pair.second)));
  return list;
}

// The record is the account's: its uid (as text: a JSON reader may hold
// numbers in a double), and the names and picture the panels changed since
// the last entry.
void ShowAccount(json_object* role, const CAccountStore::SAccount& account) {
  json_object_object_add(role, RecordKeys::kUid,
                         json_object_new_string(std::to_string(static_cast<long long>(account.uid)).c_str()));
  const std::pair<const char*, const std::string*> texts[] = {{RecordKeys::kNickname, &account.nickname},
                                                              {RecordKeys::kUserTitle, &account.userTitle},
                                                              {RecordKeys::kAvatarUrl, &account.avatarUrl}};
  for (const auto& text : texts) {
    // An empty account text leaves whatever the record already holds; adding an existing key
    // replaces its value.
    if (!text.second->empty()) json_object_object_add(role, text.first, json_object_new_string(text.second->c_str()));
  }
}

}  // namespace

CEntryHandlers::CEntryHandlers(const CEntrySettings& settings, const CServerClock& clock, CServerLog& log)
    : m_Settings(settings), m_Clock(clock), m_Log(log), m_Template(settings.newPlayer), m_RecordClock(settings) {}

void CEntryHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry enter;
  // The lambda keeps a bare `this`, so this object must stay alive and in place for as long as the
  // table can call it.
  enter.handler = [this](SRequestContext& r) { return Enter(r); };
  table.Add(ApiNames::Path::kServerEnter, enter);
}

// Returns the code of the outcome. Each refusal comes before ReplyRecord, so a failed entry sends
// none of the record.
int CEntryHandlers::Enter(SRequestContext& request) {
  const int64_t now = m_Clock.NowSeconds();
  const long long uid = static_cast<long long>(request.uid);
  request.replyUid = request.uid;
  CRecordStore records(*request.db);
  CAccountStore::SAccount account;
  CAccountStore(*request.db).FindByUid(request.uid, account);
  CWireReader::JsonPtr record;
  std::string body;
  if (records.Find(request.uid, request.zoneId, body)) {
    // A body over the bound is not parsed; `record` stays null and takes the unreadable branch
    // below.
    if (body.size() <= CRecordStore::kMaxBodyBytes) record = CWireReader::Parse(body);
    // A damaged record is refused, not replaced by a new one, which would overwrite the player's
    // stored progress. The role object is also required here because ShowAccount writes into it.
    if (!record || RecordFields::Object(record.get(), ApiNames::Record::kRoleInfo) == nullptr) {
      m_Log.Line("server/enter: the record of uid %lld in zone %d is unreadable (%zu bytes)", uid, request.zoneId,
                 body.size());
      return ApiNames::kCodeWrongState;
    }
    m_RecordClock.Bring(record.get(), now);
  } else {
    record = m_Template.Make(now);
    if (!record) {
      m_Log.Line("server/enter: no new-player record in the settings for uid %lld", uid);
      return ApiNames::kCodeWrongState;
    }
  }
  ShowAccount(RecordFields::Object(record.get(), ApiNames::Record::kRoleInfo), account);
  // Lost points are told once.
  int64_t lostPoints = RecordFields::Int(record.get(), ApiNames::Record::kLostPoint, 0);
  // The amount is already held in `lostPoints`, so with 30 stored this reply tells 30 while the
  // saved body holds 0. A record without the member is not given one.
  if (json_object_object_get_ex(record.get(), ApiNames::Record::kLostPoint, nullptr)) {
    RecordFields::SetInt(record.get(), ApiNames::Record::kLostPoint, 0);
  }
  CWireWriter gifts = CWireWriter::Array();
  // Measured after the account's fields and the zeroed points are in, so the gifts start from the
  // size the record would have without them.
  GiveGifts(request, record.get(), Serialized(record.get()).size(), gifts);
  CRecordStore::SRow row;
  // Serialized again because the gifts may have changed the record since it was measured.
  row.body = Serialized(record.get());
  json_object* role = RecordFields::Object(record.get(), ApiNames::Record::kRoleInfo);
  // Level and hero rank go into the row as well as the body, and count as 1 and 0 when the record
  // lacks them.
  row.level = RecordFields::Int(role, RecordKeys::kLevel, 1);
  row.heroRank = RecordFields::Int(RecordFields::Object(record.get(), ApiNames::Record::kStatInfo), RecordKeys::kHeroRank, 0);
  if (!records.Save(request.uid, request.zoneId, row, now)) {
    m_Log.Line("server/enter: the record of uid %lld in zone %d would pass %zu bytes", uid, request.zoneId,
               CRecordStore::kMaxBodyBytes);
    return ApiNames::kCodeLimitReached;
  }
  ReplyRecord(request.reply, record.get(), lostPoints, now, std::move(gifts));
  return ApiNames::kCodeOk;
}

// `bytes` is the record's size so far and grows by each gift's own estimate, which avoids
// serializing the record again for every gift. A gift that cannot be read or does not fit is
// logged and its row stays in the store.
void CEntryHandlers::GiveGifts(SRequestContext& request, json_object* record, size_t bytes, CWireWriter& sent) {
  CGiftStore store(*request.db);
  for (const CGiftStore::SGift& row : store.Pending(request.uid, request.zoneId, kMaxGiftsPerEntry)) {
    CRecordGifts::SGift gift;
    std::string why;
    if (!CRecordGifts::Read(row.body, gift, why)) {
      m_Log.Line("server/enter: gift %lld of uid %lld kept: %s", static_cast<long long>(row.id),
                 static_cast<long long>(request.uid), why.c_str());
      continue;
    }
    size_t growth = CRecordGifts::GrowthBytes(gift);
    // A gift that does not fit does not end the loop: with 50 bytes left, one of 80 is kept and a
    // later one of 40 still goes in.
    if (bytes + growth > CRecordStore::kMaxBodyBytes) {
      m_Log.Line("server/enter: gift %lld of uid %lld kept: the record is full", static_cast<long long>(row.id),
                 static_cast<long long>(request.uid));
      continue;
    }
    CRecordGifts::Apply(record, gift);
    bytes += growth;
    // Without this the same row would be pending at the next entry and be given twice.
    store.Delete(row.id);
    sent.AppendValue(std::move(CWireWriter()
                                   .Set(RecordKeys::kTitle, gift.title)
                                   .SetInt(RecordKeys::kCnt, gift.count)
                                   .SetInt(RecordKeys::kType, gift.type)
                                   .SetInt(RecordKeys::kRid, gift.merchandiseId)));
  }
}

void CEntryHandlers::ReplyRecord(CReply& reply, json_object* record, int64_t lostPoints, int64_t now,
                                 CWireWriter&& gifts) const {
  json_object_object_foreach(record, key, value) {
    // The record holds 0 by now; the amount to tell comes in as `lostPoints` and is set below.
    if (strcmp(key, ApiNames::Record::kLostPoint) == 0) continue;
    if (json_object_is_type(value, json_type_array) || json_object_is_type(value, json_type_object)) {
      reply.SetValue(key, SharedCopy(value));
    } else {
      // Single values go out as text, so a stored 7 is passed on as "7".
      reply.Set(key, json_object_get_string(value));
    }
  }
  json_object* role = RecordFields::Object(record, ApiNames::Record::kRoleInfo);
  reply.SetInt(ApiNames::Record::kLevel, RecordFields::Int(role, RecordKeys::kLevel, 1))
      .SetInt(ApiNames::Record::kServerTime, now)
      .SetInt(ApiNames::Record::kLostPoint, lostPoints);
  ReplySettings(reply, role);
  // Zero counts stand in only when the record has no mail counts; otherwise the loop above has
  // already passed them on.
  if (!json_object_object_get_ex(record, ApiNames::Record::kMailUnread, nullptr)) {
    reply.SetValue(ApiNames::Record::kMailUnread, std::move(CWireWriter()
                                                                .SetInt(ApiNames::Record::kSysCnt, 0)
                                                                .SetInt(ApiNames::Record::kUserCnt, 0)
                                                                .SetInt(ApiNames::Record::kReqCnt, 0)));
  }
  reply.SetValue(ApiNames::Record::kGiftList, std::move(gifts));
}

void CEntryHandlers::ReplySettings(CReply& reply, json_object* role) const {
  for (const auto& value : m_Settings.formula) reply.Set(value.first.c_str(), value.second);
  reply.SetInt(ApiNames::Record::kFatiguePowerInterval, m_Settings.powerInterval)
      .SetInt(ApiNames::Record::kFatiguePowerRecoverVal, m_Settings.powerRecover);
  // The settings hold this as JSON text, parsed anew for each reply. The parsed tree is released
  // when this method returns, and the references taken by SharedCopy keep its members alive.
  CWireReader::JsonPtr configInfo = CWireReader::Parse(m_Settings.configInfo);
  reply.SetValue(ApiNames::Record::kConfigInfo, SharedCopy(configInfo.get()));
  // A brokerage price in the player's role wins over the one in the settings.
  reply.SetInt(ApiNames::Record::kRelivePrice, m_Settings.relivePrice)
      .SetInt(ApiNames::Record::kBrokeragePrice,
              RecordFields::Int(role, RecordKeys::kBrokeragePrice, m_Settings.brokeragePrice));
  reply.SetValue(ApiNames::Record::kInstanceList,
                 PairList(RecordKeys::kIid, RecordKeys::kSu, m_Settings.instances));
  reply.SetValue(ApiNames::Record::kEnergyTimeList,
                 PairList(ApiNames::Record::kHour, ApiNames::Record::kMinute, m_Settings.energyTimes));
  reply.SetValue(ApiNames::Record::kFatigueDeductList,
                 PairList(ApiNames::Record::kFightType, ApiNames::Record::kVal, m_Settings.fatigueDeduct));
}
