#pragma once
// Helpers for row-reader tests: wide rows given by their filled cells, and a
// console that keeps what it is told.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"

// The cells of a row that are not empty, by column.
using Cells = std::map<int, std::string>;

// A row of `width` cells, empty but for the ones given.
inline std::vector<std::string> WideRow(int width, const Cells& cells) {
  std::vector<std::string> row(static_cast<size_t>(width));
  for (const auto& cell : cells) row.at(static_cast<size_t>(cell.first)) = cell.second;
  return row;
}

inline TableRows WideRows(int width, const std::vector<Cells>& rows) {
  TableRows wide;
  for (const Cells& cells : rows) wide.push_back(WideRow(width, cells));
  return wide;
}

class CRecordingConsole : public IDebugConsole {
 public:
  void Print(int /*level*/, const char* text) override { m_Lines.emplace_back(text); }
  std::vector<std::string> m_Lines;
};
