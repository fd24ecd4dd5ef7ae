#pragma once
// A capsule along the shape's local x axis: the points within `radius` of
// the segment from -halfHeight to +halfHeight on x.
#include <cmath>

#include "platform/physics/geometry/PxGeometry.h"

namespace physx {

class PxCapsuleGeometry : public PxGeometry {
 public:
  PxCapsuleGeometry() : PxGeometry(PxGeometryType::eCAPSULE) {}
  PxCapsuleGeometry(float r, float h) : PxGeometry(PxGeometryType::eCAPSULE), radius(r), halfHeight(h) {}

  // A finite radius above 0 and a finite half height not below 0.
  bool isValid() const {
    return std::isfinite(radius) && std::isfinite(halfHeight) && radius > 0.0f && halfHeight >= 0.0f;
  }

  float radius = 0.0f;
  float halfHeight = 0.0f;
};

}  // namespace physx
