#pragma once
// Which actors a scene query looks at.
#include <cstdint>

namespace physx {

struct PxSceneQueryFilterFlag {
  enum Enum {
    eSTATIC = 1 << 0,
    eDYNAMIC = 1 << 1,
  };
};
using PxSceneQueryFilterFlags = uint32_t;

}  // namespace physx
