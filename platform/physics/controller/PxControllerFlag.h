#pragma once
// What a controller's move touched: something beside it, above it, or below
// it (the ground).
#include <cstdint>

namespace physx {

struct PxControllerFlag {
  enum Enum {
    eCOLLISION_SIDES = 1 << 0,
    eCOLLISION_UP = 1 << 1,
    eCOLLISION_DOWN = 1 << 2,
  };
};
using PxControllerFlags = uint8_t;

}  // namespace physx
