#pragma once
// Helpers for row-reader tests: wide rows written cell by cell into real
// table files, and a console that keeps what it is told.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/TableTestFiles.h"
#include "GameSystem/src/IDebugConsole.h"

using TableRows = std::vector<std::vector<std::string>>;

// A row of `width` cells, empty but for the (column, text) pairs given.
inline std::vector<std::string> WideRow(int width, std::initializer_list<std::pair<int, std::string>> cells) {
  std::vector<std::string> row(static_cast<size_t>(width));
  for (const auto& cell : cells) row.at(static_cast<size_t>(cell.first)) = cell.second;
  return row;
}

inline std::string WriteTableRows(const TableTestFiles& files, const std::string& name, const TableRows& rows) {
  tools::CTableWriter writer;
  for (const auto& row : rows) EXPECT_TRUE(writer.AddRow(row)) << writer.GetError();
  return files.WriteBytes(name, writer.GetBytes());
}

class CRecordingConsole : public IDebugConsole {
 public:
  void Print(int /*level*/, const char* text) override { m_Lines.emplace_back(text); }
  std::vector<std::string> m_Lines;
};
