#include "GameSystem/src/tables/CTableBase.h"

#include <functional>

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "GameSystem/src/tables/CTableKeyIndex.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoMemory.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "platform/app/LargeBlockAdvice.h"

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
    : m_pUtf8Buffer(nullptr),
      m_pWideText(nullptr),
      m_nRowCount(0),
      m_nColCount(0),
      m_pCells(nullptr),
      m_pValues(nullptr) {}

CTableBase::~CTableBase() { CTableBase::Release(); }

int CTableBase::Release() {
  ReleaseGrid();
  m_Stream.Clear();
  return 0;
}

void CTableBase::ReleaseGrid() {
  Engine::EngineFree(m_pUtf8Buffer);
  m_pUtf8Buffer = nullptr;
  Engine::EngineFree(m_pCells);
  m_pCells = nullptr;
  Engine::EngineFree(m_pValues);
  m_pValues = nullptr;
  for (int col = 0; m_pKeyIndexes != nullptr && col < m_nColCount; ++col) DropKeyIndex(col);
  m_pKeyIndexes.reset();
  m_ColumnState.clear();
  m_pWideText = nullptr;
  m_nRowCount = 0;
  m_nColCount = 0;
}

int CTableBase::LoadFromFile(const char* path) {
  if (path == nullptr) return 0;
  return LoadThroughStream("CTableBase::LoadFromFile", "Load file fail.",
                           [&](const Engine::CStream::PartHook& onPart) { return m_Stream.LoadFromFile(path, onPart); });
}

int CTableBase::LoadFromZip(const char* packagePath, const char* entryName) {
  if (packagePath == nullptr || entryName == nullptr) return 0;
  return LoadThroughStream("CTableBase::LoadFromZip", "Load zip fail.",
                           [&](const Engine::CStream::PartHook& onPart) {
                             return m_Stream.LoadFromZip(packagePath, entryName, onPart);
                           });
}

int CTableBase::LoadFromZip(ZZIP_DIR* package, const char* entryName) {
  if (package == nullptr || entryName == nullptr) return 0;
  return LoadThroughStream("CTableBase::LoadFromZip", "Load zip fail.",
                           [&](const Engine::CStream::PartHook& onPart) {
                             return m_Stream.LoadFromZip(package, entryName, onPart);
                           });
}

// What the split has seen so far. The split runs while the stream's parts
// arrive, so each unit is walked while it is still in the cache.
struct CTableBase::SSplit {
  char32_t* units = nullptr;
  uint32_t last = 0;  // the final unit: the row terminator, never text
  uint32_t* found = nullptr;
  uint32_t foundCount = 0;
  bool begun = false;
  bool refused = false;
  bool hasLines = false;
  bool ended = false;  // a 0 unit ended the text
  int64_t lineFeeds = 0;
  int64_t maxCells = 0;
  int64_t cellsInLine = 1;
  int64_t firstLineCells = 0;
  bool ragged = false;  // lines ended by line feeds hold different numbers of cells
  bool quoted = false;
  bool dropping = false;  // after a CR, up to the next TAB or LF
  bool cellHasText = false;
  uint32_t cellStart = 0;
  uint32_t out = 0;
  uint32_t in = 0;
};

int CTableBase::LoadThroughStream(const char* operation, const char* readFailure,
                                  const std::function<bool(const Engine::CStream::PartHook&)>& read) {
  Release();
  SSplit split;
  auto onPart = [this, &split](unsigned char* data, uint32_t size, uint32_t ready) {
    if (!split.begun) {
      split.begun = true;
      split.refused = !BeginSplit(&split, data, size);
    }
    if (!split.refused) SplitUpTo(&split, ready / 4);
  };
  const char* failure = nullptr;
  int line = 0;
  if (!read(onPart)) {
    failure = readFailure;
    line = __LINE__;
  } else if (!split.begun || split.refused || !FinishSplit(&split)) {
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
    ReleaseGrid();
  }
  if (Parse()) return 1;
  Release();
  return 0;
}

bool CTableBase::Parse() {
  m_Stream.Seek(0, 0);
  SSplit split;
  if (!BeginSplit(&split, m_Stream.GetCurrentPointer(), m_Stream.GetSize())) return false;
  SplitUpTo(&split, m_Stream.GetSize() / 4);
  return FinishSplit(&split);
}

