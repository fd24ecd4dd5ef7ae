// Language tables (numbered texts, labels, server-reply texts of every
// language) loaded by the table manager from resource files, and the
// localised text lookups over them.
#include <string>

#include "FuzzTarget.h"
#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/text/CLanguageText.h"

namespace {

const char* const kSuffixes[] = {"_String.txt", "_Label.txt", "_Http.txt"};

// Walks to the terminating zero, so a text without one reads past its end, where a memory checker
// can notice. The volatile sum keeps the loop from being dropped.
void ReadText(const char32_t* text) {
  fuzz::FuzzCheck(text != nullptr, "a text lookup answered null");
  volatile char32_t sum = 0;
  while (*text != 0) sum = sum + *text++;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = fuzz::ScratchFolder();
  for (const char* code : CTableMng::kLanguageCodes) {
    // The same bytes go under every language code and suffix, so one input is read as each kind of
    // table.
    for (const char* suffix : kSuffixes) fuzz::WriteScrambledFile(folder + "/" + code + suffix, data, size);
  }
  CTableMng tables;
  tables.LoadLanguageTables(folder.c_str(), 0);
  for (const char* code : {"en_US", "zh_TW"}) {
    CLanguageText text(&tables, code);
    const CTableBase* strings = tables.GetTable(code);
    const int rows = strings != nullptr ? strings->GetRowCount() : 0;
    // A missing table gives 0 rows, so strings is not dereferenced when null. Keys come from
    // column 0 of the first 16 rows at most, each with both flags, which makes up to 32 lookups.
    for (int row = 0; row < rows && row < 16; ++row) {
      for (int flag = 0; flag < 2; ++flag) ReadText(text.GetLanguageText(strings->GetInt(row, 0), flag));
    }
    // These fixed keys run even when no row was loaded, so a lookup that finds nothing must still
    // return a readable text.
    ReadText(text.GetLanguageText(-1, 0));
    ReadText(text.GetLabelWText("OK"));
    ReadText(text.GetLabelWText(""));
    for (int code : {0, 1, 200, 404, -1}) ReadText(text.GetHttpWText(code));
  }
  return 0;
}
