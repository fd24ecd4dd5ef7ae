#pragma once
// The allocator of the default kind: malloc and free.
#include <cstdlib>

#include "platform/physics/foundation/PxAllocatorCallback.h"

namespace physx {

class PxDefaultAllocator : public PxAllocatorCallback {
 public:
  void* allocate(size_t size, const char*, const char*, int) override { return std::malloc(size); }
  void deallocate(void* block) override { std::free(block); }
};

}  // namespace physx
