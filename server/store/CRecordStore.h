#pragma once
// The player record rows: one JSON body per account and zone, with the
// level and hero ranking beside it for the lists that sort by them. Read and
// written inside the caller's transaction.
#include <cstddef>
#include <cstdint>
#include <string>

class CDatabase;
struct json_object;

class CRecordStore {
 public:
  // A stored body never grows past this; a larger one is refused.
  static constexpr size_t kMaxBodyBytes = 256 * 1024;

  struct SRow {
    std::string body;
    int64_t level = 0;
    int64_t heroRank = 0;
  };

  explicit CRecordStore(CDatabase& db) : m_Db(db) {}

  bool Find(int64_t uid, int zoneId, std::string& body);
  // Inserts or replaces the row; false (nothing written) when the body is
  // past the limit.
  bool Save(int64_t uid, int zoneId, const SRow& row, int64_t updatedSeconds);
  // The same for a record read as JSON: its level and hero ranking (-1
  // unranked) go beside it.
  bool SaveRecord(int64_t uid, int zoneId, json_object* record, int64_t updatedSeconds);

 private:
  CDatabase& m_Db;
};
