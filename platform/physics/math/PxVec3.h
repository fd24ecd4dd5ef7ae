/*
 * Inline float vector arithmetic in which operators return new vectors and leave their operands
 * unchanged, and length and normalization build on the dot product.
 */
#pragma once
// Three-float vector of the physics layer, in the shape the game's physics
// calls use.
#include <cmath>

namespace physx {

struct PxVec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  PxVec3() = default;
  PxVec3(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  PxVec3 operator+(const PxVec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  PxVec3 operator-(const PxVec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  PxVec3 operator-() const { return {-x, -y, -z}; }
  PxVec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  float dot(const PxVec3& o) const { return x * o.x + y * o.y + z * o.z; }
  PxVec3 cross(const PxVec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  float magnitudeSquared() const { return dot(*this); }
  float magnitude() const { return std::sqrt(magnitudeSquared()); }
  // The zero vector stays zero.
  PxVec3 getNormalized() const {
    const float m = magnitude();
    // A NaN length also fails this test and gives zero, as do components so small that their
    // squares underflow. For (3, 0, 4) the length is 5 and the result about (0.6, 0, 0.8).
    return m > 0.0f ? *this * (1.0f / m) : PxVec3();
  }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
  // Exact comparison without tolerance; a vector with a NaN component is unequal even to itself.
  bool operator==(const PxVec3& o) const { return x == o.x && y == o.y && z == o.z; }
  bool operator!=(const PxVec3& o) const { return !(*this == o); }
};

}  // namespace physx
