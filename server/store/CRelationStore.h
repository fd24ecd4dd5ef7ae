#pragma once
// The relation rows: in `owner`'s lists of a zone, `other` is a friend (1),
// an enemy (2), a bodyguard (3) or a hirer (4). Both sides of a relation
// are rows of their own. Read and written inside the caller's transaction.
#include <cstdint>
#include <string>
#include <vector>

class CDatabase;

class CRelationStore {
 public:
  // One entry of a list, with what the lists show of the other player.
  struct SEntry {
    int64_t uid = 0;
    int64_t type = 0;
    std::string nickname;
    std::string userTitle;
    std::string avatarUrl;
    int64_t level = 1;
  };

  explicit CRelationStore(CDatabase& db) : m_Db(db) {}

  bool Has(int zoneId, int64_t owner, int64_t other, int64_t type);
  // Nothing when the row is there already.
  void Add(int zoneId, int64_t owner, int64_t other, int64_t type, int64_t since);
  void Remove(int zoneId, int64_t owner, int64_t other, int64_t type);
  int64_t Count(int zoneId, int64_t owner, int64_t type);
  // The owner's list of one type (0: every type), oldest first, at most
  // `most` entries.
  std::vector<SEntry> List(int zoneId, int64_t owner, int64_t type, size_t most);

 private:
  CDatabase& m_Db;
};
