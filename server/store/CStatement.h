#pragma once
// One prepared SQLite statement, kept by its connection and reused: bind by
// position (from 1), step, read columns (from 0). Failures throw CStoreError.
#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class CStatement {
 public:
  CStatement(sqlite3* db, const std::string& sql);
  ~CStatement();
  CStatement(const CStatement&) = delete;
  CStatement& operator=(const CStatement&) = delete;

  // Clears the previous run's state and bindings; returns itself for binds.
  CStatement& Reset();
  CStatement& Bind(int index, int64_t value);
  CStatement& Bind(int index, const std::string& value);
  CStatement& BindNull(int index);
  // True while a row is there to read; false when done.
  bool Step();
  // Runs to the end, for statements that return no rows.
  void Run();

  int64_t Int(int column) const;
  std::string Text(int column) const;
  bool IsNull(int column) const;

 private:
  sqlite3* m_pDb;
  sqlite3_stmt* m_pStmt = nullptr;
};
