#include "server/store/CDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/store/CStoreError.h"

std::unique_ptr<CDatabase> CDatabase::Open(const std::string& path, std::string& error) {
  // SQLite gives its journal and WAL files the database file's mode.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot open \"" + path + "\": " + strerror(errno);
    return nullptr;
  }
  close(fd);
  sqlite3* db = nullptr;
  // No CREATE flag is needed, as the file exists by now. NOMUTEX leaves locking to the callers:
  // two threads must not use the connection at once.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    error = "cannot open database \"" + path + "\": " + (db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite can return a handle even when opening fails, and it must still be closed.
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<CDatabase> database(new CDatabase(db));
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  if (!database->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;", error)) {
    error = "cannot set up database \"" + path + "\": " + error;
    return nullptr;
  }
  return database;
}

CDatabase::~CDatabase() {
  // Statements go first, because sqlite3_close refuses while prepared ones remain.
  m_Statements.clear();
  sqlite3_close(m_pDb);
}

bool CDatabase::Exec(const std::string& sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(m_pDb, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(m_pDb);
  sqlite3_free(message);
  return false;
}

void CDatabase::Exec(const std::string& sql) {
  std::string error;
  if (!Exec(sql, error)) throw CStoreError(error);
}

// The same text gives the same statement, so asking again restarts a reading still under way.
CStatement& CDatabase::Query(const std::string& sql) {
  auto found = m_Statements.find(sql);
  if (found == m_Statements.end()) {
    found = m_Statements.emplace(sql, std::make_unique<CStatement>(m_pDb, sql)).first;
  }
  return found->second->Reset();
}

int64_t CDatabase::UserVersion() {
  CStatement& version = Query("PRAGMA user_version");
  int64_t value = version.Step() ? version.Int(0) : 0;
  version.Reset();
  return value;
}
