/*
 * Checks the matrix functions mostly by what they do to points, so an expected value can be worked
 * out by hand. Matrices are built by the helpers or the engine, a point is sent through, and the
 * result is compared within a small tolerance. Most matrices keep their translation in elements 12
 * to 14; MatrixLookAt is the exception, with its translation at the end of each row. Functions
 * that can refuse their input are also checked for leaving the output untouched.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "VoEngine/src/gl/VoMatrixMath.h"

namespace {

// Wrapping the array in a struct lets matrices be returned, copied and listed in tables by value.
struct SMat {
  float m[16];
};

SMat Identity() {
  SMat r;
  Engine::MatrixIdentity(r.m);
  return r;
}

SMat Translation(float x, float y, float z) {
  SMat r = Identity();
  r.m[12] = x;
  r.m[13] = y;
  r.m[14] = z;
  return r;
}

SMat Scale(float x, float y, float z) {
  SMat r = Identity();
  r.m[0] = x;
  r.m[5] = y;
  r.m[10] = z;
  return r;
}

// A point through a matrix in the OpenGL layout: x' = m0 x + m4 y + m8 z + m12.
void Transform(const float* m, const float* p, float* out) {
  // Dividing by w matters for perspective matrices, where w is -z. For affine matrices w is 1 and
  // the division changes nothing.
  float w = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
  for (int r = 0; r < 3; ++r) out[r] = (m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r]) / w;
}

// The label names the failing case, since many cases share this one check.
void ExpectPoint(const float* m, const float* p, const float* expected, const char* what) {
  float out[3];
  Transform(m, p, out);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], expected[i], 1e-4f) << what << " component " << i;
}

TEST(MatrixMathTest, MultiplyAppliesTheFirstMatrixFirst) {
  const float p[3] = {1, 2, 3};
  // The first operand acts on the point first. For translate then scale, x goes 1 to 2 to 4; in
  // the other order it goes 1 to 2 to 3.
  const struct {
    SMat a, b;
    float expected[3];
    const char* what;
  } cases[] = {
      {Translation(1, 0, 0), Scale(2, 2, 2), {4, 4, 6}, "translate then scale"},
      {Scale(2, 2, 2), Translation(1, 0, 0), {3, 4, 6}, "scale then translate"},
      {Identity(), Translation(0, -2, 5), {1, 0, 8}, "identity first"},
  };
  for (const auto& c : cases) {
    SMat out;
    Engine::MatrixMultiply(out.m, c.a.m, c.b.m);
    ExpectPoint(out.m, p, c.expected, c.what);
    // Writing over an operand gives the same product.
    SMat inPlace = c.a;
    // The output is also the left operand, so the function must not overwrite elements it still
    // has to read.
    Engine::MatrixMultiply(inPlace.m, inPlace.m, c.b.m);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(inPlace.m[i], out.m[i]) << c.what;
  }
}

TEST(MatrixMathTest, AffineInverseUndoesTheMatrixForPoints) {
  SMat rotated;
  Engine::MatrixRotation(rotated.m, 30, 1, 2, 3);
  SMat rotatedMoved;
  Engine::MatrixMultiply(rotatedMoved.m, rotated.m, Translation(4, -5, 6).m);
  SMat scaledMoved;
  Engine::MatrixMultiply(scaledMoved.m, Scale(2, 0.5f, 4).m, Translation(-1, 3, 7).m);
  // The last two cases combine a move with a rotation or an uneven scale, so an inverse that
  // merely transposed the 3x3 part or negated the translation would fail.
  const SMat cases[] = {Identity(), Translation(1, 2, 3), rotatedMoved, scaledMoved};
  const float p[3] = {0.5f, -7, 2};
  for (const SMat& in : cases) {
    SMat inv;
    // Success returns the output pointer and failure returns null, so the result doubles as a
    // status.
    ASSERT_EQ(Engine::MatrixInverseAffine(inv.m, in.m), inv.m);
    float moved[3];
    Transform(in.m, p, moved);
    ExpectPoint(inv.m, moved, p, "inverse");
    // These four elements are compared exactly: the inverse must stay affine without rounding
    // residue.
    EXPECT_EQ(inv.m[3], 0.0f);
    EXPECT_EQ(inv.m[7], 0.0f);
    EXPECT_EQ(inv.m[11], 0.0f);
    EXPECT_EQ(inv.m[15], 1.0f);
  }
}

TEST(MatrixMathTest, AffineInverseOfASingularMatrixIsNullAndWritesNothing) {
  SMat zero;
  for (float& v : zero.m) v = 0;
  SMat flat = Scale(1, 0, 1);
  SMat notANumber = Identity();
  notANumber.m[0] = std::nanf("");
  // The 0.05 scale has a determinant of 0.000125, which is not zero but is still refused as too
  // small. NaN must be refused as well, although ordinary comparisons with it are false.
  const SMat cases[] = {Scale(0.05f, 0.05f, 0.05f), zero, flat, notANumber};
  for (const SMat& in : cases) {
    // A recognisable filling shows any write made before the refusal.
    SMat out = Translation(9, 9, 9);
    EXPECT_EQ(Engine::MatrixInverseAffine(out.m, in.m), nullptr);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out.m[i], Translation(9, 9, 9).m[i]);
  }
}

TEST(MatrixMathTest, RotationTurnsAboutTheNormalisedAxis) {
  // Angles are in degrees and turns are counterclockwise seen from the tip of the axis. With no
  // usable axis only the cosine terms remain: cos 60 is 0.5, so 2, 4, 6 becomes 1, 2, 3.
  const struct {
    float angle, x, y, z;
    float point[3], expected[3];
  } cases[] = {
      {90, 0, 0, 1, {1, 0, 0}, {0, 1, 0}},          // x onto y
      {90, 0, 0, 5, {1, 0, 0}, {0, 1, 0}},          // axis length does not matter
      {90, 1, 0, 0, {0, 1, 0}, {0, 0, 1}},          // y onto z
      {180, 0, 1, 0, {1, 2, 3}, {-1, 2, -3}},       // half turn about y
      {60, 0, 0, 0, {2, 4, 6}, {1, 2, 3}},          // zero axis scales by cos
      {60, 0.000001f, 0, 0, {2, 4, 6}, {1, 2, 3}},  // a tiny axis counts as zero
  };
  for (const auto& c : cases) {
    SMat m;
    Engine::MatrixRotation(m.m, c.angle, c.x, c.y, c.z);
    ExpectPoint(m.m, c.point, c.expected, "rotation");
  }
}

TEST(MatrixMathTest, OrthoAndPerspectiveMapTheirVolumeOntoTheCube) {
  SMat ortho;
  // With near -1 and far 1 the depth sign flips, so z = 1 lands on -1. For x, 480 gives 2 * 480 /
  // 960 - 1 = 0.
  ASSERT_TRUE(Engine::MatrixOrtho(ortho.m, 0, 960, 0, 640, -1, 1));
  SMat perspective;
  // The arguments are vertical field of view in degrees, aspect, near and far. For the point 20,
  // -10, -10, w is 10; depth is (1010 - 200) / 99 / 10, about 0.818.
  ASSERT_TRUE(Engine::MatrixPerspective(perspective.m, 90, 2, 1, 100));
  const struct {
    const SMat* m;
    float point[3], expected[3];
  } cases[] = {
      {&ortho, {0, 0, 0}, {-1, -1, 0}},
      {&ortho, {960, 640, 1}, {1, 1, -1}},
      {&ortho, {480, 320, -1}, {0, 0, 1}},
      {&perspective, {0, 0, -1}, {0, 0, -1}},   // near plane
      {&perspective, {0, 0, -100}, {0, 0, 1}},  // far plane
      {&perspective, {2, 1, -1}, {1, 1, -1}},   // corner at 90 degrees, aspect 2
      {&perspective, {20, -10, -10}, {1, -1, 0.8181818f}},
  };
  for (const auto& c : cases) ExpectPoint(c.m->m, c.point, c.expected, "projection");
  // These two elements make w equal to -z, which causes the perspective division.
  EXPECT_EQ(perspective.m[11], -1.0f);
  EXPECT_EQ(perspective.m[15], 0.0f);
}

TEST(MatrixMathTest, DegenerateProjectionsAreRefusedUnwritten) {
  // Perspective uses only a to d, so its last two zeros are padding.
  const struct {
    bool perspective;
    float a, b, c, d, e, f;
  } cases[] = {
      // Ortho: zero width, height, depth; perspective: zero aspect, near = far, zero field of view.
      {false, 1, 1, 0, 1, 0, 1},   {false, 0, 1, 2, 2, 0, 1}, {false, 0, 1, 0, 1, 3, 3},
      {true, 60, 0, 1, 100, 0, 0}, {true, 60, 1, 5, 5, 0, 0}, {true, 0, 1, 1, 100, 0, 0},
  };
  for (const auto& c : cases) {
    SMat out = Translation(7, 7, 7);
    bool made = c.perspective ? Engine::MatrixPerspective(out.m, c.a, c.b, c.c, c.d)
                              : Engine::MatrixOrtho(out.m, c.a, c.b, c.c, c.d, c.e, c.f);
    EXPECT_FALSE(made) << c.a << " " << c.b << " " << c.c << " " << c.d;
    // Refusal leaves the caller's matrix as it was, so a previous projection stays usable.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out.m[i], Translation(7, 7, 7).m[i]);
  }
}

TEST(MatrixMathTest, GLLookAtPutsTheCentreStraightAhead) {
  // The third case looks along x with z as up and an up vector of length 3, so neither a fixed up
  // axis nor unit length may be assumed.
  const struct {
    float eye[3], centre[3], up[3];
  } cases[] = {
      {{0, 0, 5}, {0, 0, 0}, {0, 1, 0}},
      {{3, 4, -2}, {-1, 0, 6}, {0, 1, 0}},
      {{10, 0, 0}, {0, 0, 0}, {0, 0, 3}},
  };
  for (const auto& c : cases) {
    SMat m;
    Engine::MatrixGLLookAt(m.m, c.eye, c.centre, c.up);
    float d[3] = {c.centre[0] - c.eye[0], c.centre[1] - c.eye[1], c.centre[2] - c.eye[2]};
    float distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const float origin[3] = {0, 0, 0};
    // The view looks along negative z, and distances are kept, so the centre must land exactly
    // that far ahead.
    const float ahead[3] = {0, 0, -distance};
    ExpectPoint(m.m, c.eye, origin, "eye");
    ExpectPoint(m.m, c.centre, ahead, "centre");
    // The up vector stays in the upper half of the view.
    float above[3] = {c.eye[0] + c.up[0], c.eye[1] + c.up[1], c.eye[2] + c.up[2]};
    float seen[3];
    Transform(m.m, above, seen);
    // Only the sign is checked, because up need not be perpendicular to the view direction and its
    // height may shrink.
    EXPECT_GT(seen[1], 0.0f);
  }
}

TEST(MatrixMathTest, MatrixLookAtRowsFaceTheTarget) {
  const float eye[3] = {1, 2, 3};
  const float up[3] = {0, 1, 0};
  const float target[3] = {1, 2, 13};
  SMat m;
  // The argument order is eye, up, target, while MatrixGLLookAt takes eye, centre, up. Here f is
  // 0, 0, 1 and up x f gives 1, 0, 0; each row ends with minus its dot product with the eye.
  Engine::MatrixLookAt(m.m, eye, up, target);
  // Rows s = up x f, u = f x s, f, each with its translation last.
  const float expected[16] = {1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], expected[i], 1e-6f) << i;
}

TEST(MatrixMathTest, LookAtWithNoDirectionGivesZeroRowsNotNaN) {
  const float eye[3] = {4, 5, 6};
  const float up[3] = {0, 1, 0};
  SMat face;
  // The target equals the eye, so there is no direction to normalise and a plain division would
  // give NaN.
  Engine::MatrixLookAt(face.m, eye, up, eye);
  SMat view;
  Engine::MatrixGLLookAt(view.m, eye, eye, up);
  const float upAlongView[3] = {0, 0, 1};
  const float ahead[3] = {4, 5, 0};
  SMat parallel;
  // The view runs from z = 6 to z = 0, parallel to up, so the cross product that should give the
  // side vector is zero.
  Engine::MatrixGLLookAt(parallel.m, eye, ahead, upAlongView);
  for (const SMat* m : {&face, &view, &parallel}) {
    for (float v : m->m) EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(m->m[15], 1.0f);
  }
  // The first three rows are zero including their translations, which leaves only element 15 set.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(face.m[i], 0.0f) << i;
}

}  // namespace
