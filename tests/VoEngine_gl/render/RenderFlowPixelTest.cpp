/*
 * Drives the engine's render flow on a real GL ES 2.0 context and checks the pixels left in the
 * frame buffer. The fixture brings up a 16 by 16 context, starts the engine with the GLES20
 * device, feeds it the flow text through a stream, and creates one scene. A test picks a solution
 * by name, renders one frame with it and reads single pixels back. The two solutions differ only
 * in their clear elements, so a changed or kept background shows whether the stage cleared.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/render/VoRenderFlow.h"
#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/scene/VoSceneSystem.h"
#include "VoEngine/src/scene/VoSceneSystemHooks.h"
#include "VoEngine/src/core/VoStream.h"
#include "support/CHeadlessGL.h"

namespace {

using Engine::HashName;

// One solution whose only stage clears the colour buffer, one whose only
// stage clears nothing; both draw the scene.
const char kFlow[] =
    "<RenderFlow>"
    "<Solution name=\"Clearing\"><RenderStage name=\"stage1\" type=\"SCENE\">"
    "<ClearFrameBuffer value=\"GL_TRUE\" /><ClearDepthBuffer value=\"GL_TRUE\" />"
    "<BeginRenderID id=\"0\" /><EndRenderID id=\"255\" /></RenderStage></Solution>"
    "<Solution name=\"Keeping\"><RenderStage name=\"stage1\" type=\"SCENE\">"
    "<BeginRenderID id=\"0\" /><EndRenderID id=\"255\" /></RenderStage></Solution>"
    "</RenderFlow>";

class RenderFlowPixelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gl = CHeadlessGL::Create(16, 16);
    ASSERT_NE(m_gl, nullptr);
    Engine::CEngine* engine = Engine::GetEngine();
    // The engine is given pointers to fixture members, so both hooks are installed before Init and
    // taken away only after Shutdown.
    engine->SetRenderHooks(&m_renderHooks);
    engine->SetSceneHooks(&m_sceneHooks);
    // Captures what Init prints and drops it, which keeps it out of the test log.
    testing::internal::CaptureStdout();
    engine->Init(-1, Engine::CEngine::kRenderDeviceGLES20, 1, 0, 16);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(engine->GetRenderSystem(), nullptr);
    ASSERT_EQ(engine->GetRenderSystem()->GetType(), Engine::CRenderSystem::kTypeGLES20);
    ASSERT_NE(engine->GetRenderFlow(), nullptr);

    Engine::CStream stream;
    // The - 1 leaves out the literal's terminating null, so the stream holds only the flow's text.
    ASSERT_EQ(stream.Allocate(sizeof(kFlow) - 1), 1);
    std::memcpy(stream.GetCurrentPointer(), kFlow, sizeof(kFlow) - 1);
    ASSERT_EQ(engine->GetRenderFlow()->LoadFromStream(&stream), 1);
    ASSERT_NE(engine->GetSceneSystem()->CreateSceneManager(kScene, 0), nullptr);
    // In 8-bit channels this colour is 0.2 × 255 = 51, 0.4 × 255 = 102 and 0.6 × 255 = 153, the
    // values the tests expect.
    engine->GetRenderSystem()->SetClearColour(0.2f, 0.4f, 0.6f);
  }
  void TearDown() override {
    Engine::CEngine* engine = Engine::GetEngine();
    engine->Shutdown();
    engine->SetRenderHooks(nullptr);
    engine->SetSceneHooks(nullptr);
  }

  static void Frame(const char* solution) {
    Engine::CEngine* engine = Engine::GetEngine();
    engine->Update(kScene, -1, 0.016f);
    engine->Render(kScene, -1, HashName(solution), 0);
    // Waits until GL has carried out the frame, so that the pixels read next belong to it.
    glFinish();
  }
  // Allows one step of difference per channel, since drivers may round a float colour to 8 bits
  // either way.
  static void ExpectNear(const SPixel& pixel, int r, int g, int b) {
    EXPECT_LE(std::abs(pixel.r - r), 1) << int(pixel.r);
    EXPECT_LE(std::abs(pixel.g - g), 1) << int(pixel.g);
    EXPECT_LE(std::abs(pixel.b - b), 1) << int(pixel.b);
  }

  static constexpr int kScene = 1;
  std::unique_ptr<CHeadlessGL> m_gl;
  Engine::CRenderFlowHooks m_renderHooks;  // the real GL ES 2.0 device
  Engine::CSceneSystemHooks m_sceneHooks;
};

TEST_F(RenderFlowPixelTest, AClearingStageFillsTheFrameWithTheClearColour) {
  Frame("Clearing");
  ExpectNear(m_gl->ReadPixel(0, 0), 51, 102, 153);
  // Together with (0, 0) this is the opposite corner of the 16 by 16 frame, so a clear limited to
  // part of it would fail.
  ExpectNear(m_gl->ReadPixel(15, 15), 51, 102, 153);
}

TEST_F(RenderFlowPixelTest, AStageWithoutClearElementsKeepsTheFrame) {
  // Paints the frame red with plain GL calls, past the engine. Red must survive the Keeping frame,
  // and the Clearing frame must then use the engine's own colour, not the red still set here.
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  Frame("Keeping");
  ExpectNear(m_gl->ReadPixel(8, 8), 255, 0, 0);
  Frame("Clearing");
  ExpectNear(m_gl->ReadPixel(8, 8), 51, 102, 153);
}

}  // namespace
