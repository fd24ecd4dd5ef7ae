/*
 * Checks the vector and matrix helpers, the global matrix stacks and the growable stack type
 * against values worked out by hand. Matrices are column-major: the element at a given row and
 * column has index column * 4 + row, and a translation sits in elements 12 to 14. The global
 * stacks are shared state, so their fixture frees them before and after each test, and the next
 * call that needs them sets them up again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/core/kmMat4.h"
#include "cocos2d/core/kmVec3.h"

namespace {

// Fills the elements with base, base + 1 and so on up to base + 15, so that a misplaced or
// overwritten element shows in a comparison.
kmMat4 makeMatrix(float base) {
  kmMat4 m;
  for (int i = 0; i < 16; ++i) m.mat[i] = base + static_cast<float>(i);
  return m;
}

bool isIdentity(const kmMat4& m) {
  for (int i = 0; i < 16; ++i) {
    // The diagonal of a 4 x 4 matrix lies at indices 0, 5, 10 and 15, the multiples of 5. The
    // comparison is exact, so a nearly identical matrix does not pass.
    if (m.mat[i] != ((i % 5 == 0) ? 1.0f : 0.0f)) return false;
  }
  return true;
}

// Applies m to the point (x, y, z, 1) and divides by w.
kmVec3 transformPoint(const kmMat4& m, float x, float y, float z) {
  const float in[4] = {x, y, z, 1.0f};
  float out[4] = {0, 0, 0, 0};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) out[row] += m.mat[col * 4 + row] * in[col];
  }
  return kmVec3{out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

TEST(Vec3Test, NormalizeOfZeroVectorIsZero) {
  kmVec3 v{0.0f, 0.0f, 0.0f};
  // Input and output are the same vector. Dividing by the length 0 would give NaN, which compares
  // unequal to 0 and would fail the checks below.
  kmVec3Normalize(&v, &v);
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 0.0f);

  // The length is 5, so the components become 3 / 5 and 4 / 5.
  kmVec3 w{3.0f, 0.0f, 4.0f};
  kmVec3Normalize(&w, &w);
  EXPECT_FLOAT_EQ(w.x, 0.6f);
  EXPECT_FLOAT_EQ(w.z, 0.8f);
}

TEST(Mat4Test, MultiplyIsColumnMajorAndSafeWhenOutAliasesAnInput) {
  const kmMat4 a = makeMatrix(1.0f);
  const kmMat4 b = makeMatrix(-7.5f);
  kmMat4 expected;
  kmMat4Multiply(&expected, &a, &b);
  // Element (column 0, row 0) is row 0 of a dotted with column 0 of b.
  EXPECT_FLOAT_EQ(expected.mat[0], a.mat[0] * b.mat[0] + a.mat[4] * b.mat[1] + a.mat[8] * b.mat[2] + a.mat[12] * b.mat[3]);

  // The product is repeated with the result written over the first input, then over the second,
  // then over both. Code that stored elements while still reading the inputs would pick up
  // overwritten values and differ from the separate result.
  kmMat4 outIsM1 = a;
  kmMat4Multiply(&outIsM1, &outIsM1, &b);
  kmMat4 outIsM2 = b;
  kmMat4Multiply(&outIsM2, &a, &outIsM2);
  kmMat4 square = a;
  kmMat4 squareExpected;
  kmMat4Multiply(&squareExpected, &a, &a);
  kmMat4Multiply(&square, &square, &square);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(outIsM1.mat[i], expected.mat[i]) << i;
    EXPECT_EQ(outIsM2.mat[i], expected.mat[i]) << i;
    EXPECT_EQ(square.mat[i], squareExpected.mat[i]) << i;
  }
}

TEST(Mat4Test, DegeneratePerspectiveReturnsNullAndLeavesOutUntouched) {
  const struct {
    float fov, aspect, zNear, zFar;
  } cases[] = {
      {60.0f, 1.5f, 10.0f, 10.0f},  // near == far
      {0.0f, 1.5f, 0.1f, 100.0f},   // no field of view
      {60.0f, 0.0f, 0.1f, 100.0f},  // no aspect
  };
  for (const auto& c : cases) {
    // A fresh pattern of 3 to 18 for each case makes even a partial write visible.
    kmMat4 out = makeMatrix(3.0f);
    EXPECT_EQ(kmMat4PerspectiveProjection(&out, c.fov, c.aspect, c.zNear, c.zFar), nullptr);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out.mat[i], 3.0f + static_cast<float>(i));
  }
}

TEST(Mat4Test, ProjectionsMapTheirVolumeOntoClipSpace) {
  kmMat4 perspective;
  ASSERT_EQ(kmMat4PerspectiveProjection(&perspective, 90.0f, 2.0f, 1.0f, 10.0f), &perspective);
  // At 90 degrees the half height at distance 1 is tan(45) = 1, and aspect 2 makes the half width
  // 2. So (2, 1, -1) is the upper right corner of the near plane and must map to (1, 1, -1).
  const kmVec3 nearCorner = transformPoint(perspective, 2.0f, 1.0f, -1.0f);
  EXPECT_NEAR(nearCorner.x, 1.0f, 1e-4f);
  EXPECT_NEAR(nearCorner.y, 1.0f, 1e-4f);
  EXPECT_NEAR(nearCorner.z, -1.0f, 1e-5f);
  EXPECT_NEAR(transformPoint(perspective, 0.0f, 0.0f, -10.0f).z, 1.0f, 1e-5f);

  kmMat4 ortho;
  kmMat4OrthographicProjection(&ortho, 0.0f, 960.0f, 0.0f, 640.0f, -1024.0f, 1024.0f);
  // The view looks down minus z, so near = -1024 lies at z = 1024 and maps to -1, while far = 1024
  // lies at z = -1024 and maps to 1.
  const kmVec3 low = transformPoint(ortho, 0.0f, 0.0f, 1024.0f);
  const kmVec3 high = transformPoint(ortho, 960.0f, 640.0f, -1024.0f);
  EXPECT_FLOAT_EQ(low.x, -1.0f);
  EXPECT_FLOAT_EQ(low.y, -1.0f);
  EXPECT_FLOAT_EQ(low.z, -1.0f);
  EXPECT_FLOAT_EQ(high.x, 1.0f);
  EXPECT_FLOAT_EQ(high.y, 1.0f);
  EXPECT_FLOAT_EQ(high.z, 1.0f);
}

TEST(Mat4Test, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ) {
  // The up vector has length 2, so the expected y of 10 further down also requires that its length
  // does not scale the view.
  const kmVec3 eye{480.0f, 320.0f, 500.0f}, centre{480.0f, 320.0f, 0.0f}, up{0.0f, 2.0f, 0.0f};
  kmMat4 view;
  kmMat4LookAt(&view, &eye, &centre, &up);
  // The centre is 500 units straight ahead of the eye, hence x and y of 0 and a z of -500.
  const kmVec3 atCentre = transformPoint(view, 480.0f, 320.0f, 0.0f);
  EXPECT_NEAR(atCentre.x, 0.0f, 1e-4f);
  EXPECT_NEAR(atCentre.y, 0.0f, 1e-4f);
  EXPECT_NEAR(atCentre.z, -500.0f, 1e-3f);
  const kmVec3 rightUp = transformPoint(view, 490.0f, 330.0f, 0.0f);
  EXPECT_NEAR(rightUp.x, 10.0f, 1e-4f);
  EXPECT_NEAR(rightUp.y, 10.0f, 1e-4f);
}

class GLMatrixStackTest : public ::testing::Test {
 protected:
  void SetUp() override { kmGLFreeAll(); }
  void TearDown() override { kmGLFreeAll(); }
};

TEST_F(GLMatrixStackTest, StacksStartAsIdentityWithModelViewCurrent) {
  // No mode has been chosen yet, so this must land on the model-view stack and leave the other two
  // as identity.
  kmGLTranslatef(1.0f, 2.0f, 3.0f);
  kmMat4 m;
  kmGLGetMatrix(KM_GL_MODELVIEW, &m);
  EXPECT_EQ(m.mat[12], 1.0f);
  EXPECT_EQ(m.mat[14], 3.0f);
  kmGLGetMatrix(KM_GL_PROJECTION, &m);
  EXPECT_TRUE(isIdentity(m));
  kmGLGetMatrix(KM_GL_TEXTURE, &m);
  EXPECT_TRUE(isIdentity(m));
}

TEST_F(GLMatrixStackTest, InvalidModesChangeNothing) {
  kmGLMatrixMode(KM_GL_PROJECTION);
  kmGLMatrixMode(0x1703);
  kmGLTranslatef(5.0f, 0.0f, 0.0f);  // still lands on the projection stack
  kmMat4 m;
  kmGLGetMatrix(KM_GL_PROJECTION, &m);
  EXPECT_EQ(m.mat[12], 5.0f);
  kmGLGetMatrix(KM_GL_MODELVIEW, &m);
  EXPECT_TRUE(isIdentity(m));

  kmMat4 untouched = makeMatrix(9.0f);
  kmGLGetMatrix(0, &untouched);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(untouched.mat[i], 9.0f + static_cast<float>(i));
}

TEST_F(GLMatrixStackTest, GrowsPastItsFirstCapacityWithoutLosingMatrices) {
  const int pushes = 100;  // past capacities 30 and 80
  for (int i = 1; i <= pushes; ++i) {
    // A push copies the top and the translation then adds 1 to the copy, so after k pushes the top
    // has an x of k.
    kmGLPushMatrix();
    kmGLTranslatef(1.0f, 0.0f, 0.0f);
  }
  // Popping must bring back 100, 99 and so on down to 0. The round for 0 checks the initial matrix
  // and leaves it on the stack.
  for (int i = pushes; i >= 0; --i) {
    kmMat4 m;
    kmGLGetMatrix(KM_GL_MODELVIEW, &m);
    EXPECT_EQ(m.mat[12], static_cast<float>(i));
    if (i > 0) kmGLPopMatrix();
  }
}

TEST_F(GLMatrixStackTest, UnbalancedPopKeepsTheInitialMatrix) {
  kmGLPopMatrix();  // before initialisation: nothing to pop
  kmGLPushMatrix();
  kmGLTranslatef(4.0f, 0.0f, 0.0f);
  kmGLPopMatrix();
  kmGLPopMatrix();  // one too many
  kmGLPopMatrix();
  // The balanced pop threw away the 4 and the extra pops left the initial identity, so this gives
  // 2 and not 6.
  kmGLTranslatef(2.0f, 0.0f, 0.0f);
  kmMat4 m;
  kmGLGetMatrix(KM_GL_MODELVIEW, &m);
  EXPECT_EQ(m.mat[12], 2.0f);
}

TEST(Mat4StackTest, CapacityRunsThirtyEightyOneHundredThirty) {
  km_mat4_stack stack;
  km_mat4_stack_initialize(&stack);
  EXPECT_EQ(stack.capacity, 30);
  EXPECT_EQ(stack.top, nullptr);
  kmMat4 m;
  // The same m is refilled for each push, so the stack has to copy it. Once 30 items are stored
  // the capacity is already 80: growth does not wait for a push that finds no room. Each step adds
  // 50.
  for (int i = 0; i < 30; ++i) km_mat4_stack_push(&stack, kmMat4Translation(&m, static_cast<float>(i), 0, 0));
  EXPECT_EQ(stack.capacity, 80);
  for (int i = 30; i < 80; ++i) km_mat4_stack_push(&stack, kmMat4Translation(&m, static_cast<float>(i), 0, 0));
  EXPECT_EQ(stack.capacity, 130);
  ASSERT_EQ(stack.item_count, 80);
  for (int i = 0; i < 80; ++i) EXPECT_EQ(stack.stack[i].mat[12], static_cast<float>(i));
  // Growing can move the storage, so top must point into the current block and not into an earlier
  // one.
  EXPECT_EQ(stack.top, &stack.stack[79]);
  km_mat4_stack_release(&stack);
}

}  // namespace
