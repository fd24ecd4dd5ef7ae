#pragma once
// Base of every data table: one UTF-32LE text file (or package entry) split
// in place into a grid of cells, with per-column typed conversions and key
// search. Derived tables only load their file and convert their columns.
//
// Format: TAB ends a cell, LF ends a row, CR ends the cell's text (so CR LF
// line ends work), a lone double quote toggles quoted mode (TAB, LF and CR are
// text inside it), two quotes stand for one. The file's last unit is the
// row terminator and never text; a 0 unit ends the text early.
//
// Loading makes no allocation per cell: the text is split in place while the
// file's parts arrive, and the grid is one block of four-byte views into
// the text. The UTF-8 forms share one buffer as large as the file, each
// cell's at four times its unit position, and the converted values one
// block beside the grid; both are made when the first column is converted,
// and a column's UTF-8 forms when that column is. Pointers stay valid until
// the table is released. Key searches go through an index of the column,
// made on its first search and dropped when its values change.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "GameSystem/src/tables/STableCell.h"
#include "VoEngine/src/core/VoStream.h"

class CTableKeyIndex;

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
  // Converts many columns as the calls above would, one after the other, in
  // a single walk down the rows, so that each row's text is read while it is
  // in the cache: kinds[c] for column c (`count` of them; TABLE_VALUE_NONE
  // leaves a column as it is, columns past the grid are ignored). 0 when the
  // memory for the values could not be had.
  int ParseColumns(const ETableValueKind* kinds, int count);

  // First row whose cell in the column has text and whose value's low 32 bits
  // equal the key; -1 when none or the column is out of range. For integer
  // and hash columns. Safe from several threads at once while the table does
  // not change.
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

 private:
  struct SSplit;

  // Reads the whole entry with `read`, splitting each part as it arrives;
  // logs and empties the table on failure. 1 on success, 0 on failure.
  int LoadThroughStream(const char* operation, const char* readFailure,
                        const std::function<bool(const Engine::CStream::PartHook&)>& read);
  // Splits the stream's units and lays out the grid; false when the data is refused.
  bool Parse();
  // The three steps of Parse: checks the data and sets up; splits the units
  // before `ready`; counts the grid and lays it out. False (logged) when the
  // data is refused.
  bool BeginSplit(SSplit* split, unsigned char* data, uint32_t size);
  static void SplitUpTo(SSplit* split, uint32_t ready);
  bool FinishSplit(SSplit* split);
  // Frees the grid, the values and the UTF-8 buffer and forgets the text
  // (the stream stays).
  void ReleaseGrid();
  // The cell's index in the grid, or -1 outside it.
  int64_t Index(int row, int col) const;
  // One column of a conversion: its kind, and whether its cells still need
  // their UTF-8 forms.
  struct SColumnJob {
    int col;
    ETableValueKind kind;
    bool utf8;
  };
  // Makes the value block and the UTF-8 buffer when needed, then converts
  // the jobs' columns row by row and sets their kinds; false (logged)
  // without memory.
  bool ConvertColumns(SColumnJob* jobs, int count);
  void ConvertCell(int64_t index, const SColumnJob& job);
  int ParseOneColumn(int col, ETableValueKind kind);
  const char* Utf8Of(STableCell cell) const;
  char32_t* WideOf(STableCell cell) const;
  // The value word as the column's conversion left it.
  uintptr_t ValueOf(int64_t index, int col) const;
  // The column's key index, made on first use; readers racing to make it
  // keep whichever was published first.
  const CTableKeyIndex* KeyIndexOf(int col) const;
  void DropKeyIndex(int col);
  ETableValueKind KindOf(int col) const { return static_cast<ETableValueKind>(m_ColumnState[col] & kKindBits); }

  // Per column: its ETableValueKind, and whether its UTF-8 forms exist.
  static constexpr uint8_t kKindBits = 0x7F;
  static constexpr uint8_t kUtf8Made = 0x80;

  char* m_pUtf8Buffer;
  char32_t* m_pWideText;
  int32_t m_nRowCount;
  int32_t m_nColCount;
  STableCell* m_pCells;  // row by row
  uint32_t* m_pValues;   // as the grid
  std::vector<uint8_t> m_ColumnState;
  // One per column, null until the column is searched.
  mutable std::unique_ptr<std::atomic<CTableKeyIndex*>[]> m_pKeyIndexes;
  Engine::CStream m_Stream;
};
