#pragma once
// What a scene is created with.
#include <cstdint>

#include "platform/physics/PxTolerancesScale.h"
#include "platform/physics/PxVec3.h"

namespace physx {

struct PxSceneDesc {
  PxVec3 gravity;
  // Kept for the game's creation call; no flag changes the behaviour yet.
  uint32_t flags = 0;
  PxTolerancesScale tolerancesScale;

  explicit PxSceneDesc(const PxTolerancesScale& scale) : tolerancesScale(scale) {}
  bool isValid() const { return gravity.isFinite() && tolerancesScale.isValid(); }
};

}  // namespace physx
