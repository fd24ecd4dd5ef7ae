#pragma once
// Masks the forbidden words of "KeyWord.txt" in player-written UTF-8 text
// (chat, mail, nicknames).
#include <cstddef>
#include <functional>
#include <string>

class CTableMng;

class CKeyWordFilter {
 public:
  // The UI text of a label key in UTF-8; empty when the key has no label.
  using LabelLookup = std::function<std::string(const char* key)>;

  static constexpr const char* kReplacementKey = "***";
  // The replacement is held in 64 bytes, terminator included.
  static constexpr size_t kMaxReplacementBytes = 63;

  // A null lookup masks with the key itself.
  CKeyWordFilter(const CTableMng* tables, LabelLookup labelLookup);

  // output := input with every forbidden word replaced, in table order.
  // 1 when something was replaced, 0 otherwise (also without the table).
  int FilterKeyWords(const std::string& input, std::string* output) const;
  // The same into a buffer of capacity bytes, terminator included: the
  // replacement may be longer than the word, so a result that does not fit
  // is cut at the last whole character. Nothing is written for capacity 0.
  int FilterKeyWords(const char* input, char* output, size_t capacity) const;

 private:
  std::string Replacement() const;

  const CTableMng* m_pTables;
  LabelLookup m_LabelLookup;
};
