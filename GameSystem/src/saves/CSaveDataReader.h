#pragma once
// Reads the bytes of a local save file written by CSaveDataWriter: each read
// checks what remains, so a short or damaged file fails instead of reading
// past its end. After the first failed read every further read fails too.
#include <cstddef>
#include <cstdint>
#include <string>

class CSaveDataReader {
 public:
  // The bytes must outlive the reader. The key unscrambles the values read
  // after the header.
  CSaveDataReader(const std::string& bytes, int32_t key) : m_Bytes(bytes), m_nKey(key) {}

  void SetKey(int32_t key) { m_nKey = key; }

  bool ReadPlainByte(uint8_t* value);
  bool ReadPlainInt(int32_t* value);

  bool ReadByte(uint8_t* value);
  bool ReadInt(int32_t* value);
  bool ReadUInt(uint32_t* value);
  bool ReadFloat(float* value);

  // A count read from the file, refused when negative or when the records it
  // counts, each at least minRecordBytes long, cannot fit in what remains.
  bool ReadCount(int32_t* count, size_t minRecordBytes);

  size_t GetRemaining() const { return m_bFailed ? 0 : m_Bytes.size() - m_nPosition; }
  bool HasFailed() const { return m_bFailed; }

 private:
  bool Take(uint8_t* out, size_t count, bool scrambled);

  const std::string& m_Bytes;
  int32_t m_nKey;
  size_t m_nPosition = 0;
  bool m_bFailed = false;
};
