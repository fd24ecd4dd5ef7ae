#pragma once
// Three-float vector helpers shared by the matrix math, scene nodes and cameras.

namespace Engine {

void Vec3Set(float* out, float x, float y, float z);
void Vec3Cross(float* out, const float* a, const float* b);
float Vec3Dot(const float* a, const float* b);

// Components below 0.00001 become 0; the vector is normalised when longer
// than 0.001 and zeroed otherwise, so a degenerate vector never divides by 0.
void Vec3CleanNormalise(float* v);

}  // namespace Engine
