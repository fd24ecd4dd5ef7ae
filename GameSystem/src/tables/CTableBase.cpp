#include "GameSystem/src/tables/CTableBase.h"

#include <functional>

#include <cstdlib>
#include <cstring>

#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoMemory.h"
#include "VoEngine/src/core/VoPlatform.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "tables are read as little-endian units in place");

namespace {

constexpr char32_t kTab = 0x09;
constexpr char32_t kLineFeed = 0x0A;
constexpr char32_t kReturn = 0x0D;
constexpr char32_t kQuote = 0x22;
// Shown in the load failure lines in place of the source file.
constexpr const char* kSourceName = "GameSystem/src/Table";

}  // namespace

CTableBase::CTableBase()
    : m_pUtf8Buffer(nullptr), m_pWideText(nullptr), m_nRowCount(0), m_nColCount(0), m_ppCells(nullptr) {}

CTableBase::~CTableBase() { CTableBase::Release(); }

int CTableBase::Release() {
  Engine::EngineFree(m_pUtf8Buffer);
  m_pUtf8Buffer = nullptr;
  Engine::FreeTable2D(reinterpret_cast<void**>(m_ppCells));
  m_ppCells = nullptr;
  m_Stream.Clear();
  m_pWideText = nullptr;
  m_nRowCount = 0;
  m_nColCount = 0;
  return 0;
}

int CTableBase::LoadFromFile(const char* path) {
  if (path == nullptr) return 0;
  return LoadThroughStream("CTableBase::LoadFromFile", "Load file fail.",
                           [&] { return m_Stream.LoadFromFile(path); });
}

int CTableBase::LoadFromZip(const char* packagePath, const char* entryName) {
  if (packagePath == nullptr || entryName == nullptr) return 0;
  return LoadThroughStream("CTableBase::LoadFromZip", "Load zip fail.",
                           [&] { return m_Stream.LoadFromZip(packagePath, entryName); });
}

int CTableBase::LoadFromZip(ZZIP_DIR* package, const char* entryName) {
  if (package == nullptr || entryName == nullptr) return 0;
  return LoadThroughStream("CTableBase::LoadFromZip", "Load zip fail.",
                           [&] { return m_Stream.LoadFromZip(package, entryName); });
}

int CTableBase::LoadThroughStream(const char* operation, const char* readFailure,
                                  const std::function<bool()>& read) {
  Release();
  const char* failure = nullptr;
  int line = 0;
  if (!read()) {
    failure = readFailure;
    line = __LINE__;
  } else if (!LoadFromStream(&m_Stream)) {
    failure = "Load stream fail.";
    line = __LINE__;
  }
  if (failure == nullptr) return 1;
  Engine::LogMessage("%s Error: %s %s %d\n", operation, failure, kSourceName, line);
  Release();
  return 0;
}

int CTableBase::LoadFromStream(Engine::CStream* stream) {
  if (stream == nullptr) return 0;
  if (stream != &m_Stream) {
    Release();
    if (!m_Stream.CopyFrom(stream)) {
      Release();
      return 0;
    }
  } else {
    // Keep the freshly loaded data; drop only the previous grid.
    Engine::EngineFree(m_pUtf8Buffer);
    m_pUtf8Buffer = nullptr;
    Engine::FreeTable2D(reinterpret_cast<void**>(m_ppCells));
    m_ppCells = nullptr;
    m_pWideText = nullptr;
    m_nRowCount = 0;
    m_nColCount = 0;
  }
  if (Parse()) return 1;
  Release();
  return 0;
}

