#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableKeyIndex.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

class TableKeyIndexTest : public ::testing::Test {
 protected:
  void Load(CTableBase* table, const std::string& name, const std::string& utf8) {
    ASSERT_EQ(table->LoadFromFile(m_files.WriteText(name, utf8).c_str()), 1);
  }

  TableTestFiles m_files;
  CTableBase m_table;
};

struct STableKeyCase {
  const char* name;
  int col;
  uint32_t key;
  int row;
};

// Duplicate keys, empty cells, a key no row holds, the header row's 0 and
// the all-ones value an integer column may hold: the first row from the top
// answers, as a walk would.
TEST_F(TableKeyIndexTest, LookupsAnswerTheFirstRowFromTheTop) {
  Load(&m_table, "keys.txt",
       "id\tname\t\n"
       "5\ta\t1\n"
       "7\t\t\n"
       "5\tc\t2\n"
       "\tc\t1\n"
       "-1\tf\t\n");
  // Before its conversion a column's values all read 0: key 0 is its first
  // row with text.
  EXPECT_EQ(m_table.FindRow(2, 0), 1);
  ASSERT_EQ(m_table.ParseIntColumn(0), 1);
  ASSERT_EQ(m_table.ParseHashColumn(1), 1);
  ASSERT_EQ(m_table.ParseIntColumn(2), 1);
  const STableKeyCase cases[] = {
      {"duplicate key", 0, 5, 1},
      {"single key", 0, 7, 2},
      {"header's 0", 0, 0, 0},
      {"all ones", 0, 0xFFFFFFFFu, 5},
      {"missing key", 0, 6, -1},
      {"duplicate hash past an empty cell", 1, Engine::HashName("c"), 3},
      {"empty cell's hash never matches", 1, 0xFFFFFFFFu, -1},
      {"converted column forgets its old values", 2, 0, -1},
      {"converted column", 2, 1, 1},
      {"column out of range", 3, 0, -1},
      {"negative column", -1, 0, -1},
  };
  for (const STableKeyCase& c : cases) EXPECT_EQ(m_table.FindRow(c.col, c.key), c.row) << c.name;
}

// A table loaded again, from a file or a stream, or released, answers from
// its new rows only.
TEST_F(TableKeyIndexTest, ReloadedTableAnswersFromItsNewRows) {
  Load(&m_table, "first.txt", "10\ta\n20\tb\n");
  ASSERT_EQ(m_table.ParseIntColumn(0), 1);
  ASSERT_EQ(m_table.FindRow(0, 20), 1);

  Load(&m_table, "second.txt", "30\ta\n20\tb\n10\tc\n20\td\n");
  ASSERT_EQ(m_table.ParseIntColumn(0), 1);
  EXPECT_EQ(m_table.FindRow(0, 10), 2);
  EXPECT_EQ(m_table.FindRow(0, 20), 1);
  EXPECT_EQ(m_table.FindRow(0, 30), 0);

  std::vector<uint8_t> bytes;
  tools::CTableWriter::EncodeText("40\tx\n", &bytes);
  Engine::CStream stream;
  ASSERT_EQ(stream.Allocate(static_cast<uint32_t>(bytes.size())), 1);
  std::memcpy(stream.GetCurrentPointer(), bytes.data(), bytes.size());
  ASSERT_EQ(m_table.LoadFromStream(&stream), 1);
  ASSERT_EQ(m_table.ParseIntColumn(0), 1);
  EXPECT_EQ(m_table.FindRow(0, 40), 0);
  EXPECT_EQ(m_table.FindRow(0, 30), -1);

  m_table.Release();
  EXPECT_EQ(m_table.FindRow(0, 40), -1);
}

// Many rows, keys repeating and missing: every look-up equals a walk down
// the rows.
TEST_F(TableKeyIndexTest, LargeTableAgreesWithAWalk) {
  std::string text;
  for (int row = 0; row < 6000; ++row) text += (row % 9 == 0 ? "" : std::to_string(row * 7919 % 4001)) + "\tx\n";
  Load(&m_table, "large.txt", text);
  ASSERT_EQ(m_table.ParseIntColumn(0), 1);
  int mismatches = 0;
  for (uint32_t key = 0; key < 4100; ++key) {
    int walked = -1;
    for (int r = 0; r < m_table.GetRowCount() && walked < 0; ++r) {
      if (m_table.HasText(r, 0) && static_cast<uint32_t>(m_table.GetInt(r, 0)) == key) walked = r;
    }
    mismatches += m_table.FindRow(0, key) == walked ? 0 : 1;
  }
  EXPECT_EQ(mismatches, 0);
}

// Adds past the room asked for are dropped, never a probe that cannot end.
TEST(TableKeyIndexRoomTest, AddsPastTheRoomAreDropped) {
  CTableKeyIndex index(0);
  for (uint32_t key = 0; key < 8; ++key) index.Add(key, static_cast<int32_t>(key));
  EXPECT_EQ(index.Find(0), 0);
  EXPECT_EQ(index.Find(7), -1);
  EXPECT_EQ(index.Find(100), -1);
}

}  // namespace