bool CTableBase::BeginSplit(SSplit* split, unsigned char* data, uint32_t size) {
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
  // The split records each cell it finds here, in file order, at most one
  // per unit; when every line holds as many cells, that is the grid. Only
  // the pages written are ever mapped.
  m_pCells = static_cast<STableCell*>(Engine::EngineMalloc(size));
  platform::AdviseLargeBlock(m_pCells, size);
  if (m_pCells == nullptr) {
    Engine::LogMessage("CTableBase: out of memory for table \"%s\"\n", m_Stream.GetName());
    return false;
  }
  split->units = reinterpret_cast<char32_t*>(data);
  split->last = size / 4 - 1;
  split->found = reinterpret_cast<uint32_t*>(m_pCells);
  split->hasLines = split->last > 0 && split->units[0] != 0;
  return true;
}

#if defined(__SSE2__)
namespace {

// One bit for each of 16 units that may be a separator, a quote or the end
// (every unit up to a quote, as unsigned values).
uint32_t SpecialUnits16(const char32_t* units) {
  const __m128i bias = _mm_set1_epi32(INT32_MIN);
  const __m128i bound = _mm_set1_epi32(static_cast<int32_t>(0x80000000u + kQuote + 1));
  __m128i lows[4];
  for (int i = 0; i < 4; ++i) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 4 * i));
    lows[i] = _mm_cmplt_epi32(_mm_xor_si128(four, bias), bound);
  }
  const __m128i bytes = _mm_packs_epi16(_mm_packs_epi32(lows[0], lows[1]), _mm_packs_epi32(lows[2], lows[3]));
  return static_cast<uint32_t>(_mm_movemask_epi8(bytes));
}

}  // namespace
#endif

// One pass splits the text in place and counts rows and columns. Quotes are
// removed from the text, so the text is written back at `out`, which never
// passes the read position (nothing is written while the two meet). A unit
// is split only once the one after it has arrived: a quote looks ahead.
void CTableBase::SplitUpTo(SSplit* split, uint32_t ready) {
  if (split->ended || ready == 0) return;
  const uint32_t end = ready - 1 < split->last ? ready - 1 : split->last;
  char32_t* const units = split->units;
  uint32_t* const found = split->found;
  uint32_t foundCount = split->foundCount;
  uint32_t in = split->in;
  uint32_t out = split->out;
  uint32_t cellStart = split->cellStart;
  bool dropping = split->dropping;
  bool quoted = split->quoted;
  bool cellHasText = split->cellHasText;
  int64_t cellsInLine = split->cellsInLine;
  // A TAB or LF outside quotes at `at` (the text written up to `out`) ends the cell.
  auto endCell = [&](char32_t unit) {
    found[foundCount++] =
        cellStart | (cellHasText ? STableCell::kHasText : 0) | (unit == kLineFeed ? STableCell::kEndsRow : 0);
    cellStart = out;
    if (unit == kTab) {
      ++cellsInLine;
      return;
    }
    if (split->lineFeeds++ == 0) {
      split->firstLineCells = cellsInLine;
    } else if (cellsInLine != split->firstLineCells) {
      split->ragged = true;
    }
    if (cellsInLine > split->maxCells) split->maxCells = cellsInLine;
    cellsInLine = 1;
  };
  while (in < end) {
#if defined(__SSE2__)
    // Plain text between TABs and line feeds, nothing removed so far: 16
    // units at a time, stopping only at the separators.
    bool plain = !dropping && !quoted && out == in;
    while (plain && in + 16 <= end) {
      for (uint32_t mask = SpecialUnits16(units + in); mask != 0; mask &= mask - 1) {
        const uint32_t at = in + static_cast<uint32_t>(__builtin_ctz(mask));
        const char32_t unit = units[at];
        if (unit != kTab && unit != kLineFeed) {
          in = out = at;
          plain = false;
          break;
        }
        cellHasText = at != cellStart;
        units[at] = 0;
        out = at + 1;
        endCell(unit);
      }
      if (plain) in = out = in + 16;
    }
    if (in >= end) break;
#endif
    const char32_t unit = units[in];
    if (unit > kQuote) {
      if (!dropping) {
        if (out != in) units[out] = unit;
        ++out;
      }
      ++in;
      continue;
    }
    if (unit == 0) {
      split->ended = true;
      break;
    }
    if (unit == kQuote) {
      if (in + 1 < split->last && units[in + 1] == kQuote) {
        ++in;
        if (!dropping) units[out++] = kQuote;
      } else {
        quoted = !quoted;
      }
      ++in;
      continue;
    }
    if (!quoted && (unit == kTab || unit == kLineFeed)) {
      if (!dropping) {
        cellHasText = out != cellStart;
        units[out++] = 0;
      }
      dropping = false;
      endCell(unit);
      ++in;
      continue;
    }
    if (!quoted && unit == kReturn) {
      if (!dropping) {
        cellHasText = out != cellStart;
        units[out++] = 0;
      }
      dropping = true;
      ++in;
      continue;
    }
    if (!dropping) {
      if (out != in) units[out] = unit;
      ++out;
    }
    ++in;
  }
  split->foundCount = foundCount;
  split->in = in;
  split->out = out;
  split->cellStart = cellStart;
  split->dropping = dropping;
  split->quoted = quoted;
  split->cellHasText = cellHasText;
  split->cellsInLine = cellsInLine;
}

