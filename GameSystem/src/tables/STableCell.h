#pragma once
// One grid position of a loaded data table.
#include <cstdint>

struct STableCell {
  // 1 when the cell's text is non-empty.
  int32_t m_bHasText;
  // UTF-8 form of the text; null for a position that no line reaches.
  char* m_szText;
  // The text in the file's own 32-bit units; null where no line reaches.
  char32_t* m_wszText;
  // The column conversion's result: an integer, float bits, a name hash or
  // one of the two text pointers; 0 until the column is converted.
  uintptr_t m_uValue;
  // Which conversion set m_uValue (ETableValueKind), so that a text read of
  // a number column gives null instead of a wild pointer.
  int32_t m_nKind;
};

enum ETableValueKind {
  TABLE_VALUE_NONE = 0,
  TABLE_VALUE_INT,
  TABLE_VALUE_FLOAT,
  TABLE_VALUE_HASH,
  TABLE_VALUE_STRING,
  TABLE_VALUE_WSTRING,
};
