/*
 * Encodes values into a growing byte string. The typed writes reduce each value to little-endian
 * bytes and Append adds them, scrambled or plain. Bytes stand in call order without tags, so a
 * reader must ask for the same types in the same order.
 */
#include "GameSystem/src/saves/CSaveDataWriter.h"

#include <cstring>

#include "VoEngine/src/core/VoScrambler.h"

namespace {

void LittleEndian(uint32_t value, uint8_t* out) {
  // Shifts make the order independent of the host: 300 becomes 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

void CSaveDataWriter::Append(const uint8_t* bytes, int count, bool scrambled) {
  for (int i = 0; i < count; ++i) {
    const uint8_t byte = scrambled ? Engine::CScrambler::ScrambleByte(bytes[i], m_nKey) : bytes[i];
    m_Bytes.push_back(static_cast<char>(byte));
  }
}

void CSaveDataWriter::WritePlainByte(uint8_t value) { Append(&value, 1, false); }

void CSaveDataWriter::WritePlainInt(int32_t value) {
  uint8_t bytes[4];
  LittleEndian(static_cast<uint32_t>(value), bytes);
  Append(bytes, 4, false);
}

void CSaveDataWriter::WriteByte(uint8_t value) { Append(&value, 1, true); }

void CSaveDataWriter::WriteInt(int32_t value) { WriteUInt(static_cast<uint32_t>(value)); }

void CSaveDataWriter::WriteUInt(uint32_t value) {
  uint8_t bytes[4];
  LittleEndian(value, bytes);
  Append(bytes, 4, true);
}

void CSaveDataWriter::WriteFloat(float value) {
  uint32_t bits = 0;
  // Copies the bit pattern, so the float reads back exactly.
  std::memcpy(&bits, &value, sizeof bits);
  WriteUInt(bits);
}
