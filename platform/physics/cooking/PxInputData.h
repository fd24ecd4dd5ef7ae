#pragma once
// Seekable byte source of known length that meshes are created from.
#include <cstdint>

namespace physx {

class PxInputData {
 public:
  virtual ~PxInputData() = default;
  // Returns the number of bytes copied, fewer at the end of the data.
  virtual uint32_t read(void* destination, uint32_t count) = 0;
  virtual uint32_t getLength() const = 0;
  virtual void seek(uint32_t offset) = 0;
  virtual uint32_t tell() const = 0;
};

}  // namespace physx
