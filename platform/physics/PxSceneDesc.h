#pragma once
// What a scene is created with.
#include <cstdint>

#include "platform/physics/PxSceneFlag.h"
#include "platform/physics/PxTolerancesScale.h"
#include "platform/physics/PxVec3.h"

namespace physx {

struct PxSceneDesc {
  PxVec3 gravity;
  // PxSceneFlag bits; the others are kept for the game's creation call.
  PxSceneFlags flags = 0;
  PxTolerancesScale tolerancesScale;

  explicit PxSceneDesc(const PxTolerancesScale& scale) : tolerancesScale(scale) {}
  bool isValid() const { return gravity.isFinite() && tolerancesScale.isValid(); }
};

}  // namespace physx
