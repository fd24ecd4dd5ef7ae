/*
 * Builds and combines 4x4 transforms in storage supplied by the caller. The translation and
 * projection builders start from kmMat4Identity and overwrite only the elements that differ; the
 * look-at builder makes a rotation and a translation and joins them with kmMat4Multiply. In a
 * product the right-hand matrix acts on a point first.
 */
#include "cocos2d/core/kmMat4.h"

#include <cmath>
#include <cstring>

kmMat4* kmMat4Identity(kmMat4* pOut) {
  std::memset(pOut->mat, 0, sizeof(pOut->mat));
  pOut->mat[0] = pOut->mat[5] = pOut->mat[10] = pOut->mat[15] = 1.0f;
  return pOut;
}

kmMat4* kmMat4Assign(kmMat4* pOut, const kmMat4* pIn) {
  // memcpy must not be given overlapping ranges, so assigning a matrix to itself is skipped.
  if (pOut != pIn) std::memcpy(pOut->mat, pIn->mat, sizeof(pOut->mat));
  return pOut;
}

kmMat4* kmMat4Multiply(kmMat4* pOut, const kmMat4* pM1, const kmMat4* pM2) {
  // Column j of the product is m1 applied to column j of m2: a multiply-add of
  // whole columns of m1, which the compiler vectorises. Built in a temporary
  // because pOut may alias an input.
  const float* a = pM1->mat;
  const float* b = pM2->mat;
  float result[16];
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      // Order matters: a translation by x = 5 times a scale by 2 gives element 12 = 5, while the
      // reverse order gives 10.
      result[j * 4 + i] = a[i] * b[j * 4] + a[4 + i] * b[j * 4 + 1] + a[8 + i] * b[j * 4 + 2] + a[12 + i] * b[j * 4 + 3];
    }
  }
  std::memcpy(pOut->mat, result, sizeof(result));
  return pOut;
}

kmMat4* kmMat4Translation(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z) {
  kmMat4Identity(pOut);
  pOut->mat[12] = x;
  pOut->mat[13] = y;
  pOut->mat[14] = z;
  return pOut;
}

kmMat4* kmMat4PerspectiveProjection(kmMat4* pOut, kmScalar fovY, kmScalar aspect, kmScalar zNear, kmScalar zFar) {
  const kmScalar radians = kmDegreesToRadians(fovY / 2.0f);
  const kmScalar deltaZ = zFar - zNear;
  const kmScalar sine = std::sin(radians);
  // Tested before the first write, which is what keeps pOut untouched on failure.
  if (deltaZ == 0.0f || sine == 0.0f || aspect == 0.0f) return nullptr;
  const kmScalar f = std::cos(radians) / sine;  // cotangent of the half angle
  kmMat4Identity(pOut);
  // A 90 degree field of view has a half angle of 45 and f near 1; with aspect 2, x is scaled by
  // about 0.5 and y by about 1.
  pOut->mat[0] = f / aspect;
  pOut->mat[5] = f;
  // Near 1 and far 3 give -2 here and -3 in element 14. A point at z = -1 yields -1 with w = 1,
  // and one at z = -3 yields 3 with w = 3, so depth runs from -1 to 1 after the divide.
  pOut->mat[10] = -(zFar + zNear) / deltaZ;
  // Makes w equal to -z; element 15 must then be cleared of the identity's 1.
  pOut->mat[11] = -1.0f;
  pOut->mat[14] = -2.0f * zNear * zFar / deltaZ;
  pOut->mat[15] = 0.0f;
  return pOut;
}

// Each pair of bounds must differ, because the differences are divisors.
kmMat4* kmMat4OrthographicProjection(kmMat4* pOut, kmScalar left, kmScalar right, kmScalar bottom, kmScalar top,
                                     kmScalar nearVal, kmScalar farVal) {
  const kmScalar width = right - left;
  const kmScalar height = top - bottom;
  const kmScalar depth = farVal - nearVal;
  kmMat4Identity(pOut);
  pOut->mat[0] = 2.0f / width;
  pOut->mat[5] = 2.0f / height;
  pOut->mat[10] = -2.0f / depth;
  // With left 0 and right 480 this is -1 and the scale 2/480, so x = 0 maps to -1 and x = 480 to
  // 1.
  pOut->mat[12] = -(right + left) / width;
  pOut->mat[13] = -(top + bottom) / height;
  pOut->mat[14] = -(farVal + nearVal) / depth;
  return pOut;
}

kmMat4* kmMat4LookAt(kmMat4* pOut, const kmVec3* pEye, const kmVec3* pCenter, const kmVec3* pUp) {
  kmVec3 forward, up, side;
  kmVec3Subtract(&forward, pCenter, pEye);
  kmVec3Normalize(&forward, &forward);
  kmVec3Normalize(&up, pUp);
  kmVec3Cross(&side, &forward, &up);
  kmVec3Normalize(&side, &side);
  // Recomputes up at right angles to the view, so pUp may be tilted but must not be parallel to
  // it. Both inputs are perpendicular unit vectors, so the result needs no normalising.
  kmVec3Cross(&up, &side, &forward);

  kmMat4 rotation;
  kmMat4Identity(&rotation);
  // The camera axes fill the rows, which turns world directions into camera ones. Forward is
  // negated because the camera looks along -z.
  rotation.mat[0] = side.x;
  rotation.mat[4] = side.y;
  rotation.mat[8] = side.z;
  rotation.mat[1] = up.x;
  rotation.mat[5] = up.y;
  rotation.mat[9] = up.z;
  rotation.mat[2] = -forward.x;
  rotation.mat[6] = -forward.y;
  rotation.mat[10] = -forward.z;

  kmMat4 translation;
  kmMat4Translation(&translation, -pEye->x, -pEye->y, -pEye->z);
  // The translation acts first and moves the eye to the origin, about which the rotation then
  // turns.
  return kmMat4Multiply(pOut, &rotation, &translation);
}
