#pragma once
// Byte sink that cooking writes into.
#include <cstdint>

namespace physx {

class PxOutputStream {
 public:
  virtual ~PxOutputStream() = default;
  // Returns the number of bytes taken; fewer than `count` means failure.
  virtual uint32_t write(const void* source, uint32_t count) = 0;
};

}  // namespace physx
