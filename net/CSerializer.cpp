/*
 * Moves fields between memory and a ring in a fixed little-endian layout, with one set of helpers
 * for both directions. A Begin call attaches the ring and sets the mode, the typed helpers branch
 * on that mode, and an End call detaches. The helpers funnel into Write and Read, where m_bFailed,
 * once set, blocks further transfers until the next Begin, so a caller can run through a whole
 * record and check IsFailed once.
 */
#include "net/CSerializer.h"

#include <cstring>

#include "net/CCacheBuffer.h"

namespace {

void PutLE32(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetLE32(const uint8_t* in) {
  return uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24;
}

}  // namespace

void CSerializer::BeginWrite(CCacheBuffer* ring, bool lock) {
  if (ring == nullptr) return;
  m_pWriteBuffer = ring;
  if (lock) ring->Lock();
  m_eMode = kWriting;
  m_bFailed = false;
}

// m_bFailed is kept, so IsFailed still answers after the ring is released.
void CSerializer::EndWrite(bool unlock) {
  if (m_pWriteBuffer == nullptr) return;
  if (unlock) m_pWriteBuffer->Unlock();
  m_pWriteBuffer = nullptr;
  m_eMode = kDetached;
}

void CSerializer::BeginRead(CCacheBuffer* ring, bool lock) {
  if (ring == nullptr) return;
  m_pReadBuffer = ring;
  if (lock) ring->Lock();
  m_eMode = kReading;
  m_bFailed = false;
}

void CSerializer::EndRead(bool unlock) {
  if (m_pReadBuffer == nullptr) return;
  if (unlock) m_pReadBuffer->Unlock();
  m_pReadBuffer = nullptr;
  m_eMode = kDetached;
}

bool CSerializer::Write(const void* source, uint32_t length) {
  if (m_pWriteBuffer == nullptr) return false;
  if (length == 0) return true;
  if (m_bFailed || m_pWriteBuffer->Write(source, length) != static_cast<int32_t>(length)) m_bFailed = true;
  return !m_bFailed;
}

uint32_t CSerializer::GetReadable() const { return m_pReadBuffer != nullptr ? m_pReadBuffer->GetCount() : 0; }

bool CSerializer::Read(void* destination, uint32_t length) {
  if (m_pReadBuffer == nullptr) return false;
  if (length == 0) return true;
  // A short ring is not read at all: the field keeps its value.
  if (m_bFailed || m_pReadBuffer->GetCount() < length || m_pReadBuffer->Read(destination, length) != int32_t(length)) {
    m_bFailed = true;
  }
  return !m_bFailed;
}

// Null text is written like an empty one: a length of 0 and no bytes.
void CSerializer::WriteString(const char* text) {
  if (m_pWriteBuffer == nullptr) return;
  const size_t size = text != nullptr ? std::strlen(text) : 0;
  uint32_t length = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
  U32(length);
  Write(text != nullptr ? text : "", length);
}

void CSerializer::ReadString(char* destination, uint32_t capacity) {
  if (m_pReadBuffer == nullptr) return;
  if (destination != nullptr && capacity > 0) destination[0] = '\0';
  uint32_t length = 0;
  U32(length);
  if (m_bFailed) return;
  // Checked before any byte of the text is taken, so a damaged length neither drains the ring nor
  // fills the destination.
  if (length > m_pReadBuffer->GetCount()) {
    m_bFailed = true;
    return;
  }
  const uint32_t kept = destination == nullptr || capacity == 0 ? 0 : (length < capacity ? length : capacity - 1);
  if (kept > 0) Read(destination, kept);
  if (destination != nullptr && capacity > 0) destination[kept] = '\0';
  uint8_t skipped[64];
  // Drains the part that did not fit: with length 100 and capacity 16, kept is 15 and the other 85
  // bytes go in pieces of 64 and 21.
  for (uint32_t left = length - kept; left > 0 && !m_bFailed;) {
    const uint32_t piece = left < sizeof skipped ? left : static_cast<uint32_t>(sizeof skipped);
    Read(skipped, piece);
    left -= piece;
  }
}

void CSerializer::U8(uint8_t& value) {
  if (IsWriting()) {
    Write(&value, 1);
  } else if (IsReading()) {
    uint8_t read = 0;
    if (Read(&read, 1)) value = read;
  }
}

void CSerializer::U16(uint16_t& value) {
  uint8_t bytes[2];
  if (IsWriting()) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
    Write(bytes, 2);
  } else if (IsReading()) {
    if (Read(bytes, 2)) value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  }
}

void CSerializer::U32(uint32_t& value) {
  uint8_t bytes[4];
  if (IsWriting()) {
    PutLE32(bytes, value);
    Write(bytes, 4);
  } else if (IsReading()) {
    if (Read(bytes, 4)) value = GetLE32(bytes);
  }
}

void CSerializer::U64(uint64_t& value) {
  uint32_t low = static_cast<uint32_t>(value);
  uint32_t high = static_cast<uint32_t>(value >> 32);
  // Reads all 8 bytes in one call, so a ring holding only 4 to 7 leaves both the value and the
  // ring untouched; two U32 reads would have consumed the low half first.
  if (IsReading()) {
    uint8_t bytes[8];
    if (Read(bytes, 8)) value = uint64_t(GetLE32(bytes + 4)) << 32 | GetLE32(bytes);
    return;
  }
  U32(low);
  U32(high);
}

void CSerializer::I32(int32_t& value) {
  uint32_t bits = static_cast<uint32_t>(value);
  U32(bits);
  value = static_cast<int32_t>(bits);
}

void CSerializer::F32(float& value) {
  uint32_t bits;
  // Copies the bit pattern, not the number; when nothing is read, bits still holds the old pattern
  // and the float comes back unchanged.
  std::memcpy(&bits, &value, 4);
  U32(bits);
  std::memcpy(&value, &bits, 4);
}

void CSerializer::Byte(int32_t& value) {
  uint8_t byte = static_cast<uint8_t>(value);
  U8(byte);
  // After a failed read, byte still holds the low byte of the old value; storing it would turn 300
  // into 44.
  if (IsReading() && !m_bFailed) value = byte;
}

void CSerializer::Tag() {
  uint8_t tag = 0;
  U8(tag);
}
