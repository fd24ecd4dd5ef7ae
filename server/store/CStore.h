#pragma once
// The players' data: "zorvo.db" in the data folder. Opening migrates it to
// the schema this server knows (each step in its own transaction) and refuses
// a newer one. Every thread gets its own connection, made on first use and
// closed with the store. Writes go through Write: one transaction at a time,
// BEGIN IMMEDIATE ... COMMIT, rolled back when the work refuses or fails.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/store/CDatabase.h"
#include "server/store/CMigrations.h"

class CStore {
 public:
  static constexpr const char* kFileName = "zorvo.db";

  enum EOutcome { COMMITTED, REFUSED, FAILED };

  CStore() = default;
  ~CStore();
  CStore(const CStore&) = delete;
  CStore& operator=(const CStore&) = delete;

  bool Open(const std::string& folder, std::string& error) { return Open(folder, CMigrations::All(), error); }
  // With the given steps instead of the compiled ones (tests).
  bool Open(const std::string& folder, const std::vector<SMigration>& steps, std::string& error);
  const std::string& Path() const { return m_Path; }

  // This thread's connection.
  CDatabase& Connection();
  // Runs `work` in a write transaction: COMMITTED once COMMIT returned,
  // REFUSED (rolled back) when `work` returned false, FAILED (rolled back)
  // when it or the commit threw; `error` then says why.
  EOutcome Write(const std::function<bool(CDatabase&)>& work, std::string& error);

  // Takes the next value of the named counter (starting at `first`) inside
  // the caller's transaction.
  static int64_t TakeNext(CDatabase& db, const std::string& name, int64_t first);

 private:
  bool Migrate(const std::vector<SMigration>& steps, std::string& error);

  std::string m_Path;
  std::mutex m_ConnectionsLock;
  std::map<std::thread::id, std::unique_ptr<CDatabase>> m_Connections;
  // Writers queue here rather than in SQLite's busy loop.
  std::mutex m_WriteLock;
};