bool CTableBase::FinishSplit(SSplit* split) {
  // The last cell, even one that opened right before the end (empty text).
  if (!split->dropping) split->cellHasText = split->out != split->cellStart;
  split->found[split->foundCount++] = split->cellStart | (split->cellHasText ? STableCell::kHasText : 0);
  // Terminates the last cell; `out` is at most `last`, the final unit.
  split->units[split->out] = 0;

  int64_t rows = 0;
  int64_t maxCells = split->maxCells;
  if (split->hasLines) {
    rows = split->lineFeeds + 1;
    // An unterminated last line without a TAB is not a row (a trailing empty
    // line). A last line that is a row also counts for the column width, so a
    // table whose last row ends at the final unit keeps its columns.
    if (split->cellsInLine == 1) {
      --rows;
    } else if (split->cellsInLine > maxCells) {
      maxCells = split->cellsInLine;
    }
  }
  const int64_t cols = maxCells > 0 ? maxCells : 1;
  if (rows * cols > kMaxCells) {
    Engine::LogMessage("CTableBase: table \"%s\" is damaged: %lld rows x %lld columns is too large\n",
                       m_Stream.GetName(), static_cast<long long>(rows), static_cast<long long>(cols));
    return false;
  }
  m_pWideText = split->units;
  m_nColCount = static_cast<int32_t>(cols);
  m_nRowCount = static_cast<int32_t>(rows);
  m_ColumnState.assign(static_cast<size_t>(cols), TABLE_VALUE_NONE);
  m_pKeyIndexes.reset(new std::atomic<CTableKeyIndex*>[static_cast<size_t>(cols)]());
  // Every line as wide as the grid: the cells found are the grid, row by row
  // (the cell of a last line that is no row lies beyond it).
  const bool lastLineIsRow = split->hasLines && split->cellsInLine > 1;
  if (!split->ragged && (split->lineFeeds == 0 || split->firstLineCells == cols) &&
      (!lastLineIsRow || split->cellsInLine == cols)) {
    return true;
  }
  // Otherwise each cell moves to its place, and beyond each row's last cell
  // go places that no line reaches. A row never holds more cells than the
  // column count; cells after the last row are not kept.
  STableCell* grid = static_cast<STableCell*>(Engine::EngineMalloc(static_cast<size_t>(rows * cols) * sizeof(STableCell)));
  if (grid == nullptr) {
    Engine::LogMessage("CTableBase: out of memory for the grid of table \"%s\"\n", m_Stream.GetName());
    return false;
  }
  const uint32_t* found = split->found;
  int64_t row = 0;
  int64_t col = 0;
  for (uint32_t i = 0; i < split->foundCount && row < rows; ++i) {
    if (col < cols) grid[row * cols + col].m_uText = found[i];
    ++col;
    if ((found[i] & STableCell::kEndsRow) != 0) {
      for (; col < cols; ++col) grid[row * cols + col].m_uText = STableCell::kNoText;
      ++row;
      col = 0;
    }
  }
  for (; row < rows; ++row, col = 0) {
    for (; col < cols; ++col) grid[row * cols + col].m_uText = STableCell::kNoText;
  }
  Engine::EngineFree(m_pCells);
  m_pCells = grid;
  return true;
}

