#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>
#include <memory>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "platform/app/CManualClock.h"
#include "tests/support/CHeadlessGL.h"

using namespace cocos2d;

namespace {

// A view over the test's headless context; counts presents and reads the
// frame back at each one.
class HeadlessView : public CCEGLViewProtocol {
 public:
  HeadlessView(CHeadlessGL* gl, int* swaps, SPixel* centre) : m_gl(gl), m_swaps(swaps), m_centre(centre) {
    setFrameSize(static_cast<float>(gl->GetWidth()), static_cast<float>(gl->GetHeight()));
  }
  void end() override {}
  bool isOpenGLReady() override { return true; }
  void swapBuffers() override {
    ++*m_swaps;
    *m_centre = m_gl->ReadPixel(m_gl->GetWidth() / 2, m_gl->GetHeight() / 2);
  }
  void setIMEKeyboardState(bool) override {}

 private:
  CHeadlessGL* m_gl;
  int* m_swaps;
  SPixel* m_centre;
};

// Runs the director on an empty scene over a headless context.
class DirectorGLTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::SetClock(nullptr); }
  bool Start(int width, int height) {
    m_gl = CHeadlessGL::Create(width, height);
    if (m_gl == nullptr) return false;
    platform::SetClock(&m_clock);
    m_director->setOpenGLView(new HeadlessView(m_gl.get(), &m_swaps, &m_centre));
    m_director->runWithScene(CCScene::create());
    return true;
  }
  void Frame() {
    m_clock.AdvanceSeconds(1.0 / 60);
    m_director->mainLoop();
  }
  // The loop after the pop purges, ends and deletes the view.
  void Stop() {
    m_director->popScene();
    m_director->mainLoop();
  }

  std::unique_ptr<CHeadlessGL> m_gl;
  platform::CManualClock m_clock;
  CCDirector* m_director = CCDirector::sharedDirector();
  int m_swaps = 0;
  SPixel m_centre{};
};

GLint g_programDuring3D = -1;

// Stands in for the 3D engine: leaves GL state the 2D side must put back.
void Render3D(float, int) {
  glUseProgram(0);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glGetIntegerv(GL_CURRENT_PROGRAM, &g_programDuring3D);
}

TEST_F(DirectorGLTest, ThreeDPassDrawsAndTheTwoDStateIsRestoredAfterIt) {
  ASSERT_TRUE(Start(64, 48));
  EXPECT_EQ(m_director->getWinSize().width, 64.0f);
  EXPECT_EQ(m_director->getWinSizeInPixels().height, 48.0f);

  m_director->setRender3DHook(Render3D);
  Frame();

  EXPECT_EQ(m_swaps, 1);
  EXPECT_EQ(m_centre, (SPixel{255, 0, 0, 255}));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  GLint src = 0, dst = 0, viewport[4] = {};
  glGetIntegerv(GL_BLEND_SRC_RGB, &src);
  glGetIntegerv(GL_BLEND_DST_RGB, &dst);
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(src, GL_ONE);
  EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_EQ(viewport[2], 64);
  EXPECT_EQ(viewport[3], 48);
  GLfloat clear[4] = {};
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(clear[0], 0.0f);
  EXPECT_EQ(clear[3], 1.0f);

  // The 3D projection looks at the window's centre from the height that
  // makes one unit one point on the z = 0 plane.
  kmMat4 projection;
  kmGLGetMatrix(KM_GL_PROJECTION, &projection);
  EXPECT_NEAR(projection.mat[5], 1.0f / std::tan(30.0f * 0.017453f), 1e-3);

  m_director->setRender3DHook(nullptr);
  Stop();
  EXPECT_EQ(m_director->getOpenGLView(), nullptr);
}

bool g_hookClearsFrame = false;
bool HookClearsFrame() { return g_hookClearsFrame; }
void DrawNothing(float, int) {}

// The back buffer is cleared once a frame: by the 3D pass when it says it
// clears the whole frame (the director adds nothing), else by the director,
// colour and depth, also when no 3D pass runs.
TEST_F(DirectorGLTest, EachFrameClearsTheBackBufferOnce) {
  ASSERT_TRUE(Start(32, 24));
  auto paintBlue = [] {
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  };

  // No 3D pass: the director clears to opaque black.
  paintBlue();
  Frame();
  EXPECT_EQ(m_centre, (SPixel{0, 0, 0, 255}));

  // A 3D pass that claims the frame's clear: what it leaves stays.
  m_director->setRender3DHook(DrawNothing);
  m_director->setRender3DClearsFrameHook(HookClearsFrame);
  g_hookClearsFrame = true;
  paintBlue();
  Frame();
  EXPECT_EQ(m_centre, (SPixel{0, 0, 255, 255}));

  // One that does not: the director clears colour and depth before it.
  g_hookClearsFrame = false;
  paintBlue();
  Frame();
  EXPECT_EQ(m_centre, (SPixel{0, 0, 0, 255}));

  m_director->setRender3DClearsFrameHook(nullptr);
  m_director->setRender3DHook(nullptr);
  Stop();
}

}  // namespace
