// The table base's split against the text format's rules written out
// plainly, over many generated texts: long runs of text (split many units at
// a time), separators, quotes, CRs and early ends at every offset, and files
// large enough to arrive in several parts.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/support/TableTestFiles.h"
#include "VoEngine/src/core/VoScrambler.h"
#include "VoEngine/src/core/VoStream.h"

namespace {

// What a table must hold: its counts and the text of every position a line
// reaches (positions missing from the map are reached by no line).
struct SExpectedTable {
  int rows = 0;
  int cols = 1;
  std::map<std::pair<int, int>, std::u32string> cells;
};

// The format's rules, one pass to count and one to split, as plainly as
// they read; `units` is the whole file, its last unit included.
SExpectedTable Expected(std::u32string units) {
  const char32_t tab = 9, lineFeed = 10, cr = 13, quote = 34;
  SExpectedTable table;
  const size_t last = units.size() - 1;
  int64_t lineFeeds = 0, maxCells = 0, cellsInLine = 1;
  bool quoted = false;
  for (size_t i = 0; i < last && units[i] != 0; ++i) {
    if (units[i] == quote) {
      if (i + 1 < last && units[i + 1] == quote) {
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (!quoted && units[i] == lineFeed) {
      ++lineFeeds;
      maxCells = std::max(maxCells, cellsInLine);
      cellsInLine = 1;
    } else if (!quoted && units[i] == tab) {
      ++cellsInLine;
    }
  }
  if (last > 0 && units[0] != 0) {
    table.rows = static_cast<int>(lineFeeds + 1);
    if (cellsInLine == 1) {
      --table.rows;
    } else {
      maxCells = std::max(maxCells, cellsInLine);
    }
  }
  table.cols = maxCells > 0 ? static_cast<int>(maxCells) : 1;

  std::map<std::pair<int, int>, size_t> starts;
  int row = 0, col = 0;
  bool cellStart = true, dropping = false;
  quoted = false;
  size_t out = 0, in = 0;
  for (; in < last && units[in] != 0; ++in) {
    const char32_t unit = units[in];
    if (cellStart) {
      if (row < table.rows && col < table.cols) starts[{row, col}] = out;
      cellStart = false;
    }
    if (unit == quote) {
      if (in + 1 < last && units[in + 1] == quote) {
        ++in;
        if (!dropping) units[out++] = quote;
      } else {
        quoted = !quoted;
      }
    } else if (!quoted && (unit == tab || unit == lineFeed)) {
      if (!dropping) units[out++] = 0;
      dropping = false;
      cellStart = true;
      if (unit == tab) {
        ++col;
      } else {
        ++row;
        col = 0;
      }
    } else if (!quoted && unit == cr) {
      if (!dropping) units[out++] = 0;
      dropping = true;
    } else if (!dropping) {
      units[out++] = unit;
    }
  }
  if (cellStart && row < table.rows && col < table.cols) starts[{row, col}] = out;
  units[out] = 0;
  for (const auto& start : starts) table.cells[start.first] = std::u32string(units.c_str() + start.second);
  return table;
}

// Mostly text, so runs are long; every special unit now and then, a NUL
// (which ends the text) only when `mayEnd`.
std::u32string Generate(std::mt19937* random, size_t length, bool mayEnd = true) {
  static const char32_t kSpecial[] = {9, 9, 9, 10, 10, 13, 34, 34, 0};
  std::u32string units;
  std::uniform_int_distribution<int> pick(0, 99);
  const int specialShare = std::uniform_int_distribution<int>(2, 30)(*random);
  for (size_t i = 0; i < length; ++i) {
    const int roll = pick(*random);
    if (roll < specialShare) {
      // A NUL is rare: it ends everything after it.
      char32_t unit = kSpecial[std::uniform_int_distribution<int>(0, 8)(*random)];
      if (unit == 0 && (!mayEnd || pick(*random) < 90)) unit = 9;
      units.push_back(unit);
    } else {
      units.push_back(roll % 7 == 0 ? U'\u4E2D' : static_cast<char32_t>('a' + roll % 26));
    }
  }
  units.push_back(10);  // the final unit
  return units;
}

std::vector<uint8_t> Bytes(const std::u32string& units) {
  std::vector<uint8_t> bytes;
  for (char32_t unit : units) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(unit >> shift));
  }
  return bytes;
}

void ExpectTable(CTableBase* table, const SExpectedTable& expected) {
  ASSERT_EQ(table->GetRowCount(), expected.rows);
  ASSERT_EQ(table->GetColCount(), expected.cols);
  for (int c = 0; c < expected.cols; ++c) ASSERT_EQ(table->ParseWStringColumn(c), 1);
  for (int r = 0; r < expected.rows; ++r) {
    for (int c = 0; c < expected.cols; ++c) {
      auto found = expected.cells.find({r, c});
      const char32_t* got = table->GetWString(r, c);
      if (found == expected.cells.end()) {
        ASSERT_EQ(got, nullptr) << r << "," << c;
        continue;
      }
      ASSERT_NE(got, nullptr) << r << "," << c;
      ASSERT_EQ(std::u32string(got), found->second) << r << "," << c;
      ASSERT_EQ(table->HasText(r, c), found->second.empty() ? 0 : 1) << r << "," << c;
    }
  }
}

TEST(TableSplitTest, GeneratedTextsSplitAsTheRulesSay) {
  TableTestFiles files;
  std::mt19937 random(20240611);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::u32string units = Generate(&random, std::uniform_int_distribution<size_t>(1, 300)(random));
    CTableBase table;
    ASSERT_EQ(table.LoadFromFile(files.WriteBytes("t.txt", Bytes(units)).c_str()), 1);
    ExpectTable(&table, Expected(units));
  }
}

// Parts of a large file arrive one by one and are split as they come; a
// stream handed over whole is split in one go. Both give the same table.
TEST(TableSplitTest, AFileInManyPartsSplitsAsOneWhole) {
  TableTestFiles files;
  std::mt19937 random(7);
  for (int round = 0; round < 3; ++round) {
    const std::u32string units = Generate(&random, 200000 + static_cast<size_t>(round) * 12345, false);
    const std::string path = files.WriteBytes("big.txt", Bytes(units));
    const SExpectedTable expected = Expected(units);
    ASSERT_GT(expected.rows, 100);
    CTableBase fromFile;
    ASSERT_EQ(fromFile.LoadFromFile(path.c_str()), 1);
    ExpectTable(&fromFile, expected);
    Engine::CStream stream;
    ASSERT_EQ(stream.LoadFromFile(path.c_str()), 1);
    CTableBase fromStream;
    ASSERT_EQ(fromStream.LoadFromStream(&stream), 1);
    ExpectTable(&fromStream, expected);
  }
}

}  // namespace
