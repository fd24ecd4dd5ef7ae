#pragma once
// Three-float vector of the physics layer, in the shape the game's physics
// calls use.

namespace physx {

struct PxVec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  PxVec3() = default;
  PxVec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  PxVec3 operator+(const PxVec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  PxVec3 operator-(const PxVec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  PxVec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  float dot(const PxVec3& o) const { return x * o.x + y * o.y + z * o.z; }
  bool operator==(const PxVec3& o) const { return x == o.x && y == o.y && z == o.z; }
};

}  // namespace physx
