/*
 * Reads are cut at the end of the buffer: with 3 bytes left, a request for 8 copies and returns 3.
 */
#include "Actor/src/physics/MemoryInputData.h"

#include <cstring>

namespace PxToolkit {

uint32_t MemoryInputData::read(void* destination, uint32_t count) {
  const uint32_t left = m_size - m_position;
  const uint32_t taken = count < left ? count : left;
  if (taken > 0) std::memcpy(destination, m_data + m_position, taken);
  m_position += taken;
  return taken;
}

}  // namespace PxToolkit