bool CTableBase::Parse() {
  const uint32_t size = m_Stream.GetSize();
  m_Stream.Seek(0, 0);
  unsigned char* data = m_Stream.GetCurrentPointer();
  if (data == nullptr || size == 0) {
    Engine::LogMessage("CTableBase: table \"%s\" is empty\n", m_Stream.GetName());
    return false;
  }
  if (size % 4 != 0) {
    Engine::LogMessage("CTableBase: table \"%s\" is damaged: %u bytes is not a whole number of 4-byte characters\n",
                       m_Stream.GetName(), size);
    return false;
  }
  if (reinterpret_cast<uintptr_t>(data) % alignof(char32_t) != 0) {
    Engine::LogMessage("CTableBase: table \"%s\" data is not aligned for 4-byte characters\n", m_Stream.GetName());
    return false;
  }
  char32_t* units = reinterpret_cast<char32_t*>(data);
  const uint32_t last = size / 4 - 1;  // the final unit: the row terminator, never text

  // Pass 1: rows and columns.
  int64_t lineFeeds = 0;
  int64_t maxCells = 0;
  int64_t cellsInLine = 1;
  bool quoted = false;
  for (uint32_t i = 0; i < last && units[i] != 0; ++i) {
    char32_t unit = units[i];
    if (unit == kQuote) {
      if (i + 1 < last && units[i + 1] == kQuote) {
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (!quoted && unit == kLineFeed) {
      ++lineFeeds;
      if (cellsInLine > maxCells) maxCells = cellsInLine;
      cellsInLine = 1;
    } else if (!quoted && unit == kTab) {
      ++cellsInLine;
    }
  }
  int64_t rows = 0;
  if (last > 0 && units[0] != 0) {
    rows = lineFeeds + 1;
    // An unterminated last line without a TAB is not a row (a trailing empty
    // line). A last line that is a row also counts for the column width, so a
    // table whose last row ends at the final unit keeps its columns.
    if (cellsInLine == 1) {
      --rows;
    } else if (cellsInLine > maxCells) {
      maxCells = cellsInLine;
    }
  }
  int64_t cols = maxCells > 0 ? maxCells : 1;
  if (rows * cols > kMaxCells) {
    Engine::LogMessage("CTableBase: table \"%s\" is damaged: %lld rows x %lld columns is too large\n",
                       m_Stream.GetName(), static_cast<long long>(rows), static_cast<long long>(cols));
    return false;
  }

  // Pass 2: split in place. Quotes are removed from the text, so the text is
  // written back at `out`, which never passes the read position.
  m_pUtf8Buffer = static_cast<char*>(Engine::EngineMalloc(size));
  if (m_pUtf8Buffer == nullptr) {
    Engine::LogMessage("CTableBase: out of memory for table \"%s\"\n", m_Stream.GetName());
    return false;
  }
  std::memset(m_pUtf8Buffer, 0, size);
  if (rows > 0) {
    m_ppCells = reinterpret_cast<STableCell**>(
        Engine::AllocTable2D(static_cast<int>(rows), static_cast<int>(cols), static_cast<int>(sizeof(STableCell))));
    if (m_ppCells == nullptr) {
      Engine::LogMessage("CTableBase: out of memory for the grid of table \"%s\"\n", m_Stream.GetName());
      return false;
    }
    for (int64_t r = 0; r < rows; ++r) std::memset(m_ppCells[r], 0, sizeof(STableCell) * static_cast<size_t>(cols));
  }
  m_nRowCount = static_cast<int32_t>(rows);
  m_nColCount = static_cast<int32_t>(cols);
  m_pWideText = units;

  int row = 0;
  int col = 0;
  bool cellStart = true;
  bool dropping = false;  // after a CR, up to the next TAB or LF
  quoted = false;
  uint32_t out = 0;
  uint32_t in = 0;
  for (; in < last && units[in] != 0; ++in) {
    char32_t unit = units[in];
    if (cellStart) {
      STableCell* cell = Cell(row, col);
      if (cell != nullptr) {
        cell->m_wszText = units + out;
        cell->m_szText = m_pUtf8Buffer + static_cast<size_t>(out) * 4;
      }
      cellStart = false;
    }
    if (unit == kQuote) {
      if (in + 1 < last && units[in + 1] == kQuote) {
        ++in;
        if (!dropping) units[out++] = kQuote;
      } else {
        quoted = !quoted;
      }
      continue;
    }
    if (!quoted && (unit == kTab || unit == kLineFeed)) {
      if (!dropping) units[out++] = 0;
      dropping = false;
      cellStart = true;
      if (unit == kTab) {
        ++col;
      } else {
        ++row;
        col = 0;
      }
      continue;
    }
    if (!quoted && unit == kReturn) {
      if (!dropping) units[out++] = 0;
      dropping = true;
      continue;
    }
    if (!dropping) units[out++] = unit;
  }
  // A cell that opened right before the end still gets its (empty) text.
  if (cellStart) {
    STableCell* cell = Cell(row, col);
    if (cell != nullptr) {
      cell->m_wszText = units + out;
      cell->m_szText = m_pUtf8Buffer + static_cast<size_t>(out) * 4;
    }
  }
  // Terminates the last cell; `out` is at most `last`, the final unit.
  units[out] = 0;

  // Pass 3: UTF-8 forms, four bytes per unit in the cell's own slot.
  for (int r = 0; r < m_nRowCount; ++r) {
    for (int c = 0; c < m_nColCount; ++c) {
      STableCell& cell = m_ppCells[r][c];
      if (cell.m_wszText == nullptr || cell.m_wszText[0] == 0) continue;
      cell.m_bHasText = 1;
      int length = Engine::WideStrLen(cell.m_wszText);
      Engine::WideToUtf8(cell.m_wszText, length, cell.m_szText, length * 4 + 1);
    }
  }
  return true;
}

const STableCell* CTableBase::Cell(int row, int col) const {
  if (m_ppCells == nullptr || row < 0 || row >= m_nRowCount || col < 0 || col >= m_nColCount) return nullptr;
  return &m_ppCells[row][col];
}

STableCell* CTableBase::Cell(int row, int col) {
  return const_cast<STableCell*>(static_cast<const CTableBase*>(this)->Cell(row, col));
}

int CTableBase::HasText(int row, int col) const {
  const STableCell* cell = Cell(row, col);
  return cell != nullptr ? cell->m_bHasText : 0;
}

int CTableBase::ParseIntColumn(int col) {
  if (col < 0 || col >= m_nColCount) return 0;
  for (int r = 0; r < m_nRowCount; ++r) {
    STableCell& cell = m_ppCells[r][col];
    // Like atoi, but defined for out-of-range text: the low 32 bits.
    int32_t value = cell.m_bHasText ? static_cast<int32_t>(static_cast<uint32_t>(Engine::StrToInt64(cell.m_szText))) : 0;
    cell.m_nKind = TABLE_VALUE_INT;
    cell.m_uValue = static_cast<uint32_t>(value);
  }
  return 1;
}

int CTableBase::ParseFloatColumn(int col) {
  if (col < 0 || col >= m_nColCount) return 0;
  for (int r = 0; r < m_nRowCount; ++r) {
    STableCell& cell = m_ppCells[r][col];
    float value = cell.m_bHasText ? std::strtof(cell.m_szText, nullptr) : 0.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    cell.m_nKind = TABLE_VALUE_FLOAT;
    cell.m_uValue = bits;
  }
  return 1;
}

int CTableBase::ParseHashColumn(int col) {
  if (col < 0 || col >= m_nColCount) return 0;
  for (int r = 0; r < m_nRowCount; ++r) {
    STableCell& cell = m_ppCells[r][col];
    cell.m_nKind = TABLE_VALUE_HASH;
    cell.m_uValue = cell.m_bHasText ? Engine::HashName(cell.m_szText) : 0xFFFFFFFFu;
  }
  return 1;
}

int CTableBase::ParseStringColumn(int col) {
  if (col < 0 || col >= m_nColCount) return 0;
  for (int r = 0; r < m_nRowCount; ++r) {
    STableCell& cell = m_ppCells[r][col];
    cell.m_nKind = TABLE_VALUE_STRING;
    cell.m_uValue = reinterpret_cast<uintptr_t>(cell.m_szText);
  }
  return 1;
}

int CTableBase::ParseWStringColumn(int col) {
  if (col < 0 || col >= m_nColCount) return 0;
  for (int r = 0; r < m_nRowCount; ++r) {
    STableCell& cell = m_ppCells[r][col];
    cell.m_nKind = TABLE_VALUE_WSTRING;
    cell.m_uValue = reinterpret_cast<uintptr_t>(cell.m_wszText);
  }
  return 1;
}

int CTableBase::FindRow(int col, uint32_t key) const {
  if (col < 0 || col >= m_nColCount) return -1;
  for (int r = 0; r < m_nRowCount; ++r) {
    const STableCell& cell = m_ppCells[r][col];
    if (cell.m_bHasText && static_cast<uint32_t>(cell.m_uValue) == key) return r;
  }
  return -1;
}

uintptr_t CTableBase::GetValue(int row, int col) const {
  const STableCell* cell = Cell(row, col);
  return cell != nullptr ? cell->m_uValue : 0;
}

int CTableBase::GetInt(int row, int col) const {
  return static_cast<int32_t>(static_cast<uint32_t>(GetValue(row, col)));
}

float CTableBase::GetFloat(int row, int col) const {
  uint32_t bits = static_cast<uint32_t>(GetValue(row, col));
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

uint32_t CTableBase::GetHash(int row, int col) const { return static_cast<uint32_t>(GetValue(row, col)); }

const char* CTableBase::GetString(int row, int col) const {
  const STableCell* cell = Cell(row, col);
  if (cell == nullptr || cell->m_nKind != TABLE_VALUE_STRING) return nullptr;
  return reinterpret_cast<const char*>(cell->m_uValue);
}

const char32_t* CTableBase::GetWString(int row, int col) const {
  const STableCell* cell = Cell(row, col);
  if (cell == nullptr || cell->m_nKind != TABLE_VALUE_WSTRING) return nullptr;
  return reinterpret_cast<const char32_t*>(cell->m_uValue);
}
