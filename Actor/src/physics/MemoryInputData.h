#pragma once
// Reads a byte buffer that it does not own.
#include <cstdint>

#include "platform/physics/cooking/PxInputData.h"

namespace PxToolkit {

class MemoryInputData : public physx::PxInputData {
 public:
  MemoryInputData(const uint8_t* data, uint32_t size) : m_size(size), m_data(data) {}

  // Copies min(count, bytes left) and moves on by as many.
  uint32_t read(void* destination, uint32_t count) override;
  uint32_t getLength() const override { return m_size; }
  // Positions past the end stop at the end.
  void seek(uint32_t offset) override { m_position = offset < m_size ? offset : m_size; }
  uint32_t tell() const override { return m_position; }

 private:
  uint32_t m_size;
  const uint8_t* m_data;
  uint32_t m_position = 0;
};

}  // namespace PxToolkit
