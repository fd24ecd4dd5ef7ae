/*
 * Small vector maths on raw float pointers; each pointer must cover three floats, and the caller
 * owns the storage.
 */
#include "VoEngine/src/gl/VoVectorMath.h"

#include <cmath>

namespace Engine {

void Vec3Set(float* out, float x, float y, float z) {
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

void Vec3Cross(float* out, const float* a, const float* b) {
  // All three components are worked out in locals first, so out may be the same array as a or b.
  float x = a[1] * b[2] - a[2] * b[1];
  float y = a[2] * b[0] - a[0] * b[2];
  float z = a[0] * b[1] - a[1] * b[0];
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

float Vec3Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void Vec3CleanNormalise(float* v) {
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(v[i]) < 0.00001f) v[i] = 0.0f;
  }
  float length = std::sqrt(Vec3Dot(v, v));
  if (length > 0.001f) {
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
  } else {
    v[0] = v[1] = v[2] = 0.0f;
  }
}

}  // namespace Engine
