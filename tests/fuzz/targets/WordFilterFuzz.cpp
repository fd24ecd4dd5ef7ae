// The forbidden-word table ("KeyWord.txt") and the filter over player text:
// the input is the table, then (after FF FF FF FF) the text and the label
// that replaces a word. A result never runs past its buffer and is valid
// UTF-8 cut at a whole character.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/text/CExcelKeyWord.h"
#include "GameSystem/src/text/CKeyWordFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> parts = fuzz::SplitParts(data, size, 3);
  const std::string folder = fuzz::ScratchFolder() + "/";
  const std::string& table = parts[0];
  const std::string text = parts.size() > 1 ? parts[1] : std::string("aimbot and wallhack");
  const std::string label = parts.size() > 2 ? parts[2] : std::string("***");
  fuzz::WriteScrambledFile(folder + "KeyWord.txt", table.data(), table.size());
  CTableMng tables;
  tables.AddTable("KeyWord.txt", new CExcelKeyWord(0, (folder + "KeyWord.txt").c_str(), nullptr));
  CKeyWordFilter filter(&tables, [&](const char*) { return label; });
  std::string out;
  filter.FilterKeyWords(text, &out);
  for (size_t capacity : {size_t(0), size_t(1), size_t(8), size_t(64), text.size() + 1}) {
    std::vector<char> buffer(capacity + 1, '\x7F');
    filter.FilterKeyWords(text.c_str(), buffer.data(), capacity);
    fuzz::FuzzCheck(buffer[capacity] == '\x7F', "the filter wrote past its buffer");
    if (capacity > 0) fuzz::FuzzCheck(std::memchr(buffer.data(), 0, capacity) != nullptr, "an unterminated result");
  }
  return 0;
}
