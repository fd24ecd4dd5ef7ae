#pragma once
// Flags of a triangle-mesh description.
#include <cstdint>

namespace physx {

struct PxMeshFlag {
  enum Enum {
    // Triangles wind the other way round (their front faces swap).
    eFLIPNORMALS = 1 << 0,
    // The triangle data holds 16-bit indices instead of 32-bit ones.
    e16_BIT_INDICES = 1 << 1,
  };
};
using PxMeshFlags = uint32_t;

}  // namespace physx
