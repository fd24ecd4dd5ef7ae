/*
 * Draws one director frame holding a red layer over a blue background in a 64 x 64 headless
 * context, then samples a pixel inside the layer and one outside. The clock and the director are
 * shared, so the test ends by popping the scene, running the loop once more and uninstalling its
 * local clock.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "platform/app/CManualClock.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/support/CHeadlessGL.h"

using namespace cocos2d;

namespace {

using gl_test::ClearToBlue;
using gl_test::FrameView;
using gl_test::PixelAt;

TEST(LayerColorGLTest, AColourLayerFillsItsRectangleInTheFrame) {
  auto gl = CHeadlessGL::Create(64, 64);
  ASSERT_NE(gl, nullptr);
  platform::CManualClock clock;
  platform::SetClock(&clock);
  std::vector<uint8_t> frame;
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(new FrameView(gl.get(), &frame));
  director->setProjection(kCCDirectorProjection2D);
  CCShaderCache::sharedShaderCache()->reloadDefaultShaders();

  CCScene* scene = CCScene::create();
  CCLayerColor* layer = CCLayerColor::create(ccc4(255, 0, 0, 255), 32, 32);
  // A layer is placed by its lower left corner, so it covers 16 to 48 on both axes: (32, 32) is
  // inside, (1, 1) outside.
  layer->setPosition(16, 16);
  scene->addChild(layer);
  director->setRender3DHook(ClearToBlue);
  director->runWithScene(scene);
  clock.AdvanceSeconds(1.0 / 60);
  director->mainLoop();

  EXPECT_EQ(PixelAt(frame, 64, 32, 32), (SPixel{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(frame, 64, 1, 1), (SPixel{0, 0, 255, 255}));

  director->setRender3DHook(nullptr);
  director->popScene();
  director->mainLoop();
  platform::SetClock(nullptr);
}

}  // namespace
