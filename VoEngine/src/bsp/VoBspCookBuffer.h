#pragma once
// A growing byte buffer that cooking writes a mesh into and the physics layer
// reads it back from, so a map's collision never touches the disk.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/physics/cooking/PxInputData.h"
#include "platform/physics/cooking/PxOutputStream.h"

namespace Engine {

class CBspCookBuffer : public physx::PxOutputStream, public physx::PxInputData {
 public:
  uint32_t write(const void* source, uint32_t count) override {
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    m_Bytes.insert(m_Bytes.end(), bytes, bytes + count);
    return count;
  }
  uint32_t read(void* destination, uint32_t count) override {
    uint32_t left = getLength() - m_uPosition;
    if (count > left) count = left;
    if (count > 0) std::memcpy(destination, m_Bytes.data() + m_uPosition, count);
    m_uPosition += count;
    return count;
  }
  uint32_t getLength() const override { return static_cast<uint32_t>(m_Bytes.size()); }
  void seek(uint32_t offset) override { m_uPosition = offset < getLength() ? offset : getLength(); }
  uint32_t tell() const override { return m_uPosition; }

 private:
  std::vector<uint8_t> m_Bytes;
  uint32_t m_uPosition = 0;
};

}  // namespace Engine
