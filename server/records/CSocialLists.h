#pragma once
// The copies a player record keeps of the mail and relation tables, which
// are the truth: "relation_list" (every relation of the player, with what
// the lists show of the other), "employ_list" (the bodyguards' uids) and
// "mail_unread" (the unread mails of each box). Whoever changes the tables
// rewrites the copies of both players in the same transaction, so the
// entry and the arena profiles read what the tables hold.
#include <cstdint>
#include <functional>

class CDatabase;
class CServerLog;
struct json_object;

class CSocialLists {
 public:
  CSocialLists(CDatabase& db, int zoneId, int64_t now, CServerLog& log)
      : m_Db(db), m_nZoneId(zoneId), m_nNow(now), m_Log(log) {}

  // Writes the copies of `uid` into its record (the caller's open one).
  void Fill(int64_t uid, json_object* record);
  // Runs `edit` on `uid`'s stored record (when it answers 0) and writes the
  // copies into it; the reply code: 0 (also when `uid` has no record in the
  // zone and `edit` is null), `edit`'s own, kCodeNotFound when it has none
  // and there was something to edit, kCodeLimitReached when the body would
  // pass its limit.
  using Edit = std::function<int(json_object* record)>;
  int UpdateStored(int64_t uid, const Edit& edit = nullptr);

 private:
  CDatabase& m_Db;
  int m_nZoneId;
  int64_t m_nNow;
  CServerLog& m_Log;
};
