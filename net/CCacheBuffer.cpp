/*
 * Copies bytes into and out of circular storage, splitting a copy that crosses the end, with
 * m_uCount telling a full ring from an empty one when m_uWrite equals m_uRead.
 */
#include "net/CCacheBuffer.h"

#include <algorithm>
#include <cstring>

CCacheBuffer::CCacheBuffer(uint32_t capacity, uint8_t* storage)
    : m_uCapacity(storage != nullptr ? capacity : 0), m_pBase(storage) {}

void CCacheBuffer::Reset() {
  m_uCount = 0;
  m_uWrite = 0;
  m_uRead = 0;
}

int32_t CCacheBuffer::Write(const void* source, uint32_t length) {
  if (source == nullptr || m_pBase == nullptr || m_uCapacity == 0) return -1;
  // The subtraction cannot wrap, since m_uCount never exceeds m_uCapacity; adding length to the
  // count could.
  if (length == 0 || m_uCapacity - m_uCount < length) return 0;
  const auto* bytes = static_cast<const uint8_t*>(source);
  // With capacity 8, m_uWrite 6 and length 5, 2 bytes go to the end, 3 to the start, and m_uWrite
  // becomes 3.
  const uint32_t first = std::min(length, m_uCapacity - m_uWrite);
  std::memcpy(m_pBase + m_uWrite, bytes, first);
  std::memcpy(m_pBase, bytes + first, length - first);
  m_uWrite = (m_uWrite + length) % m_uCapacity;
  m_uCount += length;
  return static_cast<int32_t>(length);
}

int32_t CCacheBuffer::Read(void* destination, uint32_t length) {
  if (destination == nullptr || m_pBase == nullptr || m_uCapacity == 0) return -1;
  const uint32_t taken = std::min(length, m_uCount);
  auto* bytes = static_cast<uint8_t*>(destination);
  const uint32_t first = std::min(taken, m_uCapacity - m_uRead);
  std::memcpy(bytes, m_pBase + m_uRead, first);
  std::memcpy(bytes + first, m_pBase, taken - first);
  m_uRead = (m_uRead + taken) % m_uCapacity;
  m_uCount -= taken;
  return static_cast<int32_t>(taken);
}
