/*
 * Checks how a table file becomes a grid of cells, how columns are converted, and how rows are
 * found by key. A test writes a file through the fixture's temporary files or the table writer,
 * loads it into a CTableBase, converts the columns it needs and only then reads cells. That order
 * matters, because a column gives its numbers or text only after conversion to that kind. The same
 * table object is often loaded again, and a failed load must leave it empty. Row numbers count
 * from 0 and include the title row.
 */
#include <gtest/gtest.h>
#include <zzip/zzip.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/TableLoading.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoLog.h"
#include "tools/lib/CPackageWriter.h"

namespace {

class TableBaseTest : public ::testing::Test {
 protected:
  // Switches the engine log on so that failure lines can be checked.
  void SetUp() override { Engine::GetEngine()->Init(-1, 1, 1, 0, 16); }

  // Loads a table whose file is the text character for character.
  void LoadText(const std::string& utf8) { ASSERT_EQ(m_table.LoadFromFile(m_files.WriteText("t.txt", utf8).c_str()), 1); }
  // Has to run after each load and before GetString, which gives null for a column that was not
  // converted to narrow text.
  void ConvertTextColumns() {
    for (int c = 0; c < m_table.GetColCount(); ++c) m_table.ParseStringColumn(c);
  }
  // The load's return value, with the log line it wrote.
  int LoadQuietly(const std::string& path, std::string* log) {
    // The capture covers the load alone and ends before any check runs, since googletest allows
    // one stdout capture at a time.
    testing::internal::CaptureStdout();
    int loaded = m_table.LoadFromFile(path.c_str());
    *log = testing::internal::GetCapturedStdout();
    return loaded;
  }

