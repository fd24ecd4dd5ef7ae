/*
 * Holds the mails of all boxes in one table, where owner, zone and channel together make a box.
 * Full rows are read through one column list and one reader, shared by Box and Find. An
 * application is a mail with a relation type above 0, and it counts as unanswered while its result
 * is 0; DeleteAnswered and HasOpenApplication both rest on that rule.
 */
#include "server/store/CMailStore.h"

#include "net/wire/ApiNames.h"
#include "server/store/CDatabase.h"

namespace {

// ReadMail takes these by position, 0 for id to 11 for sent, so a change of order or a new column
// must be made in both.
const char* const kColumns =
    "id, zone_id, owner, channel, sender, sender_name, subject, body, relation_type, is_read, result, sent";

// The statement must stand on a row. The values are copied out, so the mail outlives the next step
// or reset.
CMailStore::SMail ReadMail(const CStatement& row) {
  CMailStore::SMail mail;
  mail.id = row.Int(0);
  mail.zoneId = static_cast<int>(row.Int(1));
  mail.owner = row.Int(2);
  mail.channel = row.Text(3);
  mail.sender = row.Int(4);
  mail.senderName = row.Text(5);
  mail.subject = row.Text(6);
  mail.body = row.Text(7);
  mail.relationType = row.Int(8);
  mail.read = row.Int(9) != 0;
  mail.result = row.Int(10);
  mail.sent = row.Int(11);
  return mail;
}

}  // namespace

int64_t CMailStore::Insert(const SMail& mail) {
  // mail.id is not used: SQLite assigns the id, which is read back below before another insert on
  // this connection can change it.
  m_Db.Query(
          "INSERT INTO mail (zone_id, owner, channel, sender, sender_name, subject, body, relation_type, is_read, "
          "result, sent) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)")
      .Bind(1, static_cast<int64_t>(mail.zoneId))
      .Bind(2, mail.owner)
      .Bind(3, mail.channel)
      .Bind(4, mail.sender)
      .Bind(5, mail.senderName)
      .Bind(6, mail.subject)
      .Bind(7, mail.body)
      .Bind(8, mail.relationType)
      .Bind(9, static_cast<int64_t>(mail.read ? 1 : 0))
      .Bind(10, mail.result)
      .Bind(11, mail.sent)
      .Run();
  CStatement& last = m_Db.Query("SELECT last_insert_rowid()");
  const int64_t id = last.Step() ? last.Int(0) : 0;
  last.Reset();
  return id;
}

std::vector<CMailStore::SMail> CMailStore::Box(int64_t owner, int zoneId, const std::string& channel, size_t most) {
  CStatement& find = m_Db.Query(std::string("SELECT ") + kColumns +
                                " FROM mail WHERE owner = ?1 AND zone_id = ?2 AND channel = ?3 ORDER BY id DESC LIMIT ?4")
                         .Bind(1, owner)
                         .Bind(2, static_cast<int64_t>(zoneId))
                         .Bind(3, channel)
                         .Bind(4, static_cast<int64_t>(most));
  std::vector<SMail> mails;
  while (find.Step()) mails.push_back(ReadMail(find));
  find.Reset();
  return mails;
}

bool CMailStore::Find(int64_t id, SMail& mail) {
  // Looks in every box, so the caller learns from mail.owner and mail.zoneId whose mail it is.
  // Without a match, mail is left as it was.
  CStatement& find = m_Db.Query(std::string("SELECT ") + kColumns + " FROM mail WHERE id = ?1").Bind(1, id);
  const bool found = find.Step();
  if (found) mail = ReadMail(find);
  find.Reset();
  return found;
}

void CMailStore::MarkRead(int64_t id) { m_Db.Query("UPDATE mail SET is_read = 1 WHERE id = ?1").Bind(1, id).Run(); }

void CMailStore::SetResult(int64_t id, int64_t result) {
  // Answering also marks the mail read, which takes it out of the Unread counts. A result of 0
  // would leave an application unanswered.
  m_Db.Query("UPDATE mail SET result = ?2, is_read = 1 WHERE id = ?1").Bind(1, id).Bind(2, result).Run();
}

void CMailStore::Delete(int64_t id) { m_Db.Query("DELETE FROM mail WHERE id = ?1").Bind(1, id).Run(); }

void CMailStore::DeleteAnswered(int64_t owner, int zoneId, const std::string& channel) {
  // A row with relation_type 1 and result 0 stays; with result 2 it goes, and so does one with
  // relation_type 0, read or not.
  m_Db.Query(
          "DELETE FROM mail WHERE owner = ?1 AND zone_id = ?2 AND channel = ?3 AND NOT (relation_type > 0 AND "
          "result = 0)")
      .Bind(1, owner)
      .Bind(2, static_cast<int64_t>(zoneId))
      .Bind(3, channel)
      .Run();
}

CMailStore::SUnread CMailStore::Unread(int64_t owner, int zoneId) {
  CStatement& count = m_Db.Query(
                              "SELECT channel, COUNT(*) FROM mail WHERE owner = ?1 AND zone_id = ?2 AND is_read = 0 "
                              "GROUP BY channel")
                          .Bind(1, owner)
                          .Bind(2, static_cast<int64_t>(zoneId));
  // A channel with no unread mail gives no row and keeps the zero it starts with here; a channel
  // other than the three below is not counted.
  SUnread unread;
  while (count.Step()) {
    const std::string channel = count.Text(0);
    if (channel == ApiNames::Mail::kChannelSystem) unread.system = count.Int(1);
    if (channel == ApiNames::Mail::kChannelUser) unread.user = count.Int(1);
    if (channel == ApiNames::Mail::kChannelRequest) unread.request = count.Int(1);
  }
  count.Reset();
  return unread;
}

int64_t CMailStore::SentSince(int64_t sender, int64_t since) {
  // Counts across all zones and strictly after since: with since 100, a mail sent at 100 is left
  // out and one sent at 101 counts.
  CStatement& count =
      m_Db.Query("SELECT COUNT(*) FROM mail WHERE sender = ?1 AND channel = ?2 AND sent > ?3")
          .Bind(1, sender)
          .Bind(2, std::string(ApiNames::Mail::kChannelUser))
          .Bind(3, since);
  const int64_t sent = count.Step() ? count.Int(0) : 0;
  count.Reset();
  return sent;
}

bool CMailStore::HasOpenApplication(int64_t sender, int64_t owner, int zoneId, int64_t relationType) {
  // Only this direction is searched; an application from the owner to the sender does not match.
  CStatement& find = m_Db.Query(
                             "SELECT 1 FROM mail WHERE sender = ?1 AND owner = ?2 AND zone_id = ?3 AND "
                             "relation_type = ?4 AND result = 0 LIMIT 1")
                         .Bind(1, sender)
                         .Bind(2, owner)
                         .Bind(3, static_cast<int64_t>(zoneId))
                         .Bind(4, relationType);
  const bool found = find.Step();
  find.Reset();
  return found;
}
