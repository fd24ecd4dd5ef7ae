#pragma once
// The gifts waiting for a player's next entry: rows of JSON bodies
// {"title", "cnt", "type", "rid"} for one zone or for any (zone 0), written
// by those who give them (the invites, a first entry's welcome). Read,
// written and deleted inside the caller's transaction.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CDatabase;

class CGiftStore {
 public:
  struct SGift {
    int64_t id = 0;
    std::string body;
  };

  explicit CGiftStore(CDatabase& db) : m_Db(db) {}

  // The oldest `most` gifts of the account for this zone.
  std::vector<SGift> Pending(int64_t uid, int zoneId, size_t most);
  void Delete(int64_t id);
  // A gift for the account's next entry in the zone (0: in any).
  void Add(int64_t uid, int zoneId, const std::string& body, int64_t createdSeconds);

 private:
  CDatabase& m_Db;
};
