#pragma once
// Which fields of a ray-cast hit the caller asks for.
#include <cstdint>

namespace physx {

struct PxSceneQueryFlag {
  enum Enum {
    eIMPACT = 1 << 0,
    eNORMAL = 1 << 1,
    eDISTANCE = 1 << 2,
  };
};
using PxSceneQueryFlags = uint32_t;

}  // namespace physx
