/*
 * Masks listed words by running each table row over the text the earlier rows left, so a later
 * word can also match inside an inserted replacement. The buffer overload calls the string
 * overload and then cuts the result to fit. That cut and the replacement's length limit share one
 * helper, which keeps UTF-8 characters whole.
 */
#include "GameSystem/src/text/CKeyWordFilter.h"

#include <cstring>
#include <utility>

#include "GameSystem/src/tables/CTableBase.h"
#include "GameSystem/src/tables/CTableMng.h"

namespace {

// The longest prefix of text[0, limit) that does not split a UTF-8 sequence.
size_t WholeCharacters(const char* text, size_t limit) {
  // Reads text[limit], so that byte must exist. With a three-byte character at 3 to 5, limit 4
  // lands on a continuation byte and steps back to 3.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end;
}

}  // namespace

CKeyWordFilter::CKeyWordFilter(const CTableMng* tables, LabelLookup labelLookup)
    : m_pTables(tables), m_LabelLookup(std::move(labelLookup)) {}

std::string CKeyWordFilter::Replacement() const {
  std::string text = m_LabelLookup ? m_LabelLookup(kReplacementKey) : std::string();
  if (text.empty()) text = kReplacementKey;
  if (text.size() > kMaxReplacementBytes) text.resize(WholeCharacters(text.c_str(), kMaxReplacementBytes));
  return text;
}

int CKeyWordFilter::FilterKeyWords(const std::string& input, std::string* output) const {
  *output = input;
  const CTableBase* table = m_pTables != nullptr ? m_pTables->GetTable("KeyWord.txt") : nullptr;
  if (table == nullptr) return 0;
  const std::string replacement = Replacement();
  int replaced = 0;
  // Row 0 is the heading row.
  for (int row = 1; row < table->GetRowCount(); ++row) {
    const char* word = table->GetString(row, 1);
    // An empty word would match at every position, and the replacing loop below would never end.
    if (word == nullptr || *word == '\0') continue;
    const size_t wordLength = std::strlen(word);
    // Searching on after the inserted text keeps a replacement that holds
    // the word from matching again.
    for (size_t at = output->find(word); at != std::string::npos; at = output->find(word, at)) {
      output->replace(at, wordLength, replacement);
      at += replacement.size();
      replaced = 1;
    }
  }
  return replaced;
}

int CKeyWordFilter::FilterKeyWords(const char* input, char* output, size_t capacity) const {
  std::string result;
  int replaced = FilterKeyWords(std::string(input != nullptr ? input : ""), &result);
  if (output == nullptr || capacity == 0) return replaced;
  size_t length = result.size();
  // One byte stays free for the terminator: capacity 8 keeps at most 7 bytes of text.
  if (length >= capacity) length = WholeCharacters(result.c_str(), capacity - 1);
  std::memcpy(output, result.data(), length);
  output[length] = '\0';
  return replaced;
}
