#pragma once
// 4x4 matrices, column-major: element i*4 + j is column i, row j, so the
// translation sits in elements 12, 13 and 14. Each function returns its output.
#include "cocos2d/core/kmVec3.h"

struct kmMat4 {
  kmScalar mat[16];
};

kmMat4* kmMat4Identity(kmMat4* pOut);
kmMat4* kmMat4Assign(kmMat4* pOut, const kmMat4* pIn);
// pOut = pM1 x pM2; pOut may be either input.
kmMat4* kmMat4Multiply(kmMat4* pOut, const kmMat4* pM1, const kmMat4* pM2);
kmMat4* kmMat4Translation(kmMat4* pOut, kmScalar x, kmScalar y, kmScalar z);
// The gluPerspective matrix. Null, with pOut untouched, when the volume is
// degenerate (near == far, zero field of view, zero aspect).
kmMat4* kmMat4PerspectiveProjection(kmMat4* pOut, kmScalar fovY, kmScalar aspect, kmScalar zNear, kmScalar zFar);
// The glOrtho matrix.
kmMat4* kmMat4OrthographicProjection(kmMat4* pOut, kmScalar left, kmScalar right, kmScalar bottom, kmScalar top,
                                     kmScalar nearVal, kmScalar farVal);
// The gluLookAt matrix.
kmMat4* kmMat4LookAt(kmMat4* pOut, const kmVec3* pEye, const kmVec3* pCenter, const kmVec3* pUp);
