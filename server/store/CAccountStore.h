#pragma once
// The account rows, read and written inside the caller's transaction.
#include <cstdint>
#include <string>

class CDatabase;

class CAccountStore {
 public:
  // A partner platform's account logs in only through the partner paths.
  enum EKind { GUEST = 0, NAMED = 1, PARTNER = 2 };

  struct SAccount {
    int64_t uid = 0;
    int kind = GUEST;
    std::string userName;
    std::string pwSalt;
    std::string pwHash;
    std::string tokenDigest;
    std::string deviceId;
    int64_t infoLevel = 0;
    std::string nickname;
    std::string userTitle;
    std::string avatarUrl;
    // The chosen portrait, 0 until a profile is saved.
    int64_t avatarId = 0;
    // Empty for accounts that are not a partner platform's (stored as NULL).
    std::string partnerUid;
  };

  explicit CAccountStore(CDatabase& db) : m_Db(db) {}

  bool FindByUid(int64_t uid, SAccount& account);
  bool FindByName(const std::string& userName, SAccount& account);
  bool NameTaken(const std::string& userName);
  bool FindByPartnerUid(const std::string& partnerUid, SAccount& account);
  // The account holding the nickname, 0 when none does.
  int64_t NicknameOwner(const std::string& nickname);
  // Writes a new row; `account.uid` must be set.
  void Insert(const SAccount& account, int64_t createdSeconds);
  void SetTokenDigest(int64_t uid, const std::string& digest);
  void SetPassword(int64_t uid, const std::string& salt, const std::string& hash);
  void SetUserTitle(int64_t uid, const std::string& title);
  void SetAvatarUrl(int64_t uid, const std::string& url);
  void SetAvatarId(int64_t uid, int64_t avatarId);
  // The profile panel's values; the info level becomes 1.
  void SetProfile(int64_t uid, const std::string& nickname, const std::string& title);

 private:
  bool FindOne(const char* where, const std::string& key, int64_t uid, SAccount& account);
  CDatabase& m_Db;
};
