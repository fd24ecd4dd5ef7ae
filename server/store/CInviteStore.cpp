/*
 * Stores each account's invite code and the code it used, with lookups from account to code and
 * from code to account.
 */
#include "server/store/CInviteStore.h"

#include "server/store/CDatabase.h"

bool CInviteStore::Find(int64_t uid, std::string& code, std::string& usedCode) {
  CStatement& find = m_Db.Query("SELECT code, used_code FROM invite WHERE uid = ?1").Bind(1, uid);
  // Without a row for the account both outputs keep their old values.
  if (!find.Step()) return false;
  code = find.Text(0);
  usedCode = find.IsNull(1) ? std::string() : find.Text(1);
  find.Reset();
  return true;
}

int64_t CInviteStore::OwnerOf(const std::string& code) {
  CStatement& find = m_Db.Query("SELECT uid FROM invite WHERE code = ?1").Bind(1, code);
  const int64_t owner = find.Step() ? find.Int(0) : 0;
  find.Reset();
  return owner;
}

void CInviteStore::Insert(int64_t uid, const std::string& code) {
  // A second row for the account, or a code already taken, breaks a uniqueness rule of the table
  // and Run throws CStoreError.
  m_Db.Query("INSERT INTO invite (uid, code) VALUES (?1, ?2)").Bind(1, uid).Bind(2, code).Run();
}

void CInviteStore::SetUsedCode(int64_t uid, const std::string& code) {
  m_Db.Query("UPDATE invite SET used_code = ?2 WHERE uid = ?1").Bind(1, uid).Bind(2, code).Run();
}
