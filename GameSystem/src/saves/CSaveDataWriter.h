#pragma once
// Builds the bytes of a local save file in memory: each value little-endian,
// scrambled byte by byte with the file's key as the engine's local-file layer
// scrambles (CScrambler), so the result reads back through CSaveDataReader.
// The whole file is then written in one go, never half.
#include <cstdint>
#include <string>

class CSaveDataWriter {
 public:
  explicit CSaveDataWriter(int32_t key) : m_nKey(key) {}

  // Unscrambled bytes (the file's header).
  void WritePlainByte(uint8_t value);
  void WritePlainInt(int32_t value);

  void WriteByte(uint8_t value);
  void WriteInt(int32_t value);
  void WriteUInt(uint32_t value);
  void WriteFloat(float value);

  const std::string& GetBytes() const { return m_Bytes; }

 private:
  void Append(const uint8_t* bytes, int count, bool scrambled);

  int32_t m_nKey;
  std::string m_Bytes;
};
