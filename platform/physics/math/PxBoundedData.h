#pragma once
// A counted, strided run of records in the caller's memory.
#include <cstdint>

namespace physx {

struct PxBoundedData {
  uint32_t count = 0;
  uint32_t stride = 0;
  const void* data = nullptr;
};

}  // namespace physx
