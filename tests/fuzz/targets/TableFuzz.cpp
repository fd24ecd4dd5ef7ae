// Text tables (UTF-32, tabs and line feeds, quoted cells) split by the table
// base, every column converted to one kind and every cell read back.
#include <cstring>

#include "CFuzzEngine.h"
#include "FuzzTarget.h"
#include "GameSystem/src/tables/CTableBase.h"
#include "VoEngine/src/core/VoStream.h"

namespace {

enum { kInt, kFloat, kHash, kString, kWString, kKindCount };

// Converts column c to kind (c + shift) % kKindCount and reads every cell.
void ConvertAndRead(CTableBase* table, int shift) {
  const int rows = table->GetRowCount();
  const int cols = table->GetColCount();
  fuzz::FuzzCheck(rows >= 0 && cols >= 0 && static_cast<int64_t>(rows) * cols <= CTableBase::kMaxCells,
                  "a grid beyond the cell limit");
  for (int col = 0; col < cols; ++col) {
    const int kind = (col + shift) % kKindCount;
    switch (kind) {
      case kInt:
        table->ParseIntColumn(col);
        break;
      case kFloat:
        table->ParseFloatColumn(col);
        break;
      case kHash:
        table->ParseHashColumn(col);
        break;
      case kString:
        table->ParseStringColumn(col);
        break;
      default:
        table->ParseWStringColumn(col);
        break;
    }
    volatile size_t sum = 0;
    for (int row = -1; row <= rows; ++row) {
      table->HasText(row, col);
      const float number = table->GetFloat(row, col);
      uint32_t bits;
      std::memcpy(&bits, &number, sizeof(bits));
      sum = sum + table->GetValue(row, col) + static_cast<size_t>(table->GetInt(row, col)) + bits +
            table->GetHash(row, col);
      if (const char* text = table->GetString(row, col)) {
        while (*text != '\0') sum = sum + static_cast<unsigned char>(*text++);
      }
      if (const char32_t* text = table->GetWString(row, col)) {
        while (*text != 0) sum = sum + *text++;
      }
    }
    if (kind == kInt || kind == kHash) {
      const int found = table->FindRow(col, table->GetHash(rows - 1, col));
      fuzz::FuzzCheck(found >= -1 && found < rows, "a found row outside the table");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::CStream stream;
  if (!fuzz::CFuzzEngine::Fill(&stream, data, size)) return 0;
  for (int shift = 0; shift < 2; ++shift) {
    CTableBase table;
    if (table.LoadFromStream(&stream)) ConvertAndRead(&table, shift * 3);
  }
  return 0;
}
