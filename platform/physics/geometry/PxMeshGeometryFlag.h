#pragma once
// Flags of a triangle-mesh geometry in a shape.
#include <cstdint>

namespace physx {

struct PxMeshGeometryFlag {
  enum Enum {
    // Both faces of every triangle are hit, and the normal reported faces the
    // ray's origin.
    eDOUBLE_SIDED = 1 << 1,
  };
};
using PxMeshGeometryFlags = uint32_t;

}  // namespace physx
