#pragma once
// Which actors a scene query looks at.
#include <cstdint>

namespace physx {

struct PxSceneQueryFilterFlag {
  enum Enum {
    eSTATIC = 1 << 0,
    eDYNAMIC = 1 << 1,
    // Asks for a filter callback before each shape; the layer has none, so
    // the bit is kept and changes nothing.
    ePREFILTER = 1 << 2,
  };
};
using PxSceneQueryFilterFlags = uint32_t;

}  // namespace physx
