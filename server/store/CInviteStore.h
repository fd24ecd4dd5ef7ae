#pragma once
// The invite rows (one code per account, and the code it used) and the
// gifts the invites grant, read and written inside the caller's transaction.
#include <cstdint>
#include <string>

class CDatabase;

class CInviteStore {
 public:
  explicit CInviteStore(CDatabase& db) : m_Db(db) {}

  // The account's own code and the code it used (empty: none yet).
  bool Find(int64_t uid, std::string& code, std::string& usedCode);
  // The account whose code this is, 0 when none.
  int64_t OwnerOf(const std::string& code);
  void Insert(int64_t uid, const std::string& code);
  void SetUsedCode(int64_t uid, const std::string& code);

 private:
  CDatabase& m_Db;
};
