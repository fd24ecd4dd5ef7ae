#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cmath>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/core/kmGLMatrixStack.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "platform/CManualClock.h"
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

TEST(DirectorGLTest, ThreeDPassDrawsAndTheTwoDStateIsRestoredAfterIt) {
  auto gl = CHeadlessGL::Create(64, 48);
  ASSERT_NE(gl, nullptr);
  platform::CManualClock clock;
  platform::SetClock(&clock);

  int swaps = 0;
  SPixel centre{};
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(new HeadlessView(gl.get(), &swaps, &centre));
  EXPECT_EQ(director->getWinSize().width, 64.0f);
  EXPECT_EQ(director->getWinSizeInPixels().height, 48.0f);

  director->setRender3DHook(Render3D);
  director->runWithScene(CCScene::create());
  clock.AdvanceSeconds(1.0 / 60);
  director->mainLoop();

  EXPECT_EQ(swaps, 1);
  EXPECT_EQ(centre, (SPixel{255, 0, 0, 255}));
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

  director->setRender3DHook(nullptr);
  director->popScene();
  director->mainLoop();  // purges, ends and deletes the view
  EXPECT_EQ(director->getOpenGLView(), nullptr);
  platform::SetClock(nullptr);
}

bool g_hookClearsFrame = false;
bool HookClearsFrame() { return g_hookClearsFrame; }
void DrawNothing(float, int) {}

// The back buffer is cleared once a frame: by the 3D pass when it says it
// clears the whole frame (the director adds nothing), else by the director,
// colour and depth, also when no 3D pass runs.
TEST(DirectorGLTest, EachFrameClearsTheBackBufferOnce) {
  auto gl = CHeadlessGL::Create(32, 24);
  ASSERT_NE(gl, nullptr);
  platform::CManualClock clock;
  platform::SetClock(&clock);
  int swaps = 0;
  SPixel centre{};
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(new HeadlessView(gl.get(), &swaps, &centre));
  director->runWithScene(CCScene::create());
  auto frame = [&] {
    clock.AdvanceSeconds(1.0 / 60);
    director->mainLoop();
  };
  auto paintBlue = [] {
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  };

  // No 3D pass: the director clears to opaque black.
  paintBlue();
  frame();
  EXPECT_EQ(centre, (SPixel{0, 0, 0, 255}));

  // A 3D pass that claims the frame's clear: what it leaves stays.
  director->setRender3DHook(DrawNothing);
  director->setRender3DClearsFrameHook(HookClearsFrame);
  g_hookClearsFrame = true;
  paintBlue();
  frame();
  EXPECT_EQ(centre, (SPixel{0, 0, 255, 255}));

  // One that does not: the director clears colour and depth before it.
  g_hookClearsFrame = false;
  paintBlue();
  frame();
  EXPECT_EQ(centre, (SPixel{0, 0, 0, 255}));

  director->setRender3DClearsFrameHook(nullptr);
  director->setRender3DHook(nullptr);
  director->popScene();
  director->mainLoop();
  platform::SetClock(nullptr);
}

}  // namespace
