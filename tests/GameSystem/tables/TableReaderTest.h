#pragma once
// A fixture for row-reader tests: a table manager, a folder for its table
// files and a console that keeps what it is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/tables/TableReaderFixtures.h"
#include "GameSystem/src/tables/CTableMng.h"

class TableReaderTest : public ::testing::Test {
 protected:
  // Writes the rows as the table file `name` and hands the table to the
  // manager under the same name.
  template <class TTable>
  void LoadTable(const std::string& name, const TableRows& rows) {
    const std::string path = m_files.WriteRows(name, rows);
    ASSERT_EQ(m_mng.AddTable(name.c_str(), new TTable(0, path.c_str(), nullptr)), 1);
  }
  // Rows of `width` cells given by their filled ones.
  template <class TTable>
  void LoadTable(const std::string& name, int width, const std::vector<Cells>& rows) {
    LoadTable<TTable>(name, WideRows(width, rows));
  }

  TableTestFiles m_files;
  CTableMng m_mng;
  CRecordingConsole m_console;
};
