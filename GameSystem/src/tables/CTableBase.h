#pragma once
// Base of every data table: one UTF-32LE text file (or package entry) split
// in place into a grid of cells, with per-column typed conversions and key
// search. Derived tables only load their file and convert their columns.
//
// Format: TAB ends a cell, LF ends a row, CR ends the cell's text (so CR LF
// line ends work), a lone double quote toggles quoted mode (TAB, LF and CR are
// text inside it), two quotes stand for one. The file's last unit is the
// row terminator and never text; a 0 unit ends the text early.
#include <cstdint>
#include <functional>

#include "GameSystem/src/tables/STableCell.h"
#include "VoEngine/src/core/VoStream.h"

class CTableBase {
 public:
  // A table with more grid positions than this is refused as damaged: the
  // counts come from the file and size one allocation.
  static constexpr int64_t kMaxCells = 4 * 1024 * 1024;

  CTableBase();
  virtual ~CTableBase();
  CTableBase(const CTableBase&) = delete;
  CTableBase& operator=(const CTableBase&) = delete;

  // Frees everything and empties the table; returns 0.
  virtual int Release();
  // 1 on success; on failure the table is empty, a line goes to the engine
  // log and 0 is returned.
  virtual int LoadFromFile(const char* path);
  virtual int LoadFromZip(const char* packagePath, const char* entryName);
  virtual int LoadFromZip(ZZIP_DIR* package, const char* entryName);
  // Parses the stream's data (a copy of it, unless it is the table's own
  // stream, which is split in place). 0 (table empty) for damaged data.
  virtual int LoadFromStream(Engine::CStream* stream);

  virtual int GetRowCount() const { return m_nRowCount; }
  virtual int GetColCount() const { return m_nColCount; }
  // The cell's has-text flag; 0 outside the grid.
  virtual int HasText(int row, int col) const;

  // Convert every row's cell of the column; 0 for a column out of range.
  virtual int ParseIntColumn(int col);
  virtual int ParseFloatColumn(int col);
  virtual int ParseHashColumn(int col);
  virtual int ParseStringColumn(int col);
  virtual int ParseWStringColumn(int col);

  // First row whose cell in the column has text and whose value's low 32 bits
  // equal the key; -1 when none or the column is out of range. For integer
  // and hash columns.
  virtual int FindRow(int col, uint32_t key) const;

  // Typed reads of the converted value; 0 (null) outside the grid or for a
  // column that was never converted. The text reads answer null unless the
  // column was converted to that kind of text.
  virtual uintptr_t GetValue(int row, int col) const;
  virtual int GetInt(int row, int col) const;
  virtual float GetFloat(int row, int col) const;
  virtual uint32_t GetHash(int row, int col) const;
  virtual const char* GetString(int row, int col) const;
  virtual const char32_t* GetWString(int row, int col) const;

 protected:
  const STableCell* Cell(int row, int col) const;
  STableCell* Cell(int row, int col);

 private:
  // Reads the whole entry with `read`, then splits it; logs and empties the
  // table on failure. 1 on success, 0 on failure.
  int LoadThroughStream(const char* operation, const char* readFailure, const std::function<bool()>& read);
  // The three passes over the loaded units; false when the data is refused.
  bool Parse();

  char* m_pUtf8Buffer;
  char32_t* m_pWideText;
  int32_t m_nRowCount;
  int32_t m_nColCount;
  STableCell** m_ppCells;
  Engine::CStream m_Stream;
};
