#pragma once
// The entry reply: the record's containers and plain values at the top,
// then the entry's own values (level, server time, lost points), the
// settings the client keeps (formula values, fatigue, "config_info",
// prices, instances, energy times, fatigue costs), the unread mail and the
// gifts sent with this entry.
#include <cstdint>

class CEntrySettings;
class CReply;
class CWireWriter;
struct json_object;

class CEntryReply {
 public:
  explicit CEntryReply(const CEntrySettings& settings) : m_Settings(settings) {}

  // `record` has a "role_info" object; its containers are shared into the
  // reply, which must go before the record is changed again.
  void Fill(CReply& reply, json_object* record, int64_t lostPoints, int64_t now, CWireWriter&& gifts) const;

 private:
  void FillSettings(CReply& reply, json_object* role) const;

  const CEntrySettings& m_Settings;
};
