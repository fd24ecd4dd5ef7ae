#pragma once
// What cooking needs of a triangle mesh: points of three floats and
// triangles of three vertex indices, both in the caller's memory.
#include "platform/physics/math/PxBoundedData.h"
#include "platform/physics/geometry/PxMeshFlag.h"

namespace physx {

struct PxTriangleMeshDesc {
  PxBoundedData points;
  PxBoundedData triangles;
  PxMeshFlags flags = 0;
  // Kept for the callers' sake; ray casts and static collision do not use
  // edge convexity.
  float convexEdgeThreshold = 0.001f;
};

}  // namespace physx
