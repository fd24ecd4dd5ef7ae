/*
 * Opens the database file, brings its schema up to date and gives each thread its own connection
 * from a map guarded by m_ConnectionsLock. Open has to run first, because it sets m_Path, which
 * Connection needs for threads that come later. Write keeps m_WriteLock for the whole transaction
 * and takes m_ConnectionsLock briefly inside it, through Connection.
 */
#include "server/store/CStore.h"

#include "server/store/CStoreError.h"

CStore::~CStore() {
  std::lock_guard<std::mutex> hold(m_ConnectionsLock);
  m_Connections.clear();
}

bool CStore::Open(const std::string& folder, const std::vector<SMigration>& steps, std::string& error) {
  m_Path = folder + "/" + kFileName;
  std::unique_ptr<CDatabase> first = CDatabase::Open(m_Path, error);
  if (!first) return false;
  {
    // The scope ends before Migrate, which locks the same non-recursive mutex through Connection.
    std::lock_guard<std::mutex> hold(m_ConnectionsLock);
    m_Connections[std::this_thread::get_id()] = std::move(first);
  }
  return Migrate(steps, error);
}

CDatabase& CStore::Connection() {
  std::lock_guard<std::mutex> hold(m_ConnectionsLock);
  std::unique_ptr<CDatabase>& slot = m_Connections[std::this_thread::get_id()];
  if (!slot) {
    std::string error;
    slot = CDatabase::Open(m_Path, error);
    if (!slot) throw CStoreError(error);
  }
  return *slot;
}

bool CStore::Migrate(const std::vector<SMigration>& steps, std::string& error) {
  CDatabase& db = Connection();
  int64_t version = db.UserVersion();
  int64_t latest = steps.empty() ? 0 : steps.back().version;
  if (version > latest) {
    error = "database \"" + m_Path + "\" has schema version " + std::to_string(version) +
            ", newer than this server's " + std::to_string(latest) + ": refusing to start";
    return false;
  }
  for (const SMigration& step : steps) {
    // Steps must be in ascending order: with the database at 2 and steps 1, 2 and 3, just step 3
    // runs.
    if (step.version <= version) continue;
    std::string failure;
    // The version number changes in the step's own transaction, so a failure undoes both together.
    bool done = db.Exec("BEGIN IMMEDIATE", failure) && db.Exec(step.sql, failure) &&
                db.Exec("PRAGMA user_version = " + std::to_string(step.version), failure) && db.Exec("COMMIT", failure);
    if (!done) {
      std::string ignored;
      db.Exec("ROLLBACK", ignored);
      error = "migration to schema version " + std::to_string(step.version) + " failed: " + failure;
      return false;
    }
    version = step.version;
  }
  return true;
}

CStore::EOutcome CStore::Write(const std::function<bool(CDatabase&)>& work, std::string& error) {
  std::lock_guard<std::mutex> hold(m_WriteLock);
  CDatabase* db = nullptr;
  try {
    db = &Connection();
    db->Exec("BEGIN IMMEDIATE");
    if (!work(*db)) {
      db->Exec("ROLLBACK");
      return REFUSED;
    }
    db->Exec("COMMIT");
    return COMMITTED;
  } catch (const std::exception& failure) {
    error = failure.what();
    std::string ignored;
    // db is still null if Connection threw; a rollback failure is dropped so that error keeps the
    // first cause.
    if (db != nullptr) db->Exec("ROLLBACK", ignored);
    return FAILED;
  }
}

// With first = 100 and a new name, the row goes in as 100, becomes 101, and 100 is returned; the
// next call returns 101.
int64_t CStore::TakeNext(CDatabase& db, const std::string& name, int64_t first) {
  db.Query("INSERT OR IGNORE INTO counter (name, next) VALUES (?1, ?2)").Bind(1, name).Bind(2, first).Run();
  CStatement& take = db.Query("UPDATE counter SET next = next + 1 WHERE name = ?1 RETURNING next - 1").Bind(1, name);
  if (!take.Step()) throw CStoreError("counter " + name + " missing");
  int64_t value = take.Int(0);
  // Finishes the statement, since SQLite refuses COMMIT while a write is still in progress.
  take.Run();
  return value;
}
