#pragma once
// 3-vectors and the scalar helpers of the matrix module. Plain records and
// free functions; each function returns its output argument.

typedef float kmScalar;

struct kmVec3 {
  kmScalar x;
  kmScalar y;
  kmScalar z;
};

inline kmScalar kmSQR(kmScalar s) { return s * s; }
inline kmScalar kmDegreesToRadians(kmScalar degrees) { return degrees * 0.017453f; }

kmVec3* kmVec3Fill(kmVec3* pOut, kmScalar x, kmScalar y, kmScalar z);
kmVec3* kmVec3Assign(kmVec3* pOut, const kmVec3* pIn);
kmScalar kmVec3Length(const kmVec3* pIn);
// A zero vector has no direction and normalises to the zero vector.
kmVec3* kmVec3Normalize(kmVec3* pOut, const kmVec3* pIn);
kmVec3* kmVec3Cross(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2);
kmVec3* kmVec3Subtract(kmVec3* pOut, const kmVec3* pV1, const kmVec3* pV2);
