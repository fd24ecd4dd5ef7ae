/*
 * Checks how a table manager stores tables under names and answers look-ups by key. Tables reach
 * it in three ways: handed over by AddTable, read by LoadAll from a folder, or registered by
 * LoadLanguageTables and read at their first ask. Tests write small text files, load them, then
 * ask by table name, key column, key and value column. Look-ups that find no value fall back to
 * row 1, and to zero or null when the table is unknown.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"

namespace {

class TableMngTest : public ::testing::Test {
 protected:
  // A plain table with an int key, an int, a float and both text columns.
  CTableBase* LoadNumbers() {
    // Tests hand this pointer to AddTable and never delete it themselves.
    auto* table = new CTableBase();
    // Row 1 holds the defaults. Keys 7 and 8 leave different cells empty, so between them an int,
    // a float and both text columns have to fall back.
    const std::string path = m_files.WriteRows("Numbers.txt", {{"id", "count", "scale", "name", "wname"},
                                                               {"1", "10", "1.5", "def", "wdef"},
                                                               {"7", "70", "", "seven", ""},
                                                               {"8", "", "8.5", "", "wide"}});
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning a
    // pointer can't do.
    EXPECT_EQ(table->LoadFromFile(path.c_str()), 1);
    // Keys are matched against converted values, so column 0 has to be converted before key 7 can
    // find its row.
    table->ParseIntColumn(0);
    table->ParseIntColumn(1);
    table->ParseFloatColumn(2);
    table->ParseStringColumn(3);
    table->ParseWStringColumn(4);
    return table;
  }

  TableTestFiles m_files;
  CTableMng m_mng;
};

TEST_F(TableMngTest, KeyLookupsFallBackToRowOne) {
  ASSERT_EQ(m_mng.AddTable("Numbers.txt", LoadNumbers()), 1);
  struct SCase {
    uint32_t key;
    int count;
    float scale;
    const char* name;
    const char32_t* wname;
  };
  // Key 7 is in row 2, where count is 70 but scale is empty, so the scale comes from row 1 as 1.5.
  const SCase cases[] = {
      {7, 70, 1.5f, "seven", U"wdef"},  // empty cells read row 1
      {8, 10, 8.5f, "def", U"wide"},
      {1, 10, 1.5f, "def", U"wdef"},
      {99, 10, 1.5f, "def", U"wdef"},  // a key no row holds reads row 1
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(m_mng.GetIntByKey("Numbers.txt", 0, c.key, 1), c.count);
    EXPECT_FLOAT_EQ(m_mng.GetFloatByKey("Numbers.txt", 0, c.key, 2), c.scale);
    EXPECT_STREQ(m_mng.GetStringByKey("Numbers.txt", 0, c.key, 3), c.name);
    EXPECT_EQ(std::u32string(m_mng.GetWStringByKey("Numbers.txt", 0, c.key, 4)), c.wname);
  }
  // Column 9 lies beyond the five columns, so row 1 can't help either and the answer is 0.
  EXPECT_EQ(m_mng.GetIntByKey("Numbers.txt", 0, 7, 9), 0);  // outside the grid
  EXPECT_EQ(m_mng.GetIntByKey("Other.txt", 0, 7, 1), 0);
  EXPECT_EQ(m_mng.GetFloatByKey("Other.txt", 0, 7, 2), 0.0f);
  EXPECT_EQ(m_mng.GetStringByKey("Other.txt", 0, 7, 3), nullptr);
  EXPECT_EQ(m_mng.GetWStringByKey("Other.txt", 0, 7, 4), nullptr);
}

TEST_F(TableMngTest, MissingFilesGiveEmptyTablesThatReadZero) {
  // A missing folder doesn't fail the load: the manager still answers 1 and registers the table
  // with no rows.
  ASSERT_EQ(m_mng.LoadAll((m_files / "absent/").c_str()), 1);
  CTableBase* keyWords = m_mng.GetTable("KeyWord.txt");
  ASSERT_NE(keyWords, nullptr);
  EXPECT_EQ(keyWords->GetRowCount(), 0);
  for (uint32_t key : {0u, 1u, 12345u}) EXPECT_EQ(m_mng.GetIntByKey("KeyWord.txt", 0, key, 0), 0);
}

TEST_F(TableMngTest, LoadAllReadsFolderPlusFileName) {
  m_files.WriteRows("KeyWord.txt", {{"n", "word"}, {"1", "bad"}});
  // The folder is joined to the file name as plain text, so it has to end in a separator. The test
  // converts no column, so the load must have done that for the text to be readable.
  ASSERT_EQ(m_mng.LoadAll((m_files / "").c_str()), 1);
  EXPECT_STREQ(m_mng.GetStringByKey("KeyWord.txt", 0, 1, 1), "bad");
}

TEST_F(TableMngTest, LanguageTablesAreStoredUnderCodeOrFileName) {
  for (int perLanguageFolders : {0, 1}) {
    SCOPED_TRACE(perLanguageFolders);
    // Fresh files and a fresh manager for each layout, so files from the flat round can't satisfy
    // the round with language folders.
    TableTestFiles files;
    const std::string folder = perLanguageFolders ? "en_US/" : "";
    std::filesystem::create_directories(files / "en_US");
    files.WriteRows(folder + "en_US_String.txt", {{"id", "text"}, {"1", "Hello"}});
    files.WriteRows(folder + "en_US_Label.txt", {{"0", "key", "t", "Label"}});
    files.WriteRows(folder + "en_US_Http.txt", {{"0", "code", "a", "b", "shown"}});
    CTableMng mng;
    ASSERT_EQ(mng.LoadLanguageTables((files / "").c_str(), perLanguageFolders), 1);
    // Only en_US has files, yet the other codes must give tables too. The String table goes under
    // the bare code, the other two under their file names.
    for (const char* code : CTableMng::kLanguageCodes) {
      SCOPED_TRACE(code);
      EXPECT_NE(mng.GetTable(code), nullptr);
      EXPECT_NE(mng.GetTable((std::string(code) + "_Label.txt").c_str()), nullptr);
      EXPECT_NE(mng.GetTable((std::string(code) + "_Http.txt").c_str()), nullptr);
    }
    EXPECT_EQ(std::u32string(mng.GetWStringByKey("en_US", 0, 1, 1)), U"Hello");
    EXPECT_EQ(mng.GetTable("en_US_Label.txt")->GetRowCount(), 1);
    EXPECT_EQ(mng.GetTable("en_US_Http.txt")->GetRowCount(), 1);
    EXPECT_EQ(mng.GetTable("zh_CN")->GetRowCount(), 0);
  }
}

// A language's tables are read at their first ask, once, whichever thread
// asks; a table stored under the name later replaces the unread one.
TEST_F(TableMngTest, LanguageTablesAreReadAtTheirFirstAsk) {
  ASSERT_EQ(m_mng.LoadLanguageTables((m_files / "").c_str(), 0), 1);
  m_files.WriteRows("ja_JP_String.txt", {{"id", "text"}, {"1", "Written after the load"}});
  // Each thread writes its own element and the join comes before the comparison, so the array
  // needs no lock.
  CTableBase* seen[2] = {nullptr, nullptr};
  std::thread other([&] { seen[1] = m_mng.GetTable("ja_JP"); });
  seen[0] = m_mng.GetTable("ja_JP");
  other.join();
  ASSERT_NE(seen[0], nullptr);
  EXPECT_EQ(seen[0], seen[1]);
  // The file was written after LoadLanguageTables returned, so this text can only come from a
  // later read.
  EXPECT_EQ(std::u32string(m_mng.GetWStringByKey("ja_JP", 0, 1, 1)), U"Written after the load");

  auto* replacement = new CTableBase();
  ASSERT_EQ(m_mng.AddTable("ko_KR_Label.txt", replacement), 1);
  EXPECT_EQ(m_mng.GetTable("ko_KR_Label.txt"), replacement);
  // Loading again registers every language anew, dropping what was read.
  ASSERT_EQ(m_mng.LoadLanguageTables((m_files / "").c_str(), 0), 1);
  EXPECT_NE(m_mng.GetTable("ko_KR_Label.txt"), nullptr);
  EXPECT_EQ(m_mng.GetTable("ko_KR_Label.txt")->GetRowCount(), 0);
}

TEST_F(TableMngTest, AddingUnderATakenNameKeepsTheNewest) {
  ASSERT_EQ(m_mng.AddTable("Numbers.txt", LoadNumbers()), 1);
  auto* second = new CTableBase();
  ASSERT_EQ(m_mng.AddTable("Numbers.txt", second), 1);
  EXPECT_EQ(m_mng.GetTable("Numbers.txt"), second);
  // A null table is refused with 0 and leaves the stored one in place.
  EXPECT_EQ(m_mng.AddTable("Numbers.txt", nullptr), 0);
  EXPECT_EQ(m_mng.GetTable("Numbers.txt"), second);
}

}  // namespace
