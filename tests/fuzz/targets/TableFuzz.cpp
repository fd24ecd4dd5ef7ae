// Text tables (UTF-32, tabs and line feeds, quoted cells) split by the table
// base, every column converted to one kind and every cell read back. The same
// bytes read from a file (split part by part as they arrive) must give the
// same grid as from a stream.
#include <cstring>
#include <string>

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
      const uint32_t key = table->GetHash(rows - 1, col);
      const int found = table->FindRow(col, key);
      fuzz::FuzzCheck(found >= -1 && found < rows, "a found row outside the table");
      // The index answers what a walk from the top finds.
      int walked = -1;
      for (int row = 0; row < rows && walked < 0; ++row) {
        if (table->HasText(row, col) && table->GetHash(row, col) == key) walked = row;
      }
      fuzz::FuzzCheck(found == walked, "a key search that is not the first row holding the key");
    }
  }
}

// Every cell's text of both tables, compared.
void ExpectSameGrid(CTableBase* fromStream, CTableBase* fromFile) {
  fuzz::FuzzCheck(fromStream->GetRowCount() == fromFile->GetRowCount() &&
                      fromStream->GetColCount() == fromFile->GetColCount(),
                  "a file and a stream of the same bytes split differently");
  for (int col = 0; col < fromStream->GetColCount(); ++col) {
    fromStream->ParseStringColumn(col);
    fromFile->ParseStringColumn(col);
    for (int row = 0; row < fromStream->GetRowCount(); ++row) {
      const char* a = fromStream->GetString(row, col);
      const char* b = fromFile->GetString(row, col);
      fuzz::FuzzCheck((a == nullptr) == (b == nullptr) && (a == nullptr || std::strcmp(a, b) == 0),
                      "a file and a stream of the same bytes hold different cells");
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
  const std::string path = fuzz::ScratchFolder() + "/table.txt";
  fuzz::WriteScrambledFile(path, data, size);
  CTableBase fromStream;
  CTableBase fromFile;
  const int streamLoaded = fromStream.LoadFromStream(&stream);
  const int fileLoaded = fromFile.LoadFromFile(path.c_str());
  fuzz::FuzzCheck(streamLoaded == fileLoaded, "a file and a stream of the same bytes load differently");
  if (streamLoaded) ExpectSameGrid(&fromStream, &fromFile);
  return 0;
}
