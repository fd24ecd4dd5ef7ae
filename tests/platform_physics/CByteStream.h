/*
 * Works as both ends of a stream in memory: writes add to the end, while reads go on from a
 * position of their own that writing doesn't move.
 */
#pragma once
// Cooked bytes kept in a vector: written by cooking, read back to make meshes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/physics/cooking/PxInputData.h"
#include "platform/physics/cooking/PxOutputStream.h"

class CByteStream : public physx::PxOutputStream, public physx::PxInputData {
 public:
  uint32_t write(const void* source, uint32_t count) override {
    const auto* bytes = static_cast<const uint8_t*>(source);
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
    return count;
  }
  uint32_t read(void* destination, uint32_t count) override {
    // Near the end a read comes up short: at position 8 of 10, asking for 4 gives 2. The
    // subtraction needs the position to stay within the length, which seek ensures by clamping.
    const uint32_t taken = std::min<uint32_t>(count, getLength() - m_position);
    if (taken > 0) std::memcpy(destination, m_bytes.data() + m_position, taken);
    m_position += taken;
    return taken;
  }
  uint32_t getLength() const override { return static_cast<uint32_t>(m_bytes.size()); }
  void seek(uint32_t offset) override { m_position = std::min(offset, getLength()); }
  uint32_t tell() const override { return m_position; }

  std::vector<uint8_t>& Bytes() { return m_bytes; }

 private:
  std::vector<uint8_t> m_bytes;
  uint32_t m_position = 0;
};
