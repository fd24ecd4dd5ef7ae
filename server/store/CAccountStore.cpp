/*
 * Maps rows of the `account` table to SAccount and back through the statements CDatabase keeps.
 * The Find methods share FindOne, which differs between them only in its WHERE text and the value
 * bound to it. Insert writes a new row without the profile columns, and the setters later update
 * single columns or small groups by uid. No method opens a transaction; that is left to the
 * caller.
 */
#include "server/store/CAccountStore.h"

#include "server/store/CDatabase.h"

// `where` becomes part of the SQL, so it must be fixed text with ?1 for the value, as the callers
// here pass. Each different text also becomes a statement of its own in the database's cache.
// `account` is untouched when no row matches.
bool CAccountStore::FindOne(const char* where, const std::string& key, int64_t uid, SAccount& account) {
  CStatement& find = m_Db.Query(
      std::string("SELECT uid, kind, user_name, pw_salt, pw_hash, token, device_id, info_level, nickname, user_title, "
                  "avatar_url, partner_uid, avatar_id FROM account WHERE ") +
      where);
  // An empty key means the look-up is by uid, so the callers that search by text must turn empty
  // texts away first.
  if (key.empty()) {
    find.Bind(1, uid);
  } else {
    find.Bind(1, key);
  }
  if (!find.Step()) return false;
  // The column numbers follow the SELECT list above. A column added in its middle shifts the later
  // ones, so add new ones at the end, as `avatar_id` (12) stands after `partner_uid` (11).
  account.uid = find.Int(0);
  account.kind = static_cast<int>(find.Int(1));
  account.userName = find.Text(2);
  account.pwSalt = find.Text(3);
  account.pwHash = find.Text(4);
  account.tokenDigest = find.Text(5);
  account.deviceId = find.Text(6);
  account.infoLevel = find.Int(7);
  account.nickname = find.Text(8);
  account.userTitle = find.Text(9);
  account.avatarUrl = find.Text(10);
  account.partnerUid = find.IsNull(11) ? std::string() : find.Text(11);
  account.avatarId = find.Int(12);
  find.Reset();
  return true;
}

bool CAccountStore::FindByUid(int64_t uid, SAccount& account) { return FindOne("uid = ?1", std::string(), uid, account); }

bool CAccountStore::FindByName(const std::string& userName, SAccount& account) {
  // An empty name matches no row (and would be read as a uid look-up).
  return !userName.empty() && FindOne("user_name = ?1", userName, 0, account);
}

bool CAccountStore::NameTaken(const std::string& userName) {
  CStatement& find = m_Db.Query("SELECT 1 FROM account WHERE user_name = ?1").Bind(1, userName);
  bool taken = find.Step();
  find.Reset();
  return taken;
}

bool CAccountStore::FindByPartnerUid(const std::string& partnerUid, SAccount& account) {
  return !partnerUid.empty() && FindOne("partner_uid = ?1", partnerUid, 0, account);
}

int64_t CAccountStore::NicknameOwner(const std::string& nickname) {
  CStatement& find = m_Db.Query("SELECT uid FROM account WHERE nickname = ?1").Bind(1, nickname);
  // 0 stands for no owner, so no account may have uid 0. Unlike FindByName, an empty nickname is
  // looked up like any other.
  int64_t owner = find.Step() ? find.Int(0) : 0;
  find.Reset();
  return owner;
}

// Nickname, title and avatar fields of `account` are not written; the new row takes the table's
// defaults for them.
void CAccountStore::Insert(const SAccount& account, int64_t createdSeconds) {
  CStatement& insert = m_Db.Query(
      "INSERT INTO account (uid, kind, user_name, pw_salt, pw_hash, token, device_id, info_level, created, "
      "partner_uid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  insert.Bind(1, account.uid).Bind(2, static_cast<int64_t>(account.kind)).Bind(3, account.userName);
  // The hash decides for both columns: without one, the salt is stored as NULL too, even if it is
  // set.
  if (account.pwHash.empty()) {
    insert.BindNull(4).BindNull(5);
  } else {
    insert.Bind(4, account.pwSalt).Bind(5, account.pwHash);
  }
  insert.Bind(6, account.tokenDigest).Bind(7, account.deviceId).Bind(8, account.infoLevel).Bind(9, createdSeconds);
  // Unique: the accounts of no partner hold NULL, never the same empty text.
  if (account.partnerUid.empty()) {
    insert.BindNull(10);
  } else {
    insert.Bind(10, account.partnerUid);
  }
  insert.Run();
}

void CAccountStore::SetTokenDigest(int64_t uid, const std::string& digest) {
  m_Db.Query("UPDATE account SET token = ?2 WHERE uid = ?1").Bind(1, uid).Bind(2, digest).Run();
}

// Salt and hash change in one statement, so a row never pairs a new salt with an old hash.
void CAccountStore::SetPassword(int64_t uid, const std::string& salt, const std::string& hash) {
  m_Db.Query("UPDATE account SET pw_salt = ?2, pw_hash = ?3 WHERE uid = ?1").Bind(1, uid).Bind(2, salt).Bind(3, hash).Run();
}

void CAccountStore::SetUserTitle(int64_t uid, const std::string& title) {
  m_Db.Query("UPDATE account SET user_title = ?2 WHERE uid = ?1").Bind(1, uid).Bind(2, title).Run();
}

void CAccountStore::SetAvatarUrl(int64_t uid, const std::string& url) {
  m_Db.Query("UPDATE account SET avatar_url = ?2 WHERE uid = ?1").Bind(1, uid).Bind(2, url).Run();
}

void CAccountStore::SetAvatarId(int64_t uid, int64_t avatarId) {
  m_Db.Query("UPDATE account SET avatar_id = ?2 WHERE uid = ?1").Bind(1, uid).Bind(2, avatarId).Run();
}

// The info level is raised with the names in one UPDATE, so neither is stored without the other.
// The avatar is not part of it and has its own setters.
void CAccountStore::SetProfile(int64_t uid, const std::string& nickname, const std::string& title) {
  m_Db.Query("UPDATE account SET nickname = ?2, user_title = ?3, info_level = 1 WHERE uid = ?1")
      .Bind(1, uid)
      .Bind(2, nickname)
      .Bind(3, title)
      .Run();
}
