#pragma once
// Checked reads of one received body: a read past its end fails and every
// later read fails too.
#include <cstddef>
#include <cstdint>

class CRoomBodyReader {
 public:
  CRoomBodyReader(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}

  bool U8(uint8_t& value);
  bool U16(uint16_t& value);
  bool U32(uint32_t& value);
  bool U64(uint64_t& value);
  // A char[32] field; false when it holds no zero byte.
  bool Text(char (&text)[32]);
  // A u32 length and that many bytes, skipped.
  bool SkipString();
  const uint8_t* Here() const { return m_pData + m_nAt; }
  size_t Left() const { return m_bFailed ? 0 : m_nSize - m_nAt; }
  bool Failed() const { return m_bFailed; }

 private:
  bool Take(void* out, size_t size);

  const uint8_t* m_pData;
  size_t m_nSize;
  size_t m_nAt = 0;
  bool m_bFailed = false;
};
