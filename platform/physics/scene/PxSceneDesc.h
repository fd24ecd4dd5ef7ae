#pragma once
// What a scene is created with.
#include <cstdint>

#include "platform/physics/scene/PxSceneFlag.h"
#include "platform/physics/foundation/PxTolerancesScale.h"
#include "platform/physics/math/PxVec3.h"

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
