#pragma once
// Per-shape switches: whether a shape takes part in the simulation and
// whether scene queries see it.
#include <cstdint>

namespace physx {

struct PxShapeFlag {
  enum Enum {
    eSIMULATION_SHAPE = 1 << 0,
    eSCENE_QUERY_SHAPE = 1 << 1,
  };
};
using PxShapeFlags = uint32_t;

}  // namespace physx
