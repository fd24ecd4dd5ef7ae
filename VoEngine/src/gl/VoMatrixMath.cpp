/*
 * Builds, multiplies and inverts 4x4 matrices held as 16 floats, keeping no state between calls.
 * Results go to the caller's array, and the functions that can refuse their input do so before
 * writing to it, so their return value has to be checked before the array is used. The matrices
 * modelled on GL share one layout and can be chained through MatrixMultiply, while MatrixLookAt
 * writes the transposed layout and can't be mixed with them directly.
 */
#include "VoEngine/src/gl/VoMatrixMath.h"

#include <cmath>
#include <cstring>

#include "VoEngine/src/gl/VoVectorMath.h"

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

void MatrixIdentity(float* out) {
  std::memset(out, 0, 16 * sizeof(float));
  out[0] = out[5] = out[10] = out[15] = 1.0f;
}

void MatrixMultiply(float* out, const float* a, const float* b) {
  // Collected apart from out, since out may be a or b and their elements are still being read.
  float result[16];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a[4 * i + k] * b[4 * k + j];
      result[4 * i + j] = sum;
    }
  }
  std::memcpy(out, result, sizeof(result));
}

float* MatrixInverseAffine(float* out, const float* in) {
  float det = in[0] * (in[5] * in[10] - in[6] * in[9]) - in[4] * (in[1] * in[10] - in[2] * in[9]) +
              in[8] * (in[1] * in[6] - in[2] * in[5]);
  // Written as a negated comparison so that a NaN determinant fails too. The limit also refuses
  // small but invertible scales: 0.05 on all three axes gives 0.000125.
  if (!(std::fabs(det) >= 0.001f)) return nullptr;
  float r = 1.0f / det;
  float m[16];
  // Each element is a cofactor of the upper-left block, already transposed, divided by the
  // determinant.
  m[0] = (in[5] * in[10] - in[6] * in[9]) * r;
  m[1] = -(in[1] * in[10] - in[2] * in[9]) * r;
  m[2] = (in[1] * in[6] - in[2] * in[5]) * r;
  m[4] = -(in[4] * in[10] - in[6] * in[8]) * r;
  m[5] = (in[0] * in[10] - in[2] * in[8]) * r;
  m[6] = -(in[0] * in[6] - in[2] * in[4]) * r;
  m[8] = (in[4] * in[9] - in[5] * in[8]) * r;
  m[9] = -(in[0] * in[9] - in[1] * in[8]) * r;
  m[10] = (in[0] * in[5] - in[1] * in[4]) * r;
  // The fourth column is assumed to be 0, 0, 0, 1 and is never read from in, so a projection
  // matrix can't be inverted here.
  m[3] = m[7] = m[11] = 0.0f;
  m[15] = 1.0f;
  // Moves the translation back through the inverted block, which must be complete by now. For a
  // scale of 2 with x translation 6, m[0] is 0.5 and m[12] is -3: x = 1 goes to 8 and back to 4 -
  // 3 = 1.
  for (int j = 0; j < 3; ++j) m[12 + j] = -(in[12] * m[j] + in[13] * m[4 + j] + in[14] * m[8 + j]);
  std::memcpy(out, m, sizeof(m));
  return out;
}

void MatrixLookAt(float* out, const float* eye, const float* up, const float* target) {
  float f[3] = {target[0] - eye[0], target[1] - eye[1], target[2] - eye[2]};
  Vec3CleanNormalise(f);
  float s[3];
  Vec3Cross(s, up, f);
  Vec3CleanNormalise(s);
  float u[3];
  Vec3Cross(u, f, s);
  const float* rows[3] = {s, u, f};
  for (int r = 0; r < 3; ++r) {
    out[4 * r + 0] = rows[r][0];
    out[4 * r + 1] = rows[r][1];
    out[4 * r + 2] = rows[r][2];
    // Cancels the eye's own coordinate along this row, so the eye maps to the origin.
    out[4 * r + 3] = -Vec3Dot(rows[r], eye);
  }
  out[12] = out[13] = out[14] = 0.0f;
  out[15] = 1.0f;
}