int64_t CTableBase::Index(int row, int col) const {
  if (m_pCells == nullptr || row < 0 || row >= m_nRowCount || col < 0 || col >= m_nColCount) return -1;
  return static_cast<int64_t>(row) * m_nColCount + col;
}

const char* CTableBase::Utf8Of(STableCell cell) const {
  return cell.IsReached() ? m_pUtf8Buffer + static_cast<size_t>(cell.GetTextPosition()) * 4 : nullptr;
}

char32_t* CTableBase::WideOf(STableCell cell) const {
  return cell.IsReached() ? m_pWideText + cell.GetTextPosition() : nullptr;
}

bool CTableBase::ConvertColumns(SColumnJob* jobs, int count) {
  bool values = false;
  for (int i = 0; i < count; ++i) {
    values = values || (jobs[i].kind != TABLE_VALUE_STRING && jobs[i].kind != TABLE_VALUE_WSTRING);
    jobs[i].utf8 = (m_ColumnState[static_cast<size_t>(jobs[i].col)] & kUtf8Made) == 0;
  }
  if (values && m_pValues == nullptr) {
    const size_t size = static_cast<size_t>(m_nRowCount) * static_cast<size_t>(m_nColCount) * sizeof(uint32_t);
    m_pValues = static_cast<uint32_t*>(Engine::EngineMalloc(size));
    platform::AdviseLargeBlock(m_pValues, size);
  }
  if (m_pUtf8Buffer == nullptr) {
    m_pUtf8Buffer = static_cast<char*>(Engine::EngineMalloc(m_Stream.GetSize()));
    platform::AdviseLargeBlock(m_pUtf8Buffer, m_Stream.GetSize());
  }
  if ((values && m_pValues == nullptr) || m_pUtf8Buffer == nullptr) {
    Engine::LogMessage("CTableBase: out of memory for the values of table \"%s\"\n", m_Stream.GetName());
    return false;
  }
  // Row by row: a row's cells, their text, UTF-8 slots and values lie
  // together, while one column's lie a whole row apart.
  for (int r = 0; r < m_nRowCount; ++r) {
    const int64_t rowStart = static_cast<int64_t>(r) * m_nColCount;
    for (int i = 0; i < count; ++i) ConvertCell(rowStart + jobs[i].col, jobs[i]);
  }
  for (int i = 0; i < count; ++i) {
    m_ColumnState[static_cast<size_t>(jobs[i].col)] = static_cast<uint8_t>(kUtf8Made | jobs[i].kind);
    // The column's values are new: its keys are found afresh.
    DropKeyIndex(jobs[i].col);
  }
  return true;
}

void CTableBase::ConvertCell(int64_t index, const SColumnJob& job) {
  const STableCell cell = m_pCells[index];
  if (job.utf8 && cell.IsReached()) {
    // Four bytes per unit in the cell's own slot: the text, its 0 and the
    // next cell's slot never meet.
    char* utf8 = m_pUtf8Buffer + static_cast<size_t>(cell.GetTextPosition()) * 4;
    const char32_t* wide = m_pWideText + cell.GetTextPosition();
    // Most cells are ASCII, which is its own UTF-8.
    size_t ascii = 0;
    for (; wide[ascii] != 0 && wide[ascii] < 0x80; ++ascii) utf8[ascii] = static_cast<char>(wide[ascii]);
    if (wide[ascii] == 0) {
      utf8[ascii] = '\0';
    } else {
      const int length = static_cast<int>(ascii) + Engine::WideStrLen(wide + ascii);
      Engine::WideToUtf8(wide, length, utf8, length * 4 + 1);
    }
  }
  switch (job.kind) {
    case TABLE_VALUE_INT:
      // Like atoi, but defined for out-of-range text: the low 32 bits.
      m_pValues[index] = cell.HasText() ? static_cast<uint32_t>(Engine::StrToInt64(Utf8Of(cell))) : 0;
      break;
    case TABLE_VALUE_FLOAT: {
      const float value = cell.HasText() ? std::strtof(Utf8Of(cell), nullptr) : 0.0f;
      std::memcpy(&m_pValues[index], &value, sizeof(value));
      break;
    }
    case TABLE_VALUE_HASH:
      m_pValues[index] = cell.HasText() ? Engine::HashName(Utf8Of(cell)) : 0xFFFFFFFFu;
      break;
    default:
      // Text columns answer their pointers from the cell's position.
      break;
  }
}

