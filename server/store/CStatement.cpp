/*
 * Wraps one prepared SQLite statement for repeated use: reset, bind, step, read the columns, reset
 * again. Errors from preparing, binding and stepping become CStoreError, so callers need not check
 * each call. Parameters count from 1, columns from 0.
 */
#include "server/store/CStatement.h"

#include <sqlite3.h>

#include "server/store/CStoreError.h"

CStatement::CStatement(sqlite3* db, const std::string& sql) : m_pDb(db) {
  if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &m_pStmt, nullptr) != SQLITE_OK) {
    throw CStoreError(std::string("prepare: ") + sqlite3_errmsg(db));
  }
}

CStatement::~CStatement() { sqlite3_finalize(m_pStmt); }

CStatement& CStatement::Reset() {
  sqlite3_reset(m_pStmt);
  // sqlite3_reset keeps the bound values; clearing them makes a forgotten parameter NULL instead
  // of a leftover from the last use.
  sqlite3_clear_bindings(m_pStmt);
  return *this;
}

CStatement& CStatement::Bind(int index, int64_t value) {
  if (sqlite3_bind_int64(m_pStmt, index, value) != SQLITE_OK) throw CStoreError("bind");
  return *this;
}

CStatement& CStatement::Bind(int index, const std::string& value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary string may be passed.
  if (sqlite3_bind_text(m_pStmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    throw CStoreError("bind");
  }
  return *this;
}

CStatement& CStatement::BindNull(int index) {
  if (sqlite3_bind_null(m_pStmt, index) != SQLITE_OK) throw CStoreError("bind");
  return *this;
}

bool CStatement::Step() {
  int result = sqlite3_step(m_pStmt);
  if (result == SQLITE_ROW) return true;
  if (result == SQLITE_DONE) return false;
  throw CStoreError(std::string("step: ") + sqlite3_errmsg(m_pDb));
}

void CStatement::Run() {
  // Stepping to the end completes the statement; any rows it returns are dropped.
  while (Step()) {
  }
}

int64_t CStatement::Int(int column) const { return sqlite3_column_int64(m_pStmt, column); }

std::string CStatement::Text(int column) const {
  // The text is fetched before its length, since the fetch may convert the value and change the
  // byte count. The pointer dies with the next step or reset, hence the copy.
  const unsigned char* text = sqlite3_column_text(m_pStmt, column);
  if (text == nullptr) return std::string();
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(m_pStmt, column)));
}

// Ask this before Text or Int on the same column, because their conversions can leave the reported
// type undefined.
bool CStatement::IsNull(int column) const { return sqlite3_column_type(m_pStmt, column) == SQLITE_NULL; }
