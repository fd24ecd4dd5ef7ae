#pragma once
// Settings of the cooking object. The layer keeps them for the game's call;
// its cooked form does not depend on them.
#include <cstdint>

#include "platform/physics/foundation/PxTolerancesScale.h"

namespace physx {

struct PxCookingParams {
  uint32_t targetPlatform = 0;
  float skinWidth = 0.025f;
  bool suppressTriangleMeshRemapTable = false;
  bool buildTriangleAdjacencies = false;
  PxTolerancesScale scale;

  explicit PxCookingParams(const PxTolerancesScale& s) : scale(s) {}
};

}  // namespace physx
