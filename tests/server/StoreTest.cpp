// The store's file, its settings and its migrations.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TempFolder.h"
#include "server/store/CStore.h"
#include "server/store/CStoreError.h"

namespace {

std::string Pragma(CStore& store, const std::string& name) {
  CStatement& query = store.Connection().Query("PRAGMA " + name);
  return query.Step() ? query.Text(0) : std::string();
}

// The names come sorted, each followed by a space, and are compared as one string, so a new table
// has to be added to the expected text in two tests.
std::string Tables(CStore& store) {
  std::string names;
  CStatement& query = store.Connection().Query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
  while (query.Step()) names += query.Text(0) + " ";
  return names;
}

TEST(StoreTest, EmptyDatabaseMigratesToTheCurrentVersionWithDurableSettings) {
  TempFolder folder("store");
  CStore store;
  std::string error;
  ASSERT_TRUE(store.Open(folder.path(), error)) << error;
  EXPECT_EQ(store.Connection().UserVersion(), CMigrations::Latest());
  EXPECT_EQ(Tables(store), "account chat counter device fight gift invite lucky_pool lucky_win mail record relation ");
  // The journal mode is kept in the file, but the two settings below hold for a single connection,
  // so they have to be asked of the store's own.
  EXPECT_EQ(Pragma(store, "journal_mode"), "wal");
  EXPECT_EQ(Pragma(store, "synchronous"), "2");  // FULL
  EXPECT_EQ(Pragma(store, "foreign_keys"), "1");
  struct stat info {};
  ASSERT_EQ(stat(store.Path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // A second open finds nothing to do.
  CStore again;
  ASSERT_TRUE(again.Open(folder.path(), error)) << error;
  EXPECT_EQ(again.Connection().UserVersion(), CMigrations::Latest());
}

TEST(StoreTest, NewerDatabaseIsRefusedWithAMessage) {
  TempFolder folder("store");
  {
    CStore store;
    std::string error;
    ASSERT_TRUE(store.Open(folder.path(), error)) << error;
    // The version is stored in the database file, so it outlasts this store and meets the next
    // Open.
    store.Connection().Exec("PRAGMA user_version = 99");
  }
  CStore store;
  std::string error;
  EXPECT_FALSE(store.Open(folder.path(), error));
  EXPECT_NE(error.find("schema version 99, newer than this server's"), std::string::npos) << error;
}

TEST(StoreTest, MigrationFailingHalfwayLeavesVersionAndTablesUnchanged) {
  TempFolder folder("store");
  std::vector<SMigration> steps = CMigrations::All();
  {
    CStore store;
    std::string error;
    ASSERT_TRUE(store.Open(folder.path(), steps, error)) << error;
  }
  // The first two statements succeed and the third fails, so a table and a column already exist
  // when the error comes. Without one transaction around the step, both would stay.
  steps.push_back({CMigrations::Latest() + 1, "CREATE TABLE extra (a INTEGER); ALTER TABLE account ADD COLUMN x; SELECT * FROM missing;"});
  CStore store;
  std::string error;
  EXPECT_FALSE(store.Open(folder.path(), steps, error));
  EXPECT_NE(error.find("no such table: missing"), std::string::npos) << error;
  // The connection still answers after the failed Open, which the checks here depend on.
  EXPECT_EQ(store.Connection().UserVersion(), CMigrations::Latest());
  EXPECT_EQ(Tables(store), "account chat counter device fight gift invite lucky_pool lucky_win mail record relation ");
  // The list of tables cannot show an added column, so it is looked for separately.
  CStatement& columns = store.Connection().Query("SELECT COUNT(*) FROM pragma_table_info('account') WHERE name = 'x'");
  ASSERT_TRUE(columns.Step());
  EXPECT_EQ(columns.Int(0), 0);
}

TEST(StoreTest, WriteCommitsRefusalsAndFailuresRollBack) {
  TempFolder folder("store");
  CStore store;
  std::string error;
  ASSERT_TRUE(store.Open(folder.path(), error)) << error;
  // The start value is 2^32 + 1, which a counter cut to 32 bits would turn into 1.
  auto take = [](CDatabase& db) { return CStore::TakeNext(db, "ids", 4294967297LL) > 0; };
  EXPECT_EQ(store.Write(take, error), CStore::COMMITTED);
  // The counter is advanced before false is returned, so there is a change to roll back.
  EXPECT_EQ(store.Write([&](CDatabase& db) { return !take(db); }, error), CStore::REFUSED);
  EXPECT_EQ(store.Write(
                [&](CDatabase& db) -> bool {
                  take(db);
                  throw CStoreError("gone");
                },
                error),
            CStore::FAILED);
  EXPECT_EQ(error, "gone");
  int64_t next = 0;
  store.Write(
      [&](CDatabase& db) {
        // The counter exists by now, so the start value 0 is not used. Only the first write was
        // kept, giving 4294967298; had the refused and failed ones stayed, it would be 4294967300.
        next = CStore::TakeNext(db, "ids", 0);
        return true;
      },
      error);
  EXPECT_EQ(next, 4294967298LL);
}

}  // namespace
