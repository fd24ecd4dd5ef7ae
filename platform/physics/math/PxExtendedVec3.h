#pragma once
// A position in double precision: a controller's centre and foot, which may
// lie far from the origin while moving by small steps.
#include <cmath>

#include "platform/physics/math/PxVec3.h"

namespace physx {

struct PxExtendedVec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  PxExtendedVec3() = default;
  PxExtendedVec3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

  PxExtendedVec3 operator+(const PxVec3& v) const { return {x + v.x, y + v.y, z + v.z}; }
  PxExtendedVec3 operator-(const PxVec3& v) const { return {x - v.x, y - v.y, z - v.z}; }
  // The difference, narrowed to floats.
  PxVec3 operator-(const PxExtendedVec3& o) const {
    return PxVec3(static_cast<float>(x - o.x), static_cast<float>(y - o.y), static_cast<float>(z - o.z));
  }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
  bool operator==(const PxExtendedVec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

inline PxVec3 toVec3(const PxExtendedVec3& v) {
  return PxVec3(static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z));
}

}  // namespace physx
