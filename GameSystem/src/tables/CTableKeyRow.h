#pragma once
// One keyed row of a managed table, read cell by cell through the table
// manager's key lookups (column 0 is the key; an empty cell or a key no row
// holds reads row 1).
#include <cstddef>
#include <cstdint>

class CTableMng;

class CTableKeyRow {
 public:
  CTableKeyRow(const CTableMng* tables, const char* tableName, int32_t key);

  // The table is loaded (stored in the manager).
  bool HasTable() const { return m_bHasTable; }
  // Column 0 answers the key: the key has a row of its own (or is row 1's).
  bool KeyMatches() const { return Int(0) == m_nKey; }

  int32_t Int(int col) const;
  float Float(int col) const;
  // Never null: "" for an empty or unconverted cell.
  const char* Text(int col) const;
  // The name hash of the cell's text, -1 when it is empty.
  int32_t TextHash(int col) const;
  // The text cut to fit size bytes with its terminator; empty text gives
  // fallback (also cut).
  void CopyText(int col, char* buffer, size_t size, const char* fallback = "") const;

 private:
  const CTableMng* m_pTables;
  const char* m_pName;
  int32_t m_nKey;
  bool m_bHasTable;
};
