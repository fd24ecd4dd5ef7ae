/*
 * Brings a player into a zone: the stored record is loaded and moved on to the present, or a new
 * one is made from the template with welcome mails and gifts. Account data, the registered steps
 * and waiting gifts are then worked into the record, which is saved once before the reply is
 * filled from it. The order matters, because the gifts are measured against the record's size
 * after the steps, and a record that cannot be saved yields no filled reply.
 */
#include "server/handlers/startup/CEntryHandlers.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "net/wire/CWireWriter.h"
#include "server/CServerClock.h"
#include "server/CServerLog.h"
#include "server/handlers/CHandlerTable.h"
#include "server/records/CEntrySettings.h"
#include "server/records/CRecordGifts.h"
#include "server/records/CSocialLists.h"
#include "server/records/RecordFields.h"
#include "server/records/RecordKeys.h"
#include "server/store/CAccountStore.h"
#include "server/store/CGiftStore.h"
#include "server/store/CRecordStore.h"

namespace {

// Copied into a string because json-c keeps ownership of the text it returns. The plain form adds
// no spacing, so its length can serve as a size for GiveGifts.
std::string Serialized(json_object* value) { return json_object_to_json_string_ext(value, JSON_C_TO_STRING_PLAIN); }

// The record is the account's: its uid (as text: a JSON reader may hold
// numbers in a double), and the names and picture the panels changed since
// the last entry.
void ShowAccount(json_object* role, const CAccountStore::SAccount& account) {
  json_object_object_add(role, ApiNames::kUid,
                         json_object_new_string(std::to_string(static_cast<long long>(account.uid)).c_str()));
  const std::pair<const char*, const std::string*> texts[] = {{ApiNames::Record::kNickname, &account.nickname},
                                                              {ApiNames::Record::kUserTitle, &account.userTitle},
                                                              {ApiNames::Record::kAvatarUrl, &account.avatarUrl}};
  for (const auto& text : texts) {
    // Adding an existing key replaces its value, and an empty account text is skipped so that it
    // does not wipe what the record holds.
    if (!text.second->empty()) json_object_object_add(role, text.first, json_object_new_string(text.second->c_str()));
  }
}

}  // namespace

CEntryHandlers::CEntryHandlers(const CEntrySettings& settings, const CWelcomeMailSettings& welcomeMails,
                               const CServerClock& clock, CServerLog& log)
    : m_Clock(clock),
      m_Log(log),
      m_Template(settings.newPlayer),
      m_RecordClock(settings),
      m_Reply(settings),
      m_WelcomeGifts(settings.welcomeGifts),
      m_WelcomeMails(welcomeMails, log) {}

void CEntryHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry enter;
  enter.handler = [this](SRequestContext& r) { return Enter(r); };
  table.Add(ApiNames::Path::kServerEnter, enter);
}

int CEntryHandlers::Enter(SRequestContext& request) {
  const int64_t now = m_Clock.NowSeconds();
  const long long uid = static_cast<long long>(request.uid);
  // Set ahead of the early returns, so refused entries carry it as well.
  request.replyUid = request.uid;
  CRecordStore records(*request.db);
  CAccountStore::SAccount account;
  CAccountStore(*request.db).FindByUid(request.uid, account);
  CWireReader::JsonPtr record;
  std::string body;
  if (records.Find(request.uid, request.zoneId, body)) {
    if (body.size() <= CRecordStore::kMaxBodyBytes) record = CWireReader::Parse(body);
    // A record that is too long, does not parse or lacks its role object ends the entry here. It
    // is not replaced by a new one, so the stored text stays as it was.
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
    m_RecordClock.FillAllowances(record.get());
    // The record's unread counters then count them from the first reply on.
    if (m_WelcomeMails.Plant(*request.db, request.uid, request.zoneId, now) > 0) {
      CSocialLists(*request.db, request.zoneId, now, m_Log).Fill(request.uid, record.get());
    }
    CGiftStore gifts(*request.db);
    // The welcome gifts are queued like other gifts, and GiveGifts below can hand them out during
    // this same entry.
    for (const std::string& gift : m_WelcomeGifts) gifts.Add(request.uid, request.zoneId, gift, now);
  }
  ShowAccount(RecordFields::Object(record.get(), ApiNames::Record::kRoleInfo), account);
  // Lost points are told once.
  int64_t lostPoints = RecordFields::Int(record.get(), ApiNames::Record::kLostPoint, 0);
  if (json_object_object_get_ex(record.get(), ApiNames::Record::kLostPoint, nullptr)) {
    RecordFields::SetInt(record.get(), ApiNames::Record::kLostPoint, 0);
  }
  // The steps run before the size is taken and before the save, so what they add is both measured
  // and stored.
  for (const EntryStep& step : m_Steps) step(request, record.get());
  CWireWriter gifts = CWireWriter::Array();
  GiveGifts(request, record.get(), Serialized(record.get()).size(), gifts);
  if (!records.SaveRecord(request.uid, request.zoneId, record.get(), now)) {
    m_Log.Line("server/enter: the record of uid %lld in zone %d would pass %zu bytes", uid, request.zoneId,
               CRecordStore::kMaxBodyBytes);
    return ApiNames::kCodeLimitReached;
  }
  m_Reply.Fill(request.reply, record.get(), lostPoints, now, std::move(gifts));
  // These run after the save, so a change they made to the record would not be stored by this
  // entry.
  for (const ReplyStep& step : m_ReplySteps) step(request.reply, record.get());
  return ApiNames::kCodeOk;
}

// Works waiting gifts into the record while they fit. `bytes` is the record's size at the start
// and grows by each gift's estimate, which saves serializing the record again for every row. A
// gift that cannot be given keeps its row for a later entry.
void CEntryHandlers::GiveGifts(SRequestContext& request, json_object* record, size_t bytes, CWireWriter& sent) {
  CGiftStore store(*request.db);
  size_t given = 0;
  for (const CGiftStore::SGift& row : store.Pending(request.uid, request.zoneId, kMaxGiftRowsRead)) {
    // Counts gifts given, not rows read: a row that is skipped does not use up the allowance,
    // though it does take one of the kMaxGiftRowsRead rows.
    if (given == kMaxGiftsPerEntry) break;
    CRecordGifts::SGift gift;
    std::string why;
    if (!CRecordGifts::Read(row.body, gift, why)) {
      m_Log.Line("server/enter: gift %lld of uid %lld kept: %s", static_cast<long long>(row.id),
                 static_cast<long long>(request.uid), why.c_str());
      continue;
    }
    size_t growth = CRecordGifts::GrowthBytes(gift);
    // The loop goes on after a gift that is too big, since a smaller one may still fit: with 100
    // bytes left, a gift of 150 is kept and a later one of 60 is given, leaving 40.
    if (bytes + growth > CRecordStore::kMaxBodyBytes) {
      m_Log.Line("server/enter: gift %lld of uid %lld kept: the record is full", static_cast<long long>(row.id),
                 static_cast<long long>(request.uid));
      continue;
    }
    CRecordGifts::Apply(record, gift);
    bytes += growth;
    ++given;
    // The row goes only once its gift is in the record; left in place, it would be given again at
    // the next entry.
    store.Delete(row.id);
    sent.AppendValue(std::move(CWireWriter()
                                   .Set(ApiNames::Account::kGiftTitle, gift.title)
                                   .SetInt(ApiNames::Account::kGiftCount, gift.count)
                                   .SetInt(ApiNames::Account::kGiftType, gift.type)
                                   .SetInt(ApiNames::Account::kGiftResId, gift.merchandiseId)));
  }
}
