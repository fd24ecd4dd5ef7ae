#pragma once
// What the player paths share: the server's settings, rules, clocks and log,
// one session on the asking player's record per request, and the look-ups
// of owned things in it.
#include <cstdint>
#include <functional>
#include <string>

#include "server/records/CRecordSession.h"

class CGameRules;
class CRecordClock;
class CServerClock;
class CServerConfig;
class CServerLog;
struct SRequestContext;
struct json_object;

class CPlayerHandlerBase {
 public:
  static constexpr int64_t kInt32Max = 2147483647;

  CPlayerHandlerBase(const CServerConfig& config, const CGameRules& rules, const CRecordClock& recordClock,
                     CServerClock& clock, CServerLog& log)
      : m_Config(config), m_Rules(rules), m_RecordClock(recordClock), m_Clock(clock), m_Log(log) {}

  // The entry of `list` (a record list) whose `key` is `value`, or null.
  static json_object* FindEntry(json_object* list, const char* key, int64_t value);

 protected:
  using Change = std::function<int(CRecordSession& session)>;
  // Opens the asker's record, runs `change` and saves the record only when
  // it answers 0; the reply code.
  int WithRecord(SRequestContext& request, const char* path, const Change& change);

  const CServerConfig& m_Config;
  const CGameRules& m_Rules;
  const CRecordClock& m_RecordClock;
  CServerClock& m_Clock;
  CServerLog& m_Log;
};
