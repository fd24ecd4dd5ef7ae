/*
 * Decodes little-endian fields from a byte range it does not own. Take does the bounds check,
 * moves the cursor and keeps the failure, so reads can be chained with && and tested once.
 */
#include "server/room/CRoomBodyReader.h"

#include <cstring>

bool CRoomBodyReader::Take(void* out, size_t size) {
  // m_nAt never passes m_nSize, so this subtraction cannot wrap; m_nAt + size could.
  if (m_bFailed || size > m_nSize - m_nAt) {
    m_bFailed = true;
    return false;
  }
  if (out != nullptr) memcpy(out, m_pData + m_nAt, size);
  m_nAt += size;
  return true;
}

bool CRoomBodyReader::U8(uint8_t& value) { return Take(&value, 1); }

bool CRoomBodyReader::U16(uint16_t& value) {
  uint8_t bytes[2];
  if (!Take(bytes, 2)) return false;
  value = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  return true;
}

bool CRoomBodyReader::U32(uint32_t& value) {
  uint8_t bytes[4];
  if (!Take(bytes, 4)) return false;
  value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
          (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return true;
}

bool CRoomBodyReader::U64(uint64_t& value) {
  uint32_t low = 0;
  uint32_t high = 0;
  if (!U32(low) || !U32(high)) return false;
  value = (static_cast<uint64_t>(high) << 32) | low;
  return true;
}

bool CRoomBodyReader::Text(char (&text)[32]) {
  if (!Take(text, sizeof text)) return false;
  if (memchr(text, 0, sizeof text) != nullptr) return true;
  // The 32 bytes stay consumed and Failed() stays false; only the return value tells.
  text[0] = '\0';
  return false;
}

bool CRoomBodyReader::SkipString() {
  uint32_t length = 0;
  return U32(length) && Take(nullptr, length);
}
