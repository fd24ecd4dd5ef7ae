#pragma once
// Attaches to a ring (CCacheBuffer) for writing or for reading. A record's
// one Serialize operation asks IsWriting or IsReading and copies its fields
// in its format's order either way: little-endian, back to back, no tags.
// The typed helpers below do both directions; a field the format keeps
// narrower than the record (a byte for a 32-bit value) goes through Byte.
//
// Reading is checked: a read the ring cannot fill wholly marks the
// serializer failed, the field is left as it was and every later read
// fails too, so a record read from a cut message is refused as a whole
// (IsFailed) rather than filled with garbage. A write the ring cannot hold
// marks it failed likewise.
#include <cstdint>
#include <string>

class CCacheBuffer;

class CSerializer {
 public:
  enum EMode { kDetached = -1, kWriting = 0, kReading = 1 };

  CSerializer() = default;
  virtual ~CSerializer() = default;
  CSerializer(const CSerializer&) = delete;
  CSerializer& operator=(const CSerializer&) = delete;

  // A null ring does nothing. lock takes the ring's mutex (unlock releases
  // it again at the end): a caller that holds it already passes false.
  void BeginWrite(CCacheBuffer* ring, bool lock);
  void EndWrite(bool unlock);
  void BeginRead(CCacheBuffer* ring, bool lock);
  void EndRead(bool unlock);

  bool IsWriting() const { return m_eMode == kWriting; }
  bool IsReading() const { return m_eMode == kReading; }
  // A read or write fell short since the last Begin.
  bool IsFailed() const { return m_bFailed; }
  // A record found what it read unusable (an unknown kind, a count beyond
  // its limit): every later read fails as after a short one.
  void Fail() { m_bFailed = true; }
  // Reading: the bytes left to read (a record whose last part is optional
  // asks before reading it); 0 otherwise.
  uint32_t GetReadable() const;

  // Raw bytes; false (and failed) when the ring could not take or give them
  // all. Nothing without a ring of that direction.
  bool Write(const void* source, uint32_t length);
  bool Read(void* destination, uint32_t length);

  // A u32 byte length, then the bytes without a terminator.
  void WriteString(const char* text);
  // The u32 length, then the bytes: at most capacity - 1 of them land in the
  // destination, which is always terminated; the rest are consumed so that
  // the fields after the text stay in place. A length longer than what is
  // left fails the read.
  void ReadString(char* destination, uint32_t capacity);

  // Both directions, by the mode; nothing when detached.
  void U8(uint8_t& value);
  void U16(uint16_t& value);
  void U32(uint32_t& value);
  void U64(uint64_t& value);
  void I32(int32_t& value);
  void F32(float& value);
  // A 32-bit field kept as one byte: its low byte is written, a read byte is
  // widened without sign.
  void Byte(int32_t& value);
  // A byte written as 0 and ignored on reading.
  void Tag();

 private:
  EMode m_eMode = kDetached;
  CCacheBuffer* m_pReadBuffer = nullptr;
  CCacheBuffer* m_pWriteBuffer = nullptr;
  bool m_bFailed = false;
};
