/*
 * Checks the engine's matrix stacks: selecting one, changing its top, what is sent to GL, and the
 * matrices derived from model-view and projection. Most tests own a fresh set of stacks joined to
 * a recording target, which supplies the active texture unit and keeps a copy of each load.
 * Changes go to the selected stack, so a test sets the mode before it loads or pushes. The last
 * tests use the free functions, whose stacks are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "VoEngine/src/gl/VoMatrixMath.h"
#include "VoEngine/src/gl/VoMatrixStacks.h"

namespace {

using Engine::CMatrixStacks;

// The values are copied, since the pointer passed in is valid for the call but its contents may
// change with the next operation.
struct SLoad {
  uint32_t mode;
  float m[16];
};

// Stands in for the GL call layer: an active unit of our choosing, loads recorded.
class CRecordingTarget : public Engine::IMatrixTarget {
 public:
  uint32_t GetActiveTextureUnit() const override { return m_ActiveUnit; }
  void LoadGLMatrix(uint32_t glMatrixMode, const float* m) override {
    SLoad load{glMatrixMode, {}};
    std::memcpy(load.m, m, sizeof(load.m));
    m_Loads.push_back(load);
  }
  // Starts at 0, which is not a texture unit constant, so a test that needs a texture stack must
  // set it first.
  uint32_t m_ActiveUnit = 0;
  std::vector<SLoad> m_Loads;
};

class MatrixStacksTest : public testing::Test {
 protected:
  // The target is declared before the stacks, so it is constructed earlier and destroyed later
  // than the stacks that point to it.
  MatrixStacksTest() : m_Stacks(new CMatrixStacks) { m_Stacks->SetTarget(&m_Target); }

  // Gives each element a different value, so a transposed or shifted copy is noticed.
  static void Fill(float* m, float base) {
    for (int i = 0; i < 16; ++i) m[i] = base + i;
  }
  static void ExpectMatrix(const float* actual, const float* expected, const char* what) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " element " << i;
  }

  CRecordingTarget m_Target;
  std::unique_ptr<CMatrixStacks> m_Stacks;
};

TEST_F(MatrixStacksTest, ModeSelectsAStackAndKeepsItForUnknownModes) {
  // The steps build on each other: a refused mode keeps the stack of the step before. Unit 5 has
  // no stack, so texture 2 stays selected, as it does for the unknown mode 0x1703.
  const struct {
    uint32_t activeUnit;
    uint32_t mode;
    Engine::EMatrixStack expected;
  } steps[] = {
      {0, Engine::kMatrixModeWorld, Engine::kStackWorld},
      {0, Engine::kMatrixModeProjection, Engine::kStackProjection},
      {0, Engine::kMatrixModeTexture, Engine::kStackProjection},  // no unit active yet
      {Engine::kGLTexture0 + 2, Engine::kMatrixModeTexture, Engine::EMatrixStack(Engine::kStackTexture0 + 2)},
      {Engine::kGLTexture0 + 5, Engine::kMatrixModeTexture, Engine::EMatrixStack(Engine::kStackTexture0 + 2)},
      {Engine::kGLTexture0, 0x1703, Engine::EMatrixStack(Engine::kStackTexture0 + 2)},
      {Engine::kGLTexture0, Engine::kMatrixModeTexture, Engine::kStackTexture0},
      {Engine::kGLTexture0 + 3, Engine::kMatrixModeModelView, Engine::kStackModelView},
  };
  EXPECT_EQ(m_Stacks->GetSelectedStack(), Engine::kStackModelView);
  for (const auto& s : steps) {
    // The unit is set before the mode because MatrixMode looks it up at that moment.
    m_Target.m_ActiveUnit = s.activeUnit;
    m_Stacks->MatrixMode(s.mode);
    EXPECT_EQ(m_Stacks->GetSelectedStack(), s.expected) << std::hex << s.mode << " unit " << s.activeUnit;
  }
}

TEST_F(MatrixStacksTest, PushStopsAtDepth31AndPopAtDepth0) {
  float m[16];
  Fill(m, 1);
  m_Stacks->LoadMatrix(m);
  // Depth starts at 0, so 31 pushes fill 32 levels.
  for (int i = 0; i < 31; ++i) m_Stacks->PushMatrix();
  EXPECT_EQ(m_Stacks->GetDepth(Engine::kStackModelView), 31);
  ExpectMatrix(m_Stacks->GetTop(Engine::kStackModelView), m, "copied up");
  size_t loads = m_Target.m_Loads.size();
  // A push on a full stack is ignored: the depth stays and nothing is sent.
  m_Stacks->PushMatrix();
  EXPECT_EQ(m_Stacks->GetDepth(Engine::kStackModelView), 31);
  EXPECT_EQ(m_Target.m_Loads.size(), loads);

  for (int i = 0; i < 31; ++i) m_Stacks->PopMatrix();
  EXPECT_EQ(m_Stacks->GetDepth(Engine::kStackModelView), 0);
  // Loading identity derives nothing, so the top now disagrees with the derived matrix. If the
  // ignored pop below recalculated it, the comparison with the saved copy would show it.
  m_Stacks->LoadIdentity();
  float mvp[16];
  std::memcpy(mvp, m_Stacks->GetModelViewProjectionMatrix(), sizeof(mvp));
  loads = m_Target.m_Loads.size();
  m_Stacks->PopMatrix();
  EXPECT_EQ(m_Stacks->GetDepth(Engine::kStackModelView), 0);
  EXPECT_EQ(m_Target.m_Loads.size(), loads);
  ExpectMatrix(m_Stacks->GetModelViewProjectionMatrix(), mvp, "nothing derived");
  EXPECT_EQ(m_Stacks->GetDepth(Engine::kStackProjection), 0);  // the other stacks did not move
}

TEST_F(MatrixStacksTest, PopRestoresAndSendsThePreviousTop) {
  float below[16], above[16];
  Fill(below, 1);
  // Both matrices differ in each element, so the value sent after the pop can only be the lower
  // one.
  Fill(above, 100);
  m_Stacks->MatrixMode(Engine::kMatrixModeProjection);
  m_Stacks->LoadMatrix(below);
  m_Stacks->PushMatrix();
  m_Stacks->LoadMatrix(above);
  m_Stacks->PopMatrix();
  ASSERT_FALSE(m_Target.m_Loads.empty());
  // The load must carry the mode of the stack that was popped, otherwise GL would replace another
  // matrix.
  EXPECT_EQ(m_Target.m_Loads.back().mode, Engine::kMatrixModeProjection);
  ExpectMatrix(m_Target.m_Loads.back().m, below, "sent after pop");
  ExpectMatrix(m_Stacks->GetTop(Engine::kStackProjection), below, "top after pop");
}

TEST_F(MatrixStacksTest, LoadsReachGLWithTheirModeButTheWorldStackNever) {
  float m[16];
  Fill(m, 3);
  // Selects unit 1 before the loop reaches texture mode, so the load must land in that unit's
  // stack and leave unit 0 at identity.
  m_Target.m_ActiveUnit = Engine::kGLTexture0 + 1;
  const uint32_t modes[] = {Engine::kMatrixModeWorld, Engine::kMatrixModeModelView, Engine::kMatrixModeProjection,
                            Engine::kMatrixModeTexture};
  for (uint32_t mode : modes) {
    m_Stacks->MatrixMode(mode);
    m_Stacks->LoadMatrix(m);
  }
  // Four loads were made but the world stack's stays inside the engine, so three arrive, in the
  // order of the remaining modes.
  ASSERT_EQ(m_Target.m_Loads.size(), 3u);
  EXPECT_EQ(m_Target.m_Loads[0].mode, Engine::kMatrixModeModelView);
  EXPECT_EQ(m_Target.m_Loads[1].mode, Engine::kMatrixModeProjection);
  EXPECT_EQ(m_Target.m_Loads[2].mode, Engine::kMatrixModeTexture);
  ExpectMatrix(m_Stacks->GetWorldMatrix(), m, "world");
  ExpectMatrix(m_Stacks->GetModelViewMatrix(), m, "model-view");
  ExpectMatrix(m_Stacks->GetTextureMatrix(1), m, "texture unit 1");
  float identity[16];
  Engine::MatrixIdentity(identity);
  ExpectMatrix(m_Stacks->GetTextureMatrix(0), identity, "texture unit 0");
  // Units 0 to 3 have stacks; the first index past them gives null.
  EXPECT_EQ(m_Stacks->GetTextureMatrix(4), nullptr);
}

TEST_F(MatrixStacksTest, LoadIdentityDerivesNothingUntilTheNextChange) {
  m_Stacks->MatrixMode(Engine::kMatrixModeProjection);
  // Gives projection and model-view distinct contents, so a derived matrix that was wrongly
  // refreshed would differ from the saved one.
  m_Stacks->Perspective(60, 1.5f, 1, 1000);
  m_Stacks->MatrixMode(Engine::kMatrixModeModelView);
  m_Stacks->LookAt(0, 0, 10, 0, 0, 0, 0, 1, 0);
  float mvp[16];
  // Copied out, because the getter returns a pointer to storage that later changes overwrite.
  std::memcpy(mvp, m_Stacks->GetModelViewProjectionMatrix(), sizeof(mvp));
  size_t loads = m_Target.m_Loads.size();

  m_Stacks->LoadIdentity();
  EXPECT_EQ(m_Target.m_Loads.size(), loads);
  ExpectMatrix(m_Stacks->GetModelViewProjectionMatrix(), mvp, "kept");

  // Pushing copies the identity up and counts as a change. The product is now identity times
  // projection, which is the projection itself, and one load goes out.
  m_Stacks->PushMatrix();
  ExpectMatrix(m_Stacks->GetModelViewProjectionMatrix(), m_Stacks->GetTop(Engine::kStackProjection), "derived");
  EXPECT_EQ(m_Target.m_Loads.size(), loads + 1);
}

TEST_F(MatrixStacksTest, MultiplyAppliesTheNewMatrixBeforeTheTop) {
  float translate[16], scale[16];
  Engine::MatrixIdentity(translate);
  translate[12] = 5;
  Engine::MatrixIdentity(scale);
  scale[0] = scale[5] = scale[10] = 2;
  m_Stacks->LoadMatrix(translate);
  m_Stacks->MultMatrix(scale);  // as glMultMatrixf: point scaled, then translated
  const float* top = m_Stacks->GetTop(Engine::kStackModelView);
  // The point at x = 1 is doubled to 2 and then moved by 5. The opposite order would give 12.
  EXPECT_FLOAT_EQ(top[0] * 1 + top[12], 7.0f);

  m_Stacks->LoadIdentity();
  // Rotating multiplies onto the identity loaded just before, so the top is the bare rotation
  // although the load itself sent nothing.
  m_Stacks->Rotate(90, 0, 0, 1);
  top = m_Stacks->GetTop(Engine::kStackModelView);
  EXPECT_NEAR(top[0], 0.0f, 1e-6f);  // x axis maps onto y
  EXPECT_NEAR(top[1], 1.0f, 1e-6f);
}

TEST_F(MatrixStacksTest, DerivedMatricesFollowModelViewAndProjection) {
  float projection[16];
  ASSERT_TRUE(Engine::MatrixPerspective(projection, 90, 1, 1, 10));
  m_Stacks->MatrixMode(Engine::kMatrixModeProjection);
  m_Stacks->LoadMatrix(projection);
  m_Stacks->MatrixMode(Engine::kMatrixModeModelView);
  float modelView[16];
  Engine::MatrixIdentity(modelView);
  modelView[0] = 2;
  modelView[5] = 4;
  modelView[10] = 0.5f;
  modelView[12] = 3;
  m_Stacks->LoadMatrix(modelView);

  float expectedMvp[16];
  // Model-view comes first because the first operand is applied to the point first.
  Engine::MatrixMultiply(expectedMvp, modelView, projection);
  ExpectMatrix(m_Stacks->GetModelViewProjectionMatrix(), expectedMvp, "model-view-projection");
  // Inverse-transpose of the scale (translation of the inverse kept in 12 to 14).
  const float normal[16] = {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 2, 0, -1.5f, 0, 0, 1};
  ExpectMatrix(m_Stacks->GetNormalMatrix(), normal, "normal");

  // A flattened model-view keeps the previous normal matrix.
  modelView[5] = 0;
  // A zero scale cannot be inverted. The model-view itself is still replaced, and only the normal
  // matrix stays as it was.
  m_Stacks->LoadMatrix(modelView);
  ExpectMatrix(m_Stacks->GetNormalMatrix(), normal, "kept normal");
  ExpectMatrix(m_Stacks->GetModelViewMatrix(), modelView, "model-view");
}

TEST_F(MatrixStacksTest, LookAtMovesTheCameraAndFlatProjectionsChangeNothing) {
  m_Stacks->LookAt(1, 2, 3, 0, 0, 0, 0, 1, 0);
  // The eye is remembered by LookAt itself, as no other call here sets a camera position.
  const float* eye = m_Stacks->GetCameraPosition();
  EXPECT_EQ(eye[0], 1.0f);
  EXPECT_EQ(eye[1], 2.0f);
  EXPECT_EQ(eye[2], 3.0f);

  m_Stacks->MatrixMode(Engine::kMatrixModeProjection);
  size_t loads = m_Target.m_Loads.size();
  // An aspect of 0, and left equal to right in the next call, make projections that cannot be
  // built. Neither changes the top nor sends a load.
  m_Stacks->Perspective(60, 0, 1, 100);
  m_Stacks->Ortho(0, 0, 0, 1, -1, 1);
  EXPECT_EQ(m_Target.m_Loads.size(), loads);
  float identity[16];
  Engine::MatrixIdentity(identity);
  ExpectMatrix(m_Stacks->GetTop(Engine::kStackProjection), identity, "projection");

  // Reset clears the camera position and also returns the selection from projection to model-view.
  m_Stacks->Reset();
  EXPECT_EQ(m_Stacks->GetCameraPosition()[0], 0.0f);
  EXPECT_EQ(m_Stacks->GetSelectedStack(), Engine::kStackModelView);
}

TEST(MatrixStacksGlobalTest, FreeFunctionsWorkOnTheSharedStacks) {
  // The shared stacks keep whatever an earlier test left, so the test resets them both before and
  // after its own work.
  Engine::GLResetMatrixStacks();
  Engine::GetMatrixStacks().MatrixMode(Engine::kMatrixModeWorld);
  Engine::GLPushMatrix();
  Engine::GLRotate(180, 0, 1, 0);
  // Half a turn about y flips the x axis, so element 0 is cos 180 = -1.
  EXPECT_NEAR(Engine::GLGetWorldMatrix()[0], -1.0f, 1e-6f);
  // The pointers are equal, so the free getter exposes the live top of the world stack and not a
  // copy.
  EXPECT_EQ(Engine::GLGetWorldMatrixTop(), Engine::GetMatrixStacks().GetTop(Engine::kStackWorld));
  Engine::GLPopMatrix();
  // Popping brings back the identity saved by the push, exactly and not just within a tolerance.
  EXPECT_EQ(Engine::GLGetWorldMatrix()[0], 1.0f);
  Engine::GLResetMatrixStacks();
  EXPECT_EQ(Engine::GetMatrixStacks().GetSelectedStack(), Engine::kStackModelView);
}

}  // namespace

namespace {

// GLMatrixMode is the engine's stack selection, not the pass-through to GL.
TEST(VoMatrixModeNameTest, TheFreeFunctionSelectsTheEnginesStack) {
  Engine::GLMatrixMode(Engine::kMatrixModeProjection);
  EXPECT_EQ(Engine::GetMatrixStacks().GetSelectedStack(), Engine::kStackProjection);
  // World is a mode of the engine's own whose loads are not sent to GL, so selecting it shows that
  // the call reached the engine's stacks.
  Engine::GLMatrixMode(Engine::kMatrixModeWorld);
  EXPECT_EQ(Engine::GetMatrixStacks().GetSelectedStack(), Engine::kStackWorld);
}

}  // namespace
