#pragma once
// A box centred on the shape's local origin, given by its half extents.
#include "platform/physics/geometry/PxGeometry.h"
#include "platform/physics/math/PxVec3.h"

namespace physx {

class PxBoxGeometry : public PxGeometry {
 public:
  PxBoxGeometry() : PxGeometry(PxGeometryType::eBOX) {}
  PxBoxGeometry(float hx, float hy, float hz) : PxGeometry(PxGeometryType::eBOX), halfExtents(hx, hy, hz) {}
  explicit PxBoxGeometry(const PxVec3& h) : PxGeometry(PxGeometryType::eBOX), halfExtents(h) {}

  // Finite half extents above 0 on every axis.
  bool isValid() const {
    return halfExtents.isFinite() && halfExtents.x > 0.0f && halfExtents.y > 0.0f && halfExtents.z > 0.0f;
  }

  PxVec3 halfExtents;
};

}  // namespace physx
