/*
 * Loads one player record for a request, holds the parsed tree while the handler changes it and
 * writes it back on demand. Open has to succeed before Save is called, since Save uses the
 * request's database without a check. What the clock changes in Open lives only in memory and
 * reaches the store through Save, like the handler's own changes.
 */
#include "server/records/CRecordSession.h"

#include <json-c/json.h>

#include "net/wire/ApiNames.h"
#include "server/CServerLog.h"
#include "server/handlers/SRequestContext.h"
#include "server/records/CRecordClock.h"
#include "server/records/RecordFields.h"
#include "server/store/CRecordStore.h"

CRecordSession::CRecordSession(SRequestContext& request, const CRecordClock& clock, CServerLog& log, int64_t now)
    : m_Request(request), m_Clock(clock), m_Log(log), m_nNow(now) {}

int CRecordSession::Open(const char* path) {
  // Only the pointer is kept, for the log line in Save, so the text must outlive the session.
  m_sPath = path;
  m_Request.replyUid = m_Request.uid;
  std::string body;
  if (m_Request.db == nullptr || !CRecordStore(*m_Request.db).Find(m_Request.uid, m_Request.zoneId, body)) {
    m_Log.Line("%s: uid %lld has no record in zone %d", path, static_cast<long long>(m_Request.uid),
               m_Request.zoneId);
    return ApiNames::kCodeWrongState;
  }
  // A body of exactly the limit is still parsed; a longer one is not.
  if (body.size() <= CRecordStore::kMaxBodyBytes) m_pRecord = CWireReader::Parse(body);
  if (!m_pRecord || RecordFields::Object(m_pRecord.get(), ApiNames::Record::kRoleInfo) == nullptr) {
    // Drops a tree without a role, so Record() gives null after this failure.
    m_pRecord.reset();
    m_Log.Line("%s: the record of uid %lld in zone %d is unreadable (%zu bytes)", path,
               static_cast<long long>(m_Request.uid), m_Request.zoneId, body.size());
    return ApiNames::kCodeWrongState;
  }
  m_Clock.Refresh(m_pRecord.get(), m_nNow);
  return ApiNames::kCodeOk;
}

json_object* CRecordSession::Role() const {
  return RecordFields::Object(m_pRecord.get(), ApiNames::Record::kRoleInfo);
}

int CRecordSession::Save() {
  if (!CRecordStore(*m_Request.db).SaveRecord(m_Request.uid, m_Request.zoneId, m_pRecord.get(), m_nNow)) {
    m_Log.Line("%s: the record of uid %lld in zone %d would pass %zu bytes", m_sPath,
               static_cast<long long>(m_Request.uid), m_Request.zoneId, CRecordStore::kMaxBodyBytes);
    return ApiNames::kCodeLimitReached;
  }
  return ApiNames::kCodeOk;
}
