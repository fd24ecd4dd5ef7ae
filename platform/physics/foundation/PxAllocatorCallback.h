#pragma once
// Allocation hook handed to the foundation with the game's creation call.
#include <cstddef>

namespace physx {

class PxAllocatorCallback {
 public:
  virtual ~PxAllocatorCallback() = default;
  virtual void* allocate(size_t size, const char* typeName, const char* file, int line) = 0;
  virtual void deallocate(void* block) = 0;
};

}  // namespace physx
