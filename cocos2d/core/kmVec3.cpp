/*
 * Provides the vector arithmetic behind the matrix code. Results are written through kmVec3Fill,
 * which takes its components by value, so they are computed before the output changes and an
 * output may also be an input.
 */
#include "cocos2d/core/kmVec3.h"

#include <cmath>

kmVec3* kmVec3Fill(kmVec3* pOut, kmScalar x, kmScalar y, kmScalar z) {
  pOut->x = x;
  pOut->y = y;
  pOut->z = z;
  return pOut;
}

kmVec3* kmVec3Assign(kmVec3* pOut, const kmVec3* pIn) {
  if (pOut != pIn) *pOut = *pIn;
  return pOut;
}

kmScalar kmVec3Length(const kmVec3* pIn) { return std::sqrt(kmSQR(pIn->x) + kmSQR(pIn->y) + kmSQR(pIn->z)); }

kmVec3* kmVec3Normalize(kmVec3* pOut, const kmVec3* pIn) {
  const kmScalar length = kmVec3Length(pIn);
  // Avoids dividing by zero.
  if (length == 0.0f) return kmVec3Fill(pOut, 0.0f, 0.0f, 0.0f);
  const kmScalar l = 1.0f / length;
  return kmVec3Fill(pOut, pIn->x * l, pIn->y * l, pIn->z * l);
}

kmVec3* kmVec3Cross(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2) {
  // Read both inputs before writing: pOut may alias either.
  const kmVec3 a = *pV1;
  const kmVec3 b = *pV2;
  // Right-handed: x (1, 0, 0) cross y (0, 1, 0) gives z (0, 0, 1).
  return kmVec3Fill(pOut, a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

kmVec3* kmVec3Subtract(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2) {
  return kmVec3Fill(pOut, pV1->x - pV2->x, pV1->y - pV2->y, pV1->z - pV2->z);
}
