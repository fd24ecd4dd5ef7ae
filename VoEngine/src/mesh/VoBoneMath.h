#pragma once
// Quaternion and bone-transform arithmetic of the animated meshes.
// Quaternions are x, y, z, w; matrices row-vector (see VoMatrixMath.h).
#include "VoEngine/src/mesh/VoBoneTransform.h"

namespace Engine {

// Hamilton product a (x) b: b's rotation is applied first. out may alias.
void QuatMultiply(float* out, const float* a, const float* b);
// Row-vector rotation matrix of a quaternion (translation zero).
void QuatToMatrix(float* m, const float* q);
// Rotates v by the quaternion (q v q*); out may be v.
void QuatRotate(float* out, const float* q, const float* v);
// Blend from a to b by u the shortest way round: a spherical blend while the
// quaternions are more than 0.001 apart in cosine, a linear one closer. The
// result is not normalised, as the key frames are taken as stored.
void QuatBlend(float* out, const float* a, const float* b, float u);

// b o a: applies a, then b. out may alias either.
void BoneCompose(SBoneTransform* out, const SBoneTransform& b, const SBoneTransform& a);

// p . m with the translation; out may be p.
void TransformPoint(float* out, const float* m, const float* p);
// v . m without the translation; out may be v.
void TransformVector(float* out, const float* m, const float* v);

}  // namespace Engine