void MatrixRotation(float* out, float angleDegrees, float x, float y, float z) {
  float axis[3] = {x, y, z};
  Vec3CleanNormalise(axis);
  x = axis[0];
  y = axis[1];
  z = axis[2];
  float radians = angleDegrees * kPi / 180.0f;
  float c = std::cos(radians);
  float s = std::sin(radians);
  float t = 1.0f - c;
  MatrixIdentity(out);
  // At 90 degrees about z, elements 0 to 2 become 0, 1, 0: the x axis turns onto y.
  out[0] = x * x * t + c;
  out[1] = x * y * t + z * s;
  out[2] = x * z * t - y * s;
  out[4] = x * y * t - z * s;
  out[5] = y * y * t + c;
  out[6] = y * z * t + x * s;
  out[8] = x * z * t + y * s;
  out[9] = y * z * t - x * s;
  out[10] = z * z * t + c;
}

bool MatrixOrtho(float* out, float left, float right, float bottom, float top, float zNear, float zFar) {
  // GL refuses these too (GL_INVALID_VALUE) rather than divide by zero.
  if (right == left || top == bottom || zFar == zNear) return false;
  MatrixIdentity(out);
  // With left 0 and right 800 the scale is 0.0025 and element 12 is -1, so x = 0 maps to -1 and x
  // = 800 to 1.
  out[0] = 2.0f / (right - left);
  out[5] = 2.0f / (top - bottom);
  out[10] = -2.0f / (zFar - zNear);
  out[12] = -(right + left) / (right - left);
  out[13] = -(top + bottom) / (top - bottom);
  out[14] = -(zFar + zNear) / (zFar - zNear);
  return true;
}

bool MatrixPerspective(float* out, float fovDegrees, float aspect, float zNear, float zFar) {
  float tangent = std::tan(fovDegrees * kPi / 180.0f * 0.5f);
  if (tangent == 0.0f || aspect == 0.0f || zNear == zFar) return false;
  float f = 1.0f / tangent;
  // Catches a NaN angle, which passes the comparisons above, and a tangent too small to invert.
  if (!std::isfinite(f)) return false;
  std::memset(out, 0, 16 * sizeof(float));
  out[0] = f / aspect;
  out[5] = f;
  // With near 1 and far 3, elements 10 and 14 are -2 and -3. Element 11 puts -z into w, so z = -1
  // gives -1 / 1 = -1 and z = -3 gives 3 / 3 = 1.
  out[10] = (zFar + zNear) / (zNear - zFar);
  out[11] = -1.0f;
  out[14] = 2.0f * zFar * zNear / (zNear - zFar);
  return true;
}

void MatrixGLLookAt(float* out, const float* eye, const float* centre, const float* up) {
  float u[3] = {up[0], up[1], up[2]};
  Vec3CleanNormalise(u);
  // Points from the centre back to the eye, so the view looks down negative z, opposite to f in
  // MatrixLookAt.
  float z[3] = {eye[0] - centre[0], eye[1] - centre[1], eye[2] - centre[2]};
  Vec3CleanNormalise(z);
  float x[3];
  Vec3Cross(x, u, z);
  Vec3CleanNormalise(x);
  float y[3];
  Vec3Cross(y, z, x);
  Vec3CleanNormalise(y);
  const float* rows[3] = {x, y, z};
  for (int r = 0; r < 3; ++r) {
    out[r] = rows[r][0];
    out[4 + r] = rows[r][1];
    out[8 + r] = rows[r][2];
    out[12 + r] = -Vec3Dot(rows[r], eye);
  }
  out[3] = out[7] = out[11] = 0.0f;
  out[15] = 1.0f;
}

}  // namespace Engine
