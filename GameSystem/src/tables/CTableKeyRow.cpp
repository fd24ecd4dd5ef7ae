/*
 * Binds a table name and a key, so that each cell read becomes one by-key lookup in CTableMng,
 * which searches for the row anew every time. The name is kept as a pointer, so it must outlive
 * the object, as must the manager.
 */
#include "GameSystem/src/tables/CTableKeyRow.h"

#include <cstring>

#include "GameSystem/src/tables/CTableMng.h"
#include "VoEngine/src/core/VoHashName.h"

// Asking for the table here already reads its file if it was only registered so far.
CTableKeyRow::CTableKeyRow(const CTableMng* tables, const char* tableName, int32_t key)
    : m_pTables(tables),
      m_pName(tableName),
      m_nKey(key),
      m_bHasTable(tables != nullptr && tables->GetTable(tableName) != nullptr) {}

int32_t CTableKeyRow::Int(int col) const {
  return m_bHasTable ? m_pTables->GetIntByKey(m_pName, 0, static_cast<uint32_t>(m_nKey), col) : 0;
}

float CTableKeyRow::Float(int col) const {
  return m_bHasTable ? m_pTables->GetFloatByKey(m_pName, 0, static_cast<uint32_t>(m_nKey), col) : 0.0f;
}

const char* CTableKeyRow::Text(int col) const {
  const char* text = m_bHasTable ? m_pTables->GetStringByKey(m_pName, 0, static_cast<uint32_t>(m_nKey), col) : nullptr;
  return text != nullptr ? text : "";
}

int32_t CTableKeyRow::TextHash(int col) const {
  const char* text = Text(col);
  return *text != '\0' ? static_cast<int32_t>(Engine::HashName(text)) : -1;
}

void CTableKeyRow::CopyText(int col, char* buffer, size_t size, const char* fallback) const {
  if (buffer == nullptr || size == 0) return;
  const char* text = Text(col);
  if (*text == '\0') text = fallback != nullptr ? fallback : "";
  size_t length = std::strlen(text);
  if (length >= size) {
    // With size 3, the three bytes of "a" plus a two-byte character shrink to 2; byte 2 continues
    // that character, so only 1 is kept.
    length = size - 1;
    // Never keep half of a UTF-8 character.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(buffer, text, length);
  buffer[length] = '\0';
}
