/*
 * Checks the layer between the engine and GL: which state changes it forwards, which it drops as
 * repeats, and which values it keeps for later reading. A recorder stands in for the GL function
 * table, so each test makes engine calls and then counts or inspects what came out. GLInitState
 * chooses fixed-function (0) or programmable (1) mode and resets the kept state, so most tests
 * call it first. The parameterised tests run in both modes, and the last tests check the recorder
 * itself.
 */
#include <GLES/gl.h>
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "VoEngine/src/gl/VoGL.h"
#include "VoEngine/src/gl/VoGLRecorder.h"

using namespace Engine;

namespace {

// The parameter is the mode handed to GLInitState: 0 for fixed function, 1 for programmable.
class GLStateCacheTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    GLInitState(GetParam());
    // Initialisation sends its own glDisable calls, which would otherwise be counted in the tests.
    m_recorder.ClearCalls();
  }
  // The hooks are global, so none may stay installed for the next test.
  void TearDown() override { GLSetMatrixStackHooks(nullptr, nullptr); }

  int Sent(const char* name, GLenum capability) const { return m_recorder.Count(name, capability); }

  // As a member it exists before SetUp runs, so the calls made by GLInitState are already caught
  // here.
  CGLRecorder m_recorder;
};

}  // namespace

TEST_P(GLStateCacheTest, RepeatedEnableIsSentOncePerFrame) {
  GLEnable(GL_BLEND);
  GLEnable(GL_BLEND);
  EXPECT_EQ(Sent("glEnable", GL_BLEND), 1);
  // Invalidation forgets what GL was last told, so the next enable goes out although blending is
  // already on.
  GLInvalidateStateCache();
  GLEnable(GL_BLEND);
  EXPECT_EQ(Sent("glEnable", GL_BLEND), 2);
  GLDisable(GL_BLEND);
  GLDisable(GL_BLEND);
  EXPECT_EQ(Sent("glDisable", GL_BLEND), 1);
}

TEST_P(GLStateCacheTest, DisableRightAfterInitSendsNothing) {
  GLDisable(GL_DEPTH_TEST);
  GLDisable(GL_SCISSOR_TEST);
  // Initialisation has switched these off and the cache remembers it, so nothing is left to send.
  EXPECT_TRUE(m_recorder.GetCalls().empty());
}

TEST_P(GLStateCacheTest, FogIsNeverSentOnlyFlagged) {
  GLEnable(GL_FOG);
  EXPECT_EQ(GLGetFogEnabled(), 1);
  GLDisable(GL_FOG);
  EXPECT_EQ(GLGetFogEnabled(), 0);
  GLInitState(GetParam());
  // The recorder was not cleared after the second GLInitState, so this also shows that
  // initialisation itself sends nothing for fog.
  EXPECT_EQ(Sent("glEnable", GL_FOG) + Sent("glDisable", GL_FOG), 0);
}

TEST_P(GLStateCacheTest, Texture2DIsCachedPerUnit) {
  GLActiveTexture(GL_TEXTURE0);
  GLEnable(GL_TEXTURE_2D);
  GLActiveTexture(GL_TEXTURE1);
  GLEnable(GL_TEXTURE_2D);
  GLEnable(GL_TEXTURE_2D);
  GLActiveTexture(GL_TEXTURE0);
  GLEnable(GL_TEXTURE_2D);
  // Each unit sends its own first enable. The repeat on unit 1 and the return to unit 0 add
  // nothing, because switching units does not forget their state.
  EXPECT_EQ(Sent("glEnable", GL_TEXTURE_2D), 2);
  EXPECT_EQ(GLGetActiveTexture(), GLenum(GL_TEXTURE0));
}

TEST_P(GLStateCacheTest, UncachedCapabilityPassesEveryTime) {
  const GLenum kPointSprite = 0x8861;
  GLEnable(kPointSprite);
  GLEnable(kPointSprite);
  // A capability the cache does not track cannot be recognised as a repeat, so both calls go
  // through.
  EXPECT_EQ(Sent("glEnable", kPointSprite), 2);
}

