#pragma once
// One grid position of a loaded data table: a view into the table's text,
// four bytes. The values that column conversions produce, and the kind of
// value each column holds, are kept by the table beside the grid.
#include <cstdint>

struct STableCell {
  // Set when the cell's text is non-empty.
  static constexpr uint32_t kHasText = 0x80000000u;
  // Set while loading on a line's last cell; no reader looks at it.
  static constexpr uint32_t kEndsRow = 0x40000000u;
  static constexpr uint32_t kPositionBits = 0x3FFFFFFFu;
  // The position of a place that no line reaches (it has no text at all);
  // no text unit lies there, as a file holds fewer units.
  static constexpr uint32_t kNoText = kPositionBits;

  // Where the cell's text starts, in 32-bit units from the text's start,
  // with the flags above.
  uint32_t m_uText;

  bool IsReached() const { return (m_uText & kPositionBits) != kNoText; }
  bool HasText() const { return (m_uText & kHasText) != 0; }
  uint32_t GetTextPosition() const { return m_uText & kPositionBits; }
};

enum ETableValueKind {
  TABLE_VALUE_NONE = 0,
  TABLE_VALUE_INT,
  TABLE_VALUE_FLOAT,
  TABLE_VALUE_HASH,
  TABLE_VALUE_STRING,
  TABLE_VALUE_WSTRING,
};