int CTableBase::ParseColumns(const ETableValueKind* kinds, int count) {
  if (kinds == nullptr) return 0;
  std::vector<SColumnJob> jobs;
  for (int col = 0; col < count && col < m_nColCount; ++col) {
    if (kinds[col] != TABLE_VALUE_NONE) jobs.push_back({col, kinds[col], false});
  }
  if (jobs.empty()) return 1;
  return ConvertColumns(jobs.data(), static_cast<int>(jobs.size())) ? 1 : 0;
}

uintptr_t CTableBase::ValueOf(int64_t index, int col) const {
  switch (KindOf(col)) {
    case TABLE_VALUE_NONE: return 0;
    case TABLE_VALUE_STRING: return reinterpret_cast<uintptr_t>(Utf8Of(m_pCells[index]));
    case TABLE_VALUE_WSTRING: return reinterpret_cast<uintptr_t>(WideOf(m_pCells[index]));
    default: return m_pValues[index];
  }
}

int CTableBase::HasText(int row, int col) const {
  const int64_t index = Index(row, col);
  return index >= 0 && m_pCells[index].HasText() ? 1 : 0;
}

int CTableBase::ParseIntColumn(int col) { return ParseOneColumn(col, TABLE_VALUE_INT); }
int CTableBase::ParseFloatColumn(int col) { return ParseOneColumn(col, TABLE_VALUE_FLOAT); }
int CTableBase::ParseHashColumn(int col) { return ParseOneColumn(col, TABLE_VALUE_HASH); }
int CTableBase::ParseStringColumn(int col) { return ParseOneColumn(col, TABLE_VALUE_STRING); }
int CTableBase::ParseWStringColumn(int col) { return ParseOneColumn(col, TABLE_VALUE_WSTRING); }

int CTableBase::ParseOneColumn(int col, ETableValueKind kind) {
  SColumnJob job{col, kind, false};
  return col >= 0 && col < m_nColCount && ConvertColumns(&job, 1) ? 1 : 0;
}

int CTableBase::FindRow(int col, uint32_t key) const {
  if (col < 0 || col >= m_nColCount) return -1;
  return KeyIndexOf(col)->Find(key);
}

const CTableKeyIndex* CTableBase::KeyIndexOf(int col) const {
  std::atomic<CTableKeyIndex*>& slot = m_pKeyIndexes[col];
  CTableKeyIndex* index = slot.load(std::memory_order_acquire);
  if (index != nullptr) return index;
  std::unique_ptr<CTableKeyIndex> made(new CTableKeyIndex(m_nRowCount));
  for (int r = 0; r < m_nRowCount; ++r) {
    const int64_t at = Index(r, col);
    if (m_pCells[at].HasText()) made->Add(static_cast<uint32_t>(ValueOf(at, col)), r);
  }
  if (slot.compare_exchange_strong(index, made.get(), std::memory_order_acq_rel)) return made.release();
  return index;
}

void CTableBase::DropKeyIndex(int col) { delete m_pKeyIndexes[col].exchange(nullptr); }

uintptr_t CTableBase::GetValue(int row, int col) const {
  const int64_t index = Index(row, col);
  return index >= 0 ? ValueOf(index, col) : 0;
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
  const int64_t index = Index(row, col);
  return index >= 0 && KindOf(col) == TABLE_VALUE_STRING ? Utf8Of(m_pCells[index]) : nullptr;
}

const char32_t* CTableBase::GetWString(int row, int col) const {
  const int64_t index = Index(row, col);
  return index >= 0 && KindOf(col) == TABLE_VALUE_WSTRING ? WideOf(m_pCells[index]) : nullptr;
}
