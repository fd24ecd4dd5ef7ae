#pragma once
// One SQLite connection, set up the way the server always runs it: WAL,
// synchronous FULL (a commit is on disk before the reply goes), foreign keys,
// a busy time-out. Used by one thread at a time; keeps its prepared
// statements.
#include <memory>
#include <string>
#include <unordered_map>

#include "server/store/CStatement.h"

struct sqlite3;

class CDatabase {
 public:
  static constexpr int kBusyTimeoutMs = 10000;

  // The file is made 0600 when missing; null with a message on failure.
  static std::unique_ptr<CDatabase> Open(const std::string& path, std::string& error);
  ~CDatabase();
  CDatabase(const CDatabase&) = delete;
  CDatabase& operator=(const CDatabase&) = delete;

  // Runs statements that return nothing; false with SQLite's message.
  bool Exec(const std::string& sql, std::string& error);
  // Throws CStoreError instead.
  void Exec(const std::string& sql);
  // The statement for this text, prepared once per connection, reset.
  CStatement& Query(const std::string& sql);
  int64_t UserVersion();

 private:
  explicit CDatabase(sqlite3* db) : m_pDb(db) {}
  sqlite3* m_pDb;
  std::unordered_map<std::string, std::unique_ptr<CStatement>> m_Statements;
};