TEST_P(GLStateCacheTest, AttribArraysAreCachedAndHighIndicesPassThrough) {
  GLEnableVertexAttribArray(3);
  GLEnableVertexAttribArray(3);
  GLDisableVertexAttribArray(3);
  // Index 200 lies beyond the tracked arrays, so it is forwarded each time instead of being
  // dropped or written out of range.
  GLEnableVertexAttribArray(200);
  GLEnableVertexAttribArray(200);
  EXPECT_EQ(m_recorder.Count("glEnableVertexAttribArray", 3), 1);
  EXPECT_EQ(m_recorder.Count("glDisableVertexAttribArray", 3), 1);
  EXPECT_EQ(m_recorder.Count("glEnableVertexAttribArray", 200), 2);
  GLInvalidateStateCache();
  // Array 3 was last sent as disabled, but invalidation makes that unknown, so the same disable is
  // sent again.
  GLDisableVertexAttribArray(3);
  EXPECT_EQ(m_recorder.Count("glDisableVertexAttribArray", 3), 2);
}

TEST_P(GLStateCacheTest, FixedFunctionCallsReachGLOnlyInFixedMode) {
  // The first two components lie outside 0..1 on purpose, to show the clamping of the kept fog
  // colour.
  const float colour[4] = {1.5f, -0.2f, 0.5f, 1.0f};
  GLShadeModel(GL_SMOOTH);
  GLAlphaFunc(GL_GREATER, 0.5f);
  GLFogfv(GL_FOG_COLOR, colour);
  GLFogf(GL_FOG_MODE, float(GL_LINEAR));
  GLLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.25f);
  // Each of these calls goes out once in fixed-function mode and not at all in programmable mode.
  const int expected = GetParam() == 0 ? 1 : 0;
  EXPECT_EQ(m_recorder.Count("glShadeModel"), expected);
  EXPECT_EQ(m_recorder.Count("glAlphaFunc"), expected);
  EXPECT_EQ(m_recorder.Count("glFogfv"), expected);
  EXPECT_EQ(m_recorder.Count("glLightf"), expected);
  // Kept in both modes, the colour clamped to 0..1.
  const float* kept = GLGetFogColor();
  EXPECT_FLOAT_EQ(kept[0], 1.0f);
  EXPECT_FLOAT_EQ(kept[1], 0.0f);
  EXPECT_FLOAT_EQ(kept[2], 0.5f);
  EXPECT_FLOAT_EQ(kept[3], 1.0f);
  EXPECT_EQ(GLGetFogMode(), GL_LINEAR);
  EXPECT_FLOAT_EQ(GLGetLightLinearAttenuation(1), 0.25f);
}

// The render state a frame sets reaches GL once a frame, however often the
// passes ask for it; after the frame's invalidation it is sent again.
TEST_P(GLStateCacheTest, RenderStateIsSentOncePerFrame) {
  for (int frame = 0; frame < 2; ++frame) {
    GLInvalidateStateCache();
    m_recorder.ClearCalls();
    for (int pass = 0; pass < 3; ++pass) {
      GLActiveTexture(GL_TEXTURE0);
      GLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      GLClearColor(0.25f, 0.5f, 0.75f, 1.0f);
      GLClearDepthf(1.0f);
      GLCullFace(GL_BACK);
      GLDepthFunc(GL_LEQUAL);
      // GLClearDepthf has already opened the depth mask, as a later test shows. This call is then
      // a repeat, which is why glDepthMask is counted once and not twice.
      GLDepthMask(GL_TRUE);
      GLFrontFace(GL_CCW);
    }
    for (const char* name : {"glActiveTexture", "glBlendFunc", "glClearColor", "glClearDepthf", "glCullFace",
                             "glDepthFunc", "glDepthMask", "glFrontFace"}) {
      EXPECT_EQ(m_recorder.Count(name), 1) << name << " in frame " << frame;
    }
  }
  // A different value goes through at once.
  GLDepthMask(GL_FALSE);
  // Only alpha differs from the colour in the loop, so the comparison must cover all four
  // components.
  GLClearColor(0.25f, 0.5f, 0.75f, 0.0f);
  GLActiveTexture(GL_TEXTURE1);
  // The recorder still holds the second frame's single call, so a total of 2 means one new call.
  EXPECT_EQ(m_recorder.Count("glDepthMask"), 2);
  EXPECT_EQ(m_recorder.Count("glClearColor"), 2);
  EXPECT_EQ(m_recorder.Count("glActiveTexture"), 2);
  EXPECT_EQ(GLGetActiveTexture(), GLenum(GL_TEXTURE1));
}


