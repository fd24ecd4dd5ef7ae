#pragma once
// A ball around the shape's local origin.
#include <cmath>

#include "platform/physics/geometry/PxGeometry.h"

namespace physx {

class PxSphereGeometry : public PxGeometry {
 public:
  PxSphereGeometry() : PxGeometry(PxGeometryType::eSPHERE) {}
  explicit PxSphereGeometry(float r) : PxGeometry(PxGeometryType::eSPHERE), radius(r) {}

  // A finite radius above 0.
  bool isValid() const { return std::isfinite(radius) && radius > 0.0f; }

  float radius = 0.0f;
};

}  // namespace physx
