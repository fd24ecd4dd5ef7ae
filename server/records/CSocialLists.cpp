/*
 * Rebuilds the relation and mail copies in a player record from their tables. Fill works on a tree
 * the caller holds and saves nothing, while UpdateStored loads a record, lets an optional edit
 * change it, calls Fill and saves. Table changes must come before either call, or the copies will
 * show the old rows.
 */
#include "server/records/CSocialLists.h"

#include <json-c/json.h>

#include <string>

#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "server/CServerLog.h"
#include "server/records/RecordFields.h"
#include "server/store/CMailStore.h"
#include "server/store/CRecordStore.h"
#include "server/store/CRelationStore.h"

namespace {

namespace Record = ApiNames::Record;

// Passing the length keeps the whole text, even past a zero byte.
json_object* NewText(const std::string& text) {
  return json_object_new_string_len(text.data(), static_cast<int>(text.size()));
}

}  // namespace

void CSocialLists::Fill(int64_t uid, json_object* record) {
  json_object* relations = json_object_new_array();
  json_object* employs = json_object_new_array();
  for (const CRelationStore::SEntry& entry :
       CRelationStore(m_Db).List(m_nZoneId, uid, 0, ApiNames::Relation::kMaxRelations)) {
    json_object* row = json_object_new_object();
    json_object_object_add(row, Record::kRelationType, json_object_new_int64(entry.type));
    json_object_object_add(row, ApiNames::kUid, json_object_new_int64(entry.uid));
    json_object_object_add(row, Record::kNickname, NewText(entry.nickname));
    json_object_object_add(row, Record::kUserTitle, NewText(entry.userTitle));
    json_object_object_add(row, Record::kAvatarUrl, NewText(entry.avatarUrl));
    json_object_object_add(row, Record::kLevel, json_object_new_int64(entry.level));
    json_object_array_add(relations, row);
    // A bodyguard appears in both lists: as a full row among the relations and by uid alone here.
    if (entry.type == ApiNames::Relation::kBodyguard) {
      json_object* employ = json_object_new_object();
      json_object_object_add(employ, ApiNames::kUid, json_object_new_int64(entry.uid));
      json_object_array_add(employs, employ);
    }
  }
  // Adding under an existing key replaces the old list, so entries of ended relations vanish
  // without being searched for. The record takes ownership of the new arrays.
  json_object_object_add(record, Record::kRelationList, relations);
  json_object_object_add(record, Record::kEmployList, employs);
  const CMailStore::SUnread unread = CMailStore(m_Db).Unread(uid, m_nZoneId);
  json_object* counts = json_object_new_object();
  json_object_object_add(counts, Record::kSysCnt, json_object_new_int64(unread.system));
  json_object_object_add(counts, Record::kUserCnt, json_object_new_int64(unread.user));
  json_object_object_add(counts, Record::kReqCnt, json_object_new_int64(unread.request));
  json_object_object_add(record, Record::kMailUnread, counts);
}

int CSocialLists::UpdateStored(int64_t uid, const Edit& edit) {
  CRecordStore records(m_Db);
  std::string body;
  CWireReader::JsonPtr record;
  if (records.Find(uid, m_nZoneId, body)) record = CWireReader::Parse(body);
  if (!record || !json_object_is_type(record.get(), json_type_object)) {
    // With no edit there is nothing to lose: the copies are skipped and the tables still hold the
    // relation.
    if (!edit) return ApiNames::kCodeOk;
    m_Log.Line("uid %lld has no readable record in zone %d", static_cast<long long>(uid), m_nZoneId);
    return ApiNames::kCodeNotFound;
  }
  if (edit) {
    // A refusing edit returns before the save, so whatever it did to the parsed tree is dropped
    // and the stored record stays as it was.
    if (int code = edit(record.get())) return code;
  }
  // Runs after the edit, so anything an edit writes to the copied lists is overwritten.
  Fill(uid, record.get());
  if (!records.SaveRecord(uid, m_nZoneId, record.get(), m_nNow)) return ApiNames::kCodeLimitReached;
  return ApiNames::kCodeOk;
}
