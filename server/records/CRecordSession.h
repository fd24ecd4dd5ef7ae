#pragma once
// One request's work on the asking account's player record: read in the
// request's zone and transaction, brought to the server clock (recovered
// power, a new day's counters, an ended freeze, built units; never the
// entry's own marks), changed by the handler, written back with its level
// and hero rank. A handler that returns a non-zero code leaves it unsaved
// (the pipeline rolls the transaction back).
#include <cstdint>

#include "net/wire/CWireReader.h"

class CRecordClock;
class CServerLog;
struct SRequestContext;
struct json_object;

class CRecordSession {
 public:
  CRecordSession(SRequestContext& request, const CRecordClock& clock, CServerLog& log, int64_t now);

  // Reads the record; the reply code: 0, or kCodeWrongState (with a log
  // line naming `path`) when the account has no readable record in the
  // zone (it has not entered it).
  int Open(const char* path);
  json_object* Record() const { return m_pRecord.get(); }
  // "role_info", never null once Open succeeded.
  json_object* Role() const;
  int64_t Now() const { return m_nNow; }

  // Writes the record back; 0, or kCodeLimitReached when it would pass the
  // stored body's limit.
  int Save();

 private:
  SRequestContext& m_Request;
  const CRecordClock& m_Clock;
  CServerLog& m_Log;
  int64_t m_nNow;
  const char* m_sPath = "";
  CWireReader::JsonPtr m_pRecord;
};