  TableTestFiles m_files;
  CTableBase m_table;
};

struct SCellCase {
  int row;
  int col;
  const char* text;  // null: a position no line reaches
};

struct SParseCase {
  const char* name;
  std::string text;
  int rows;
  int cols;
  std::vector<SCellCase> cells;
};

TEST_F(TableBaseTest, SplitsTheTextFormat) {
  // The reader does not keep a file's last character as cell text: "a\tbc" gives "b", and the lone
  // X after a line feed makes no row. A quote keeps tabs and line breaks inside the cell, and a
  // doubled quote stands for one: after the opening quote, the next two of the three quotes give a
  // literal one. The widest line sets the column count for all rows.
  const std::vector<SParseCase> cases = {
      {"plain", "id\tname\n1\tAx\n", 2, 2, {{0, 0, "id"}, {1, 0, "1"}, {1, 1, "Ax"}}},
      {"quoted TAB", "1\t\"a\tb\"\tz\n", 1, 3, {{0, 1, "a\tb"}, {0, 2, "z"}}},
      {"quoted LF", "1\t\"a\nb\"\n2\tc\n", 2, 2, {{0, 1, "a\nb"}, {1, 0, "2"}, {1, 1, "c"}}},
      {"quoted CR", "1\t\"a\r\nb\"\n", 1, 2, {{0, 1, "a\r\nb"}}},
      {"doubled quote", "1\ta\"\"b\n", 1, 2, {{0, 1, "a\"b"}}},
      {"three quotes", "1\t\"\"\"x\ty\"\n", 1, 2, {{0, 1, "\"x\ty"}}},
      {"CR LF", "a\tb\r\nc\td\r\n", 2, 2, {{0, 1, "b"}, {1, 0, "c"}, {1, 1, "d"}}},
      {"text after CR dropped", "a\tb\rjunk\tc\n", 1, 3, {{0, 1, "b"}, {0, 2, "c"}}},
      {"trailing empty line", "a\tb\n\n", 1, 2, {{0, 1, "b"}}},
      {"one unit after the last LF", "a\tb\nX", 1, 2, {{0, 1, "b"}}},
      {"no final line feed", "a\tbc", 1, 2, {{0, 1, "b"}}},
      {"last row at the final unit", "a\tb\nc\td\te\n", 2, 3, {{0, 2, nullptr}, {1, 2, "e"}}},
      {"empty cells", "a\t\t\tc\n", 1, 4, {{0, 1, ""}, {0, 2, ""}, {0, 3, "c"}}},
      {"empty last cell", "a\t\n", 1, 2, {{0, 1, ""}}},
      {"short row", "a\tb\tc\nd\te\n", 2, 3, {{1, 1, "e"}, {1, 2, nullptr}}},
      {"NUL ends the text", std::string("a\tb\n\0c\td\n", 9), 1, 2, {{0, 1, "b"}}},
      {"empty text", std::string("\0\n", 2), 0, 1, {}},
      {"unclosed quote runs to the end", "a\t\"b\tc\nd\te\n", 1, 2, {{0, 1, "b\tc\nd\te"}}},
      {"byte-order mark stays", "\xEF\xBB\xBFid\tx\n", 1, 2, {{0, 0, "\xEF\xBB\xBFid"}}},
      {"non-ASCII", "1\t\xE4\xB8\xAD\xF0\x9F\x98\x80\n", 1, 2, {{0, 1, "\xE4\xB8\xAD\xF0\x9F\x98\x80"}}},
  };
  for (const SParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadText(c.text);
    ConvertTextColumns();
    EXPECT_EQ(m_table.GetRowCount(), c.rows);
    EXPECT_EQ(m_table.GetColCount(), c.cols);
    for (const SCellCase& cell : c.cells) {
      SCOPED_TRACE("cell " + std::to_string(cell.row) + "," + std::to_string(cell.col));
      const char* got = m_table.GetString(cell.row, cell.col);
      // A place no line reaches reads as null, while an empty cell reads as an empty string.
      // HasText is 0 for both, so only GetString tells them apart.
      if (cell.text == nullptr) {
        EXPECT_EQ(got, nullptr);
        EXPECT_EQ(m_table.HasText(cell.row, cell.col), 0);
        continue;
      }
      ASSERT_NE(got, nullptr);
      EXPECT_STREQ(got, cell.text);
      EXPECT_EQ(m_table.HasText(cell.row, cell.col), cell.text[0] != '\0' ? 1 : 0);
    }
  }
}

TEST_F(TableBaseTest, ColumnConversionsAndKeyLookups) {
  tools::CTableWriter writer;
  ASSERT_TRUE(writer.AddRow({"id", "speed", "name", "title"}));
  ASSERT_TRUE(writer.AddRow({"12", "1.5", "Gun", "Rifle"}));
  ASSERT_TRUE(writer.AddRow({" -7x", "-0.25", "", "\xE6\x9E\xAA"}));
  ASSERT_TRUE(writer.AddRow({"", "", "Ammo", ""}));
  ASSERT_TRUE(writer.AddRow({"99999999999", "1e60", "gun", "x"}));
  ASSERT_TRUE(writer.Write(m_files / "guns.txt"));
  ASSERT_EQ(m_table.LoadFromFile((m_files / "guns.txt").c_str()), 1);
  EXPECT_EQ(m_table.GetInt(1, 0), 0) << "not converted yet";
  ASSERT_EQ(m_table.ParseIntColumn(0), 1);
  ASSERT_EQ(m_table.ParseFloatColumn(1), 1);
  ASSERT_EQ(m_table.ParseHashColumn(2), 1);
  ASSERT_EQ(m_table.ParseWStringColumn(3), 1);
  EXPECT_EQ(m_table.ParseIntColumn(4), 0);
  EXPECT_EQ(m_table.ParseHashColumn(-1), 0);

  EXPECT_EQ(m_table.GetInt(0, 0), 0);  // "id" has no digits
  EXPECT_EQ(m_table.GetInt(1, 0), 12);
  EXPECT_EQ(m_table.GetInt(2, 0), -7);
  EXPECT_EQ(m_table.GetInt(3, 0), 0);
  // Digits beyond 32 bits wrap instead of stopping at a limit: 99999999999 less 23 times 2^32
  // leaves 1215752191.
  EXPECT_EQ(m_table.GetInt(4, 0), static_cast<int32_t>(static_cast<uint32_t>(99999999999LL)));
  EXPECT_FLOAT_EQ(m_table.GetFloat(1, 1), 1.5f);
  EXPECT_FLOAT_EQ(m_table.GetFloat(2, 1), -0.25f);
  EXPECT_EQ(m_table.GetFloat(3, 1), 0.0f);
  EXPECT_EQ(m_table.GetHash(1, 2), Engine::HashName("Gun"));
  EXPECT_EQ(m_table.GetHash(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(m_table.GetWString(2, 3), std::u32string(U"\u67AA"));
  EXPECT_EQ(m_table.GetWString(3, 3), std::u32string());

  // Integer keys: the title row (no digits) is the first match for 0; an
  // empty cell never matches.
  EXPECT_EQ(m_table.FindRow(0, 12), 1);
  // Keys are compared as the raw 32 bits of a cell, so a negative id has to be cast to unsigned
  // first.
  EXPECT_EQ(m_table.FindRow(0, static_cast<uint32_t>(-7)), 2);
  EXPECT_EQ(m_table.FindRow(0, 0), 0);
  EXPECT_EQ(m_table.FindRow(0, 5), -1);
  // Hash keys are case-sensitive; the empty cell's 0xFFFFFFFF never matches.
  EXPECT_EQ(m_table.FindRow(2, Engine::HashName("gun")), 4);
  EXPECT_EQ(m_table.FindRow(2, Engine::HashName("Ammo")), 3);
  EXPECT_EQ(m_table.FindRow(2, 0xFFFFFFFFu), -1);
  EXPECT_EQ(m_table.FindRow(9, 12), -1);

  // Outside the grid everything reads 0; a text read of a number column gives
  // null rather than the number as a pointer.
  EXPECT_EQ(m_table.GetInt(5, 0), 0);
  EXPECT_EQ(m_table.GetValue(-1, 0), 0u);
  EXPECT_EQ(m_table.HasText(1, 4), 0);
  EXPECT_EQ(m_table.GetString(1, 0), nullptr);
  EXPECT_EQ(m_table.GetWString(1, 2), nullptr);
  // Text converted to wide characters is not offered as narrow text either; each text accessor
  // serves its own kind of column.
  EXPECT_EQ(m_table.GetString(1, 3), nullptr);
}

TEST_F(TableBaseTest, WriterCellsReadBackUnchanged) {
  const std::vector<std::vector<std::string>> rows = {
      {"key", "value"},
      {"tab", "a\tb"},
      {"line", "one\ntwo\r\nthree"},
      {"quotes", "say \"hi\""},
      {"only quote", "\""},
      {"two quotes", "\"\""},
      {"quote then tab", "\"\t"},
      {"tab then quote", "\t\""},
      {"empty", ""},
  };
  // The line ending may change between rows only. The cell with mixed line breaks must come back
  // the same in both passes, which the writer's quoting has to ensure.
  for (bool crLf : {false, true}) {
    SCOPED_TRACE(crLf ? "CR LF" : "LF");
    tools::CTableWriter writer;
    writer.SetCrLf(crLf);
    for (const auto& row : rows) ASSERT_TRUE(writer.AddRow(row));
    ASSERT_TRUE(writer.Write(m_files / "round.txt"));
    ASSERT_EQ(m_table.LoadFromFile((m_files / "round.txt").c_str()), 1);
    ConvertTextColumns();
    ASSERT_EQ(m_table.GetRowCount(), static_cast<int>(rows.size()));
    ASSERT_EQ(m_table.GetColCount(), 2);
    for (size_t r = 0; r < rows.size(); ++r) {
      // The expected side is a std::string, so this compares characters and not pointers.
      for (int c = 0; c < 2; ++c) EXPECT_EQ(m_table.GetString(static_cast<int>(r), c), rows[r][c]) << r << "," << c;
    }
  }
}

TEST_F(TableBaseTest, WriterRefusesRowsTheReaderWouldLose) {
  tools::CTableWriter writer;
  EXPECT_FALSE(writer.AddRow({"lonely"}));
  // The reader stops at a NUL, so this cell and all rows after it would be lost. The next two are
  // refused because a cut-off sequence and a surrogate are not valid UTF-8.
  EXPECT_FALSE(writer.AddRow({"a", std::string("b\0c", 3)}));
  EXPECT_FALSE(writer.AddRow({"a", "\xC3"}));
  EXPECT_FALSE(writer.AddRow({"a", "\xED\xA0\x80"}));  // a surrogate
  EXPECT_TRUE(writer.GetBytes().empty());
  EXPECT_FALSE(writer.GetError().empty());
}

TEST_F(TableBaseTest, TableTextGetsItsFinalLineFeedAndLosesTheMark) {
  std::vector<uint8_t> bytes;
  // The text has no final line feed. Written as it stands, its last character would be dropped and
  // "last" would read back as "las"; the mark, if kept, would become part of the first title and
  // "id" would no longer match.
  ASSERT_TRUE(tools::CTableWriter::EncodeTableText("\xEF\xBB\xBFid\tname\r\n7\tlast", &bytes));
  ASSERT_EQ(m_table.LoadFromFile(m_files.WriteBytes("t.txt", bytes).c_str()), 1);
  ConvertTextColumns();
  ASSERT_EQ(m_table.GetRowCount(), 2);
  EXPECT_STREQ(m_table.GetString(0, 0), "id");
  EXPECT_STREQ(m_table.GetString(1, 1), "last");
  EXPECT_FALSE(tools::CTableWriter::EncodeTableText("a\t\xFF\n", &bytes));
}

TEST_F(TableBaseTest, DamagedOrMissingFilesAreRefusedWithALogLine) {
  // A good table comes first, so the zeros after the failed load show that the old rows were
  // cleared and not merely never there.
  LoadText("a\tb\n");
  std::string log;
  EXPECT_EQ(LoadQuietly(m_files / "missing.txt", &log), 0);
  EXPECT_EQ(log.rfind("CTableBase::LoadFromFile Error: Load file fail. GameSystem/src/Table ", 0), 0u) << log;
  EXPECT_EQ(m_table.GetRowCount(), 0);
  EXPECT_EQ(m_table.GetInt(0, 0), 0);
  EXPECT_EQ(m_table.FindRow(0, 0), -1);

  // Not a whole number of 4-byte characters.
  EXPECT_EQ(LoadQuietly(m_files.WriteBytes("odd.txt", {'a', 0, 0, 0, 9, 0, 0, 0, 'b'}), &log), 0);
  // Nine bytes make two characters and one byte over. The log must hold both the cause and the
  // table's own failure line.
  EXPECT_NE(log.find("not a whole number of 4-byte characters"), std::string::npos) << log;
  EXPECT_NE(log.find("Load stream fail."), std::string::npos) << log;
  EXPECT_EQ(m_table.GetRowCount(), 0);

  // Many rows times one very wide line: the grid the counts ask for is refused.
  std::string wide = std::string(3000, '\n') + std::string(2000, '\t') + "\n";
  // About 3000 rows by 2001 columns would need some six million cells, though the file holds only
  // 5001 characters. The size must be checked from the counts, not from the file's length.
  EXPECT_EQ(LoadQuietly(m_files.WriteText("wide.txt", wide), &log), 0);
  EXPECT_NE(log.find("too large"), std::string::npos) << log;
  EXPECT_EQ(m_table.GetColCount(), 0);

  EXPECT_EQ(m_table.LoadFromFile(nullptr), 0);
  EXPECT_EQ(m_table.LoadFromStream(nullptr), 0);
}

TEST_F(TableBaseTest, LoadsPackageEntriesAndStreams) {
  tools::CTableWriter writer;
  ASSERT_TRUE(writer.AddRow({"1", "Pistol"}));
  ASSERT_TRUE(writer.AddRow({"2", "Rifle"}));
  std::vector<uint8_t> bytes = writer.GetBytes();
  const std::string package = m_files / "tables.zip";
  tools::CPackageWriter packer;
  ASSERT_TRUE(packer.Open(package));
  ASSERT_TRUE(packer.AddData("Table/Gun.txt", bytes.data(), bytes.size()));
  ASSERT_TRUE(packer.Close());

  ASSERT_EQ(m_table.LoadFromZip(package.c_str(), "Table/Gun.txt"), 1);
  m_table.ParseStringColumn(1);
  EXPECT_STREQ(m_table.GetString(1, 1), "Rifle");

  ZZIP_DIR* open = zzip_dir_open(package.c_str(), nullptr);
  ASSERT_NE(open, nullptr);
  // The caller keeps ownership of an open package: the same handle serves this load and the
  // failing one below, and the test closes it.
  ASSERT_EQ(m_table.LoadFromZip(open, "Table/Gun.txt"), 1);
  m_table.ParseIntColumn(0);
  EXPECT_EQ(m_table.FindRow(0, 2), 1);
  std::string log;
  testing::internal::CaptureStdout();
  EXPECT_EQ(m_table.LoadFromZip(open, "Table/None.txt"), 0);
  log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(log.rfind("CTableBase::LoadFromZip Error: Load zip fail. GameSystem/src/Table ", 0), 0u) << log;
  EXPECT_EQ(m_table.GetRowCount(), 0);
  // The cast picks the overload, since a bare nullptr would fit both the path and the handle
  // version.
  EXPECT_EQ(m_table.LoadFromZip(static_cast<ZZIP_DIR*>(nullptr), "Table/Gun.txt"), 0);
  EXPECT_EQ(m_table.LoadFromZip(package.c_str(), nullptr), 0);
  zzip_dir_close(open);

  // A stream of the caller's is copied, so it may go away.
  {
    Engine::CStream stream;
    ASSERT_EQ(stream.LoadFromZip(package.c_str(), "Table/Gun.txt"), 1);
    ASSERT_EQ(m_table.LoadFromStream(&stream), 1);
  }
  // Converts only after the stream is gone, so a table that still pointed into it would be caught
  // here.
  m_table.ParseStringColumn(1);
  EXPECT_STREQ(m_table.GetString(0, 1), "Pistol");
}

// Converting many columns in one walk gives what converting them one at a
// time gives: numbers with junk, empty cells, text beyond ASCII (U+FFFF is
// dropped from UTF-8), places no short line reaches, and a column declared
// twice keeping its last kind.
TEST_F(TableBaseTest, ColumnsConvertedTogetherEqualOneAtATime) {
  // The literal with U+FFFF is split in two because a hex escape takes every hex digit that
  // follows, and the b would join it.
  const char* texts[] = {"Gun", "\xE6\x9E\xAA", ("a\xEF\xBF\xBF" "b"), "", "x y", "\xF0\x9F\x94\xAB!"};
  std::string text = "id\tname\tspeed\tkind\ttitle\tcount\tnote\n";
  for (int row = 0; row < 3000; ++row) {
    // The conditional covers the whole sum, so an empty cell has no trailing x either. Row 11
    // gives an empty cell, row 13 gives " -481x", and row 143, a multiple of both, is empty.
    const std::string number = row % 11 == 0 ? "" : (row % 13 == 0 ? " -" : "") + std::to_string(row * 37) + "x";
    const std::string cells[] = {number,
                                 texts[row % 6],
                                 row % 7 == 0 ? "" : std::to_string(row % 50) + ".75",
                                 texts[(row + 2) % 6],
                                 texts[(row + 3) % 6],
                                 std::to_string(row % 9),
                                 texts[(row + 4) % 6]};
    // Every 17th line is short: its last places are reached by no line.
    const int width = row % 17 == 0 ? 3 : 7;
    for (int c = 0; c < width; ++c) text += cells[c] + (c + 1 < width ? "\t" : "\n");
  }
  const std::string path = m_files.WriteText("wide.txt", text);
  const ETableValueKind kinds[] = {TABLE_VALUE_INT,    TABLE_VALUE_STRING, TABLE_VALUE_FLOAT, TABLE_VALUE_HASH,
                                   TABLE_VALUE_WSTRING, TABLE_VALUE_STRING, TABLE_VALUE_STRING};
  CTableBase alone;
  ASSERT_EQ(alone.LoadFromFile(path.c_str()), 1);
  ASSERT_EQ(alone.ParseIntColumn(0), 1);
  ASSERT_EQ(alone.ParseStringColumn(1), 1);
  ASSERT_EQ(alone.ParseFloatColumn(2), 1);
  ASSERT_EQ(alone.ParseHashColumn(3), 1);
  ASSERT_EQ(alone.ParseWStringColumn(4), 1);
  // Column 5 is converted twice on purpose; the second call must win, to match the string kind
  // listed for it above.
  ASSERT_EQ(alone.ParseIntColumn(5), 1);
  ASSERT_EQ(alone.ParseStringColumn(5), 1);
  ASSERT_EQ(alone.ParseStringColumn(6), 1);
  CTableBase together;
  ASSERT_EQ(together.LoadFromFile(path.c_str()), 1);
  ASSERT_EQ(together.ParseColumns(kinds, 7), 1);
  CTableBase ranges;
  ASSERT_EQ(ranges.LoadFromFile(path.c_str()), 1);
  // Ranges include both ends, so {5, 6} covers two columns and overrides the integer kind given to
  // 5 just before. Columns 3 and 4 are in no range, and 9 to 12 lie outside the seven columns and
  // must do no harm.
  const STableColumnRange declared[] = {{0, 0, kColumnInt},     {1, 1, kColumnString}, {2, 2, kColumnFloat},
                                        {5, 5, kColumnInt},     {5, 6, kColumnString}, {9, 12, kColumnInt}};
  ParseColumnRanges(&ranges, declared, sizeof declared / sizeof declared[0]);

  ASSERT_EQ(together.GetRowCount(), 3001);
  ASSERT_EQ(together.GetColCount(), 7);
  auto same = [&](const CTableBase& table, int r, int c) {
    // Raw values have to agree for number and hash columns only. Text columns are compared by
    // content below, because their raw values may differ between two tables that hold the same
    // text.
    if (table.GetValue(r, c) != alone.GetValue(r, c) && kinds[c] != TABLE_VALUE_STRING &&
        kinds[c] != TABLE_VALUE_WSTRING) {
      return false;
    }
    const char* utf8 = table.GetString(r, c);
    const char* expected = alone.GetString(r, c);
    if ((utf8 == nullptr) != (expected == nullptr) || (utf8 != nullptr && std::strcmp(utf8, expected) != 0)) return false;
    const char32_t* wide = table.GetWString(r, c);
    const char32_t* expectedWide = alone.GetWString(r, c);
    return (wide == nullptr) == (expectedWide == nullptr) &&
           (wide == nullptr || std::u32string(wide) == std::u32string(expectedWide));
  };
  int mismatches = 0;
  for (int r = 0; r < together.GetRowCount(); ++r) {
    for (int c = 0; c < 7; ++c) {
      mismatches += same(together, r, c) ? 0 : 1;
      // The ranges left columns 3 and 4 unconverted, so they cannot match the reference.
      if (c != 3 && c != 4) mismatches += same(ranges, r, c) ? 0 : 1;
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_STREQ(together.GetString(3, 1), "ab") << "U+FFFF has no UTF-8 form";
  // Table rows are one ahead of the loop's rows because of the title line: loop row 2999 is row
  // 3000 here. In the same way, the short line of loop row 17 is row 18 below.
  EXPECT_EQ(together.FindRow(0, 37 * 2999), 3000);
  EXPECT_EQ(together.FindRow(3, Engine::HashName("\xE6\x9E\xAA")), alone.FindRow(3, Engine::HashName("\xE6\x9E\xAA")));
  EXPECT_EQ(together.GetString(18, 6), nullptr) << "a place no line reaches";
  EXPECT_EQ(together.ParseColumns(nullptr, 7), 0);
}

}  // namespace