INSTANTIATE_TEST_SUITE_P(BothModes, GLStateCacheTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("FixedFunction") : std::string("Programmable");
                         });

TEST(GLInitStateTest, DisablesEachListedCapabilityOnce) {
  CGLRecorder recorder;
  GLInitState(0);
  // The exact count guards the list of capabilities: adding or dropping one in fixed-function
  // initialisation changes this number.
  EXPECT_EQ(recorder.Count("glDisable"), 28);
  EXPECT_EQ(recorder.Count("glEnable"), 0);
  EXPECT_EQ(recorder.Count("glDisable", GL_LIGHT7), 1);
  // Fog is left out of the list because its state is only flagged.
  EXPECT_EQ(recorder.Count("glDisable", GL_FOG), 0);
  // OpenGL ES 2.0 is only sent the switches it knows.
  recorder.ClearCalls();
  GLInitState(1);
  EXPECT_EQ(recorder.Count("glDisable"), 9);
  EXPECT_EQ(recorder.Count("glDisable", GL_LIGHTING), 0);
  EXPECT_EQ(recorder.Count("glDisable", GL_DEPTH_TEST), 1);
}

TEST(GLInitStateTest, ResetsKeptLightsAndFog) {
  CGLRecorder recorder;
  GLInitState(0);
  const float diffuse[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  GLLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  GLFogf(GL_FOG_END, 50.0f);
  GLEnable(GL_FOG);
  GLInitState(0);
  // The second initialisation must overwrite the 0.1 set above; otherwise a light would carry over
  // into freshly initialised state.
  EXPECT_FLOAT_EQ(GLGetLightDiffuse(0)[0], 1.0f);
  EXPECT_FLOAT_EQ(GLGetFogEnd(), 1.0f);
  EXPECT_EQ(GLGetFogEnabled(), 0);
  EXPECT_EQ(GLGetFogMode(), GL_EXP);
}

TEST(GLLightTest, OnlyTheFirstTwoLightsAreKept) {
  CGLRecorder recorder;
  GLInitState(0);
  const float diffuse[4] = {0.1f, 0.2f, 0.3f, 0.4f};
  GLLightfv(GL_LIGHT2, GL_DIFFUSE, diffuse);
  GLLightf(GL_LIGHT2, GL_CONSTANT_ATTENUATION, 3.0f);
  EXPECT_FLOAT_EQ(GLGetLightDiffuse(0)[0], 1.0f);
  EXPECT_FLOAT_EQ(GLGetLightDiffuse(1)[0], 1.0f);
  // Past the two kept lights the array getter returns null, so a caller must check the index or
  // the pointer. The attenuation getter instead falls back to 1, as index 5 shows below.
  EXPECT_EQ(GLGetLightDiffuse(2), nullptr);
  EXPECT_FLOAT_EQ(GLGetLightConstantAttenuation(0), 1.0f);
  EXPECT_FLOAT_EQ(GLGetLightConstantAttenuation(5), 1.0f);
  // Still forwarded to fixed-function GL.
  ASSERT_EQ(recorder.Count("glLightfv", GL_LIGHT2), 1);
  EXPECT_EQ(recorder.FindLast("glLightfv")->m_floats, std::vector<float>(diffuse, diffuse + 4));
}

TEST(GLLightTest, PositionIsTakenThroughTheWorldMatrix) {
  CGLRecorder recorder;
  static const float kTranslate[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
  // The second hook supplies the world matrix. The array is static, so the lambda can use it
  // without a capture and the returned pointer stays valid.
  GLSetMatrixStackHooks(nullptr, [] { return kTranslate; });
  GLInitState(1);
  const float point[4] = {1, 2, 3, 1};
  const float direction[4] = {1, 2, 3, 0};
  GLLightfv(GL_LIGHT0, GL_POSITION, point);
  GLLightfv(GL_LIGHT1, GL_POSITION, direction);
  // The hook can go before the positions are read, because the matrix is applied when the light is
  // set.
  GLSetMatrixStackHooks(nullptr, nullptr);
  const float* p0 = GLGetLightPosition(0);
  const float* p1 = GLGetLightPosition(1);
  // With w = 1 the translation is added: 1 + 10, 2 + 20, 3 + 30.
  EXPECT_EQ(std::vector<float>(p0, p0 + 4), (std::vector<float>{11, 22, 33, 1}));
  // With w = 0 this is a direction, which a translation must not move.
  EXPECT_EQ(std::vector<float>(p1, p1 + 4), (std::vector<float>{1, 2, 3, 0}));
  EXPECT_EQ(recorder.Count("glLightfv"), 0);
}

TEST(GLDirectCallTest, ClearDepthOpensTheDepthMaskFirst) {
  CGLRecorder recorder;
  GLClearDepthf(1.0f);
  // The order matters to GL users: while the depth mask is closed, glClear leaves the depth buffer
  // alone.
  ASSERT_EQ(recorder.GetCalls().size(), 2u);
  EXPECT_EQ(recorder.GetCalls()[0].m_name, "glDepthMask");
  EXPECT_EQ(recorder.GetCalls()[0].m_args[0], GL_TRUE);
  EXPECT_EQ(recorder.GetCalls()[1].m_name, "glClearDepthf");
}

TEST(GLRecorderTest, HandsOutLiveNamesAndConfiguredAnswers) {
  CGLRecorder recorder;
  GLuint textures[2] = {0, 0};
  GLGenTextures(2, textures);
  EXPECT_NE(textures[0], 0u);
  EXPECT_NE(textures[0], textures[1]);
  // The recorder counts a generated name as live without a bind, and tracks textures apart from
  // buffers, as the check on textures[0] below shows.
  EXPECT_EQ(GLIsTexture(textures[1]), GL_TRUE);
  GLDeleteTextures(1, &textures[1]);
  EXPECT_EQ(GLIsTexture(textures[1]), GL_FALSE);
  EXPECT_EQ(GLIsBuffer(textures[0]), GL_FALSE);

  GLuint shader = GLCreateShader(GL_VERTEX_SHADER);
  EXPECT_EQ(GLIsShader(shader), GL_TRUE);
  // Starting at -1 shows that the query really wrote an answer. Compilation succeeds until
  // SetCompileStatus says otherwise.
  GLint status = -1;
  GLGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  EXPECT_EQ(status, GL_TRUE);
  recorder.SetCompileStatus(GL_FALSE);
  recorder.SetInfoLog("bad token");
  GLGetShaderiv(shader, GL_COMPILE_STATUS, &status);
  EXPECT_EQ(status, GL_FALSE);
  // Four bytes hold three characters and the terminator, so "bad token" is cut to "bad". The
  // reported length leaves the terminator out.
  char log[4];
  GLsizei length = -1;
  GLGetShaderInfoLog(shader, sizeof(log), &length, log);
  EXPECT_STREQ(log, "bad");
  EXPECT_EQ(length, 3);

  recorder.SetString(GL_RENDERER, "recorder");
  recorder.SetInteger(GL_MAX_TEXTURE_SIZE, {2048});
  EXPECT_STREQ(reinterpret_cast<const char*>(GLGetString(GL_RENDERER)), "recorder");
  // A string that was not configured comes back as null, not as empty text.
  EXPECT_EQ(GLGetString(GL_VENDOR), nullptr);
  GLint size = 0;
  GLGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  EXPECT_EQ(size, 2048);

  const char* parts[2] = {"void main() ", "{}"};
  // Null lengths mean each part ends at its terminator; the recorder joins the parts into one
  // text.
  GLShaderSource(shader, 2, parts, nullptr);
  EXPECT_EQ(recorder.FindLast("glShaderSource")->m_text, "void main() {}");
}

TEST(GLRecorderTest, RealTableIsBackWhenTheRecorderEnds) {
  {
    CGLRecorder recorder;
    // Constructing a recorder swaps the global function table, and the end of its scope puts the
    // real one back. Comparing addresses proves which table is active.
    EXPECT_EQ(&GetGLFunctions(), &recorder.GetFunctions());
  }
  EXPECT_EQ(&GetGLFunctions(), &GetGLRealFunctions());
}

