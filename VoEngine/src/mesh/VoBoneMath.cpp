/*
 * Supplies the rotation and transform arithmetic for posing bones. QuatMultiply is the base:
 * QuatRotate applies it twice, and BoneCompose uses both to place one transform inside another.
 * Nothing here normalises, so rotations are exact only for unit quaternions. Where out may alias
 * an input, results or inputs are held in locals first.
 */
#include "VoEngine/src/mesh/VoBoneMath.h"

#include <algorithm>
#include <cmath>

#include "VoEngine/src/gl/VoMatrixMath.h"

namespace Engine {

void QuatMultiply(float* out, const float* a, const float* b) {
  float x = a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1];
  float y = a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0];
  float z = a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3];
  float w = a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2];
  out[0] = x;
  out[1] = y;
  out[2] = z;
  out[3] = w;
}

void QuatToMatrix(float* m, const float* q) {
  float x = q[0], y = q[1], z = q[2], w = q[3];
  // Fills the translation and the last column; the nine entries below are the rotation. A quarter
  // turn about z (z = w = 0.7071) gives m[0] = 0 and m[1] = 1, taking (1, 0, 0) to (0, 1, 0).
  MatrixIdentity(m);
  m[0] = 1 - 2 * (y * y + z * z);
  m[1] = 2 * (x * y + z * w);
  m[2] = 2 * (x * z - y * w);
  m[4] = 2 * (x * y - z * w);
  m[5] = 1 - 2 * (x * x + z * z);
  m[6] = 2 * (y * z + x * w);
  m[8] = 2 * (x * z + y * w);
  m[9] = 2 * (y * z - x * w);
  m[10] = 1 - 2 * (x * x + y * y);
}

void QuatRotate(float* out, const float* q, const float* v) {
  float p[4] = {v[0], v[1], v[2], 0.0f};
  // The conjugate is the inverse only at unit length; otherwise the result is scaled by the
  // squared length of q.
  float conj[4] = {-q[0], -q[1], -q[2], q[3]};
  float t[4];
  QuatMultiply(t, q, p);
  QuatMultiply(t, t, conj);
  out[0] = t[0];
  out[1] = t[1];
  out[2] = t[2];
}

void QuatBlend(float* out, const float* a, const float* b, float u) {
  float c = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
  float sign = 1.0f;
  // q and -q are the same rotation, so a negative cosine means the long way round; flipping b
  // takes the short one.
  if (c < 0.0f) {
    sign = -1.0f;
    c = -c;
  }
  float wa = 1.0f - u;
  float wb = u;
  // Closer than this, sin(theta) nears 0 and the division loses precision. At c = 0 and u = 0.5
  // both weights are 0.7071.
  if (c < 0.999f) {
    float theta = std::acos(std::min(c, 1.0f));
    float s = std::sin(theta);
    wa = std::sin((1.0f - u) * theta) / s;
    wb = std::sin(u * theta) / s;
  }
  for (int i = 0; i < 4; ++i) out[i] = wa * a[i] + sign * wb * b[i];
}

void BoneCompose(SBoneTransform* out, const SBoneTransform& b, const SBoneTransform& a) {
  float position[3];
  // The inner position is turned by b before b's own is added: with b a quarter turn about z at
  // (10, 0, 0), (1, 0, 0) lands at (10, 1, 0).
  QuatRotate(position, b.m_Rotation, a.m_Position);
  for (int i = 0; i < 3; ++i) position[i] += b.m_Position[i];
  float rotation[4];
  QuatMultiply(rotation, b.m_Rotation, a.m_Rotation);
  for (int i = 0; i < 3; ++i) out->m_Position[i] = position[i];
  for (int i = 0; i < 4; ++i) out->m_Rotation[i] = rotation[i];
}

void TransformPoint(float* out, const float* m, const float* p) {
  float x = p[0], y = p[1], z = p[2];
  for (int j = 0; j < 3; ++j) out[j] = x * m[j] + y * m[4 + j] + z * m[8 + j] + m[12 + j];
}

void TransformVector(float* out, const float* m, const float* v) {
  float x = v[0], y = v[1], z = v[2];
  for (int j = 0; j < 3; ++j) out[j] = x * m[j] + y * m[4 + j] + z * m[8 + j];
}

}  // namespace Engine
