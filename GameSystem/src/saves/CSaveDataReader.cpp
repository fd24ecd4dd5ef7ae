/*
 * Turns the bytes of a save file back into values. Every read goes through Take, which checks the
 * length, unscrambles if asked and moves the position; the typed reads only assemble its bytes.
 * The plain reads serve the header, after which SetKey must supply the key for the others.
 */
#include "GameSystem/src/saves/CSaveDataReader.h"

#include <cstring>

#include "VoEngine/src/core/VoScrambler.h"

namespace {

uint32_t FromLittleEndian(const uint8_t* bytes) {
  // Each byte is widened before its shift, so the top one cannot run into the sign bit of an int.
  // Bytes 2C 01 00 00 give 300.
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

bool CSaveDataReader::Take(uint8_t* out, size_t count, bool scrambled) {
  // The position never passes the size, so the subtraction cannot wrap, whereas position plus
  // count might.
  if (m_bFailed || m_Bytes.size() - m_nPosition < count) {
    m_bFailed = true;
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    const uint8_t byte = static_cast<uint8_t>(m_Bytes[m_nPosition + i]);
    out[i] = scrambled ? Engine::CScrambler::UnscrambleByte(byte, m_nKey) : byte;
  }
  m_nPosition += count;
  return true;
}

bool CSaveDataReader::ReadPlainByte(uint8_t* value) { return Take(value, 1, false); }

bool CSaveDataReader::ReadPlainInt(int32_t* value) {
  uint8_t bytes[4];
  if (!Take(bytes, 4, false)) return false;
  *value = static_cast<int32_t>(FromLittleEndian(bytes));
  return true;
}

bool CSaveDataReader::ReadByte(uint8_t* value) { return Take(value, 1, true); }

bool CSaveDataReader::ReadInt(int32_t* value) {
  uint32_t bits = 0;
  if (!ReadUInt(&bits)) return false;
  *value = static_cast<int32_t>(bits);
  return true;
}

bool CSaveDataReader::ReadUInt(uint32_t* value) {
  uint8_t bytes[4];
  if (!Take(bytes, 4, true)) return false;
  *value = FromLittleEndian(bytes);
  return true;
}

bool CSaveDataReader::ReadFloat(float* value) {
  uint32_t bits = 0;
  if (!ReadUInt(&bits)) return false;
  std::memcpy(value, &bits, sizeof bits);
  return true;
}

bool CSaveDataReader::ReadCount(int32_t* count, size_t minRecordBytes) {
  if (!ReadInt(count)) return false;
  const size_t remaining = GetRemaining();
  // Dividing avoids the overflow a product could have: with 40 bytes left and records of 12, a
  // count of 3 passes and 4 fails.
  const bool fits = *count >= 0 && (minRecordBytes == 0 || static_cast<size_t>(*count) <= remaining / minRecordBytes);
  if (!fits) m_bFailed = true;
  return fits;
}
