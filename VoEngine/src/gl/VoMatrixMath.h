#pragma once
// Engine matrix math. Matrices are 16 floats in the OpenGL element layout
// (element 4c + r is row r of column c, translation in 12 to 14); read row by
// row they act on row vectors, so MatrixMultiply (out, a, b) applies a first.
// Vectors are 3 floats.

namespace Engine {

// out[4i + j] = sum over k of a[4i + k] * b[4k + j]: a is applied before b
// (b x a in OpenGL terms). out may be a or b.
void MatrixMultiply(float* out, const float* a, const float* b);

// The inverse of an affine matrix, so that out undoes in for points. A
// singular upper-left 3x3 block (|det| < 0.001, or not a number) gives null
// and leaves out unwritten.
float* MatrixInverseAffine(float* out, const float* in);

// Row-major look-at (face) matrix: rows s, u, f with the translations in
// elements 3, 7 and 11, f pointing from eye to target. A zero direction gives
// zero rows rather than dividing by zero.
void MatrixLookAt(float* out, const float* eye, const float* up, const float* target);

// The matrices glRotatef, glOrtho, gluPerspective and gluLookAt build. An axis
// (a direction) shorter than 0.001 is left zero: a zero axis scales by
// cos(angle). Ortho and perspective return false and leave out unwritten for
// a zero-sized volume, a zero aspect or a field of view whose tangent is 0.
void MatrixRotation(float* out, float angleDegrees, float x, float y, float z);
bool MatrixOrtho(float* out, float left, float right, float bottom, float top, float zNear, float zFar);
bool MatrixPerspective(float* out, float fovDegrees, float aspect, float zNear, float zFar);
void MatrixGLLookAt(float* out, const float* eye, const float* centre, const float* up);

void MatrixIdentity(float* out);

}  // namespace Engine
