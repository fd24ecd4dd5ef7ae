#pragma once
// A ray-cast hit: the impact point, the surface normal facing the ray's
// origin, and the distance from the origin along the unit direction.
#include "platform/physics/scene/PxSceneQueryFlag.h"
#include "platform/physics/scene/PxSceneQueryHit.h"
#include "platform/physics/math/PxVec3.h"

namespace physx {

struct PxRaycastHit : PxSceneQueryHit {
  // The fields the caller asked for; all three are always written on a hit.
  PxSceneQueryFlags flags = 0;
  PxVec3 impact;
  PxVec3 normal;
  float distance = 0.0f;
};

}  // namespace physx
