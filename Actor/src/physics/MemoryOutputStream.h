#pragma once
// A growing byte buffer that cooking writes into.
#include <cstdint>

#include "platform/physics/cooking/PxOutputStream.h"

namespace PxToolkit {

class MemoryOutputStream : public physx::PxOutputStream {
 public:
  MemoryOutputStream() = default;
  ~MemoryOutputStream() override;
  MemoryOutputStream(const MemoryOutputStream&) = delete;
  MemoryOutputStream& operator=(const MemoryOutputStream&) = delete;

  // Appends the bytes; when they do not fit, the buffer moves to a block of
  // size + count + 4096 bytes. Returns count, or 0 (nothing written) when the
  // size would pass 32 bits or memory runs out.
  uint32_t write(const void* source, uint32_t count) override;

  const uint8_t* getData() const { return m_data; }
  uint32_t getSize() const { return m_size; }
  uint32_t getCapacity() const { return m_capacity; }

 private:
  uint8_t* m_data = nullptr;
  uint32_t m_size = 0;
  uint32_t m_capacity = 0;
};

}  // namespace PxToolkit
