#include <gtest/gtest.h>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "platform/CManualClock.h"
#include "tests/support/CHeadlessGL.h"

using namespace cocos2d;

namespace {

class ReadBackView : public CCEGLViewProtocol {
 public:
  ReadBackView(CHeadlessGL* gl, SPixel* centre, SPixel* corner) : m_gl(gl), m_centre(centre), m_corner(corner) {
    setFrameSize(static_cast<float>(gl->GetWidth()), static_cast<float>(gl->GetHeight()));
  }
  void end() override {}
  bool isOpenGLReady() override { return true; }
  void swapBuffers() override {
    *m_centre = m_gl->ReadPixel(m_gl->GetWidth() / 2, m_gl->GetHeight() / 2);
    *m_corner = m_gl->ReadPixel(1, 1);
  }
  void setIMEKeyboardState(bool) override {}

 private:
  CHeadlessGL* m_gl;
  SPixel* m_centre;
  SPixel* m_corner;
};

void ClearToBlue(float, int) {
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

TEST(LayerColorGLTest, AColourLayerFillsItsRectangleInTheFrame) {
  auto gl = CHeadlessGL::Create(64, 64);
  ASSERT_NE(gl, nullptr);
  platform::CManualClock clock;
  platform::SetClock(&clock);
  SPixel centre{}, corner{};
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(new ReadBackView(gl.get(), &centre, &corner));
  director->setProjection(kCCDirectorProjection2D);
  CCShaderCache::sharedShaderCache()->reloadDefaultShaders();

  CCScene* scene = CCScene::create();
  CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 255), 32, 32);
  layer->setPosition(16, 16);
  scene->addChild(layer);
  director->setRender3DHook(ClearToBlue);
  director->runWithScene(scene);
  clock.AdvanceSeconds(1.0 / 60);
  director->mainLoop();

  EXPECT_EQ(centre, (SPixel{255, 0, 0, 255}));
  EXPECT_EQ(corner, (SPixel{0, 0, 255, 255}));

  director->setRender3DHook(nullptr);
  director->popScene();
  director->mainLoop();
  platform::SetClock(nullptr);
}

}  // namespace
