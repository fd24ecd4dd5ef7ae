#pragma once
// A fresh folder for table fixtures, removed at the end, and helpers that
// write fixtures with the table writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CTableWriter.h"

using TableRows = std::vector<std::vector<std::string>>;

class TableTestFiles {
 public:
  std::string operator/(const std::string& name) const { return m_folder / name; }

  // The UTF-8 text character for character as a scrambled table file.
  std::string WriteText(const std::string& name, const std::string& utf8) const {
    std::vector<uint8_t> bytes;
    tools::CTableWriter::EncodeText(utf8, &bytes);
    return WriteBytes(name, bytes);
  }
  // The rows, written cell by cell, as a table file.
  std::string WriteRows(const std::string& name, const TableRows& rows) const {
    tools::CTableWriter writer;
    for (const auto& row : rows) EXPECT_TRUE(writer.AddRow(row)) << writer.GetError();
    return WriteBytes(name, writer.GetBytes());
  }
  std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::string path = *this / name;
    tools::CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size());
    return path;
  }

 private:
  TempFolder m_folder{"table"};
};
