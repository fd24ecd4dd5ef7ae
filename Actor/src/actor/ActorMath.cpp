/*
 * Converts between Euler angles, quaternions, directions and matrices, writing results through
 * caller-supplied pointers and keeping no state. The conversions share one rotation order and sign
 * convention, so a change to one must be carried into the others.
 */
#include "Actor/src/actor/ActorMath.h"

#include <cmath>

#include "VoEngine/src/mesh/VoBoneMath.h"

namespace {

constexpr float kHalfPi = 1.5707963f;

}  // namespace

// The second multiply has q as both input and output, so QuatMultiply has to accept its output
// among its operands.
void EulerToQuaternion(float pitch, float yaw, float roll, float* q) {
  const float qz[4] = {0.0f, 0.0f, std::sin(roll / 2), std::cos(roll / 2)};
  const float qx[4] = {std::sin(pitch / 2), 0.0f, 0.0f, std::cos(pitch / 2)};
  const float qy[4] = {0.0f, std::sin(yaw / 2), 0.0f, std::cos(yaw / 2)};
  Engine::QuatMultiply(q, qz, qx);
  Engine::QuatMultiply(q, q, qy);
}

void QuaternionToEuler(const float* q, float* pitch, float* yaw, float* roll) {
  const float x = q[0], y = q[1], z = q[2], w = q[3];
  const float s = 2.0f * (x * w - y * z);
  // s is the sine of the pitch. From 0.999, about 87.4 degrees, roll and yaw turn about nearly the
  // same axis, so yaw takes the whole turn.
  if (s >= 0.999f || s <= -0.999f) {
    *pitch = s > 0.0f ? kHalfPi : -kHalfPi;
    *yaw = std::atan2(2.0f * (y * w - x * z), 1.0f - 2.0f * (y * y + z * z));
    *roll = 0.0f;
    return;
  }
  *pitch = std::asin(s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s));
  *yaw = std::atan2(2.0f * (x * z + y * w), 1.0f - 2.0f * (x * x + y * y));
  *roll = std::atan2(2.0f * (x * y + z * w), 1.0f - 2.0f * (x * x + z * z));
}

void DirectionToEuler(const float* d, float* pitch, float* yaw, float* roll) {
  const float h = std::sqrt(d[0] * d[0] + d[2] * d[2]);
  if (h > 0.001f) {
    *pitch = std::atan2(-d[1], h);
    *yaw = std::atan2(d[0], d[2]);
  } else {
    *pitch = d[1] > 0.001f ? -kHalfPi : (d[1] < -0.001f ? kHalfPi : 0.0f);
    *yaw = 0.0f;
  }
  *roll = 0.0f;
}

void PoseToMatrix(float* m, const float* position, const float* q) {
  Engine::QuatToMatrix(m, q);
  m[12] = position[0];
  m[13] = position[1];
  m[14] = position[2];
  m[15] = 1.0f;
}

void CleanNormalise(float* v) {
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(v[i]) < 0.00001f) v[i] = 0.0f;
  }
  // For {3, 0, 4} the length is 5 and the result {0.6, 0, 0.8}.
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int i = 0; i < 3; ++i) v[i] = length > 0.001f ? v[i] / length : 0.0f;
}
