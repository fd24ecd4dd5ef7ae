#pragma once
// A text built piece by piece that never grows past a byte limit: a piece
// that would pass it is left out whole, so the text never ends inside a
// line or a UTF-8 sequence. Later, shorter pieces may still fit.
#include <cstddef>
#include <string>

class CBoundedText {
 public:
  explicit CBoundedText(size_t limit) : m_nLimit(limit) {}

  // False when the piece was left out.
  bool Append(const std::string& piece);
  const std::string& Get() const { return m_strText; }

 private:
  size_t m_nLimit;
  std::string m_strText;
};
