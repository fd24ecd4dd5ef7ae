/*
 * Collects written bytes in one engine-allocated block that the stream owns and frees, so the data
 * pointer is valid only until the next growth or destruction.
 */
#include "Actor/src/physics/MemoryOutputStream.h"

#include <cstring>

#include "VoEngine/src/core/VoMemory.h"

namespace PxToolkit {

namespace {

constexpr uint64_t kGrowth = 4096;

}  // namespace

MemoryOutputStream::~MemoryOutputStream() { Engine::EngineFree(m_data); }

uint32_t MemoryOutputStream::write(const void* source, uint32_t count) {
  if (count == 0) return 0;
  // Summed in 64 bits so that a size past 32 bits is seen, not wrapped.
  const uint64_t needed = static_cast<uint64_t>(m_size) + count;
  if (needed > m_capacity) {
    // A first write of 100 bytes allocates 4196, leaving 4096 for later small writes.
    const uint64_t capacity = needed + kGrowth;
    if (capacity > 0xFFFFFFFFull) return 0;
    auto* block = static_cast<uint8_t*>(Engine::EngineMalloc(static_cast<size_t>(capacity)));
    if (block == nullptr) return 0;
    if (m_size > 0) std::memcpy(block, m_data, m_size);
    // The old block goes only after the copy; a failed allocation returns earlier with it intact.
    Engine::EngineFree(m_data);
    m_data = block;
    m_capacity = static_cast<uint32_t>(capacity);
  }
  std::memcpy(m_data + m_size, source, count);
  m_size = static_cast<uint32_t>(needed);
  return count;
}

}  // namespace PxToolkit
