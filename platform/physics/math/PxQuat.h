#pragma once
// Rotation quaternion (x, y, z imaginary, w real); the default is no
// rotation.
#include "platform/physics/math/PxVec3.h"

namespace physx {

struct PxQuat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  PxQuat() = default;
  PxQuat(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}

  bool isIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }
  // Assumes a unit quaternion.
  PxVec3 rotate(const PxVec3& v) const {
    const PxVec3 u(x, y, z);
    const PxVec3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
  }
  PxQuat operator*(const PxQuat& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
};

}  // namespace physx
