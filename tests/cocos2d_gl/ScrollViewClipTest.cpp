/*
 * Renders a scroll view through the real director into a headless context and counts pixels to
 * show that its container is clipped to the view's window. The same scene is drawn again with
 * clipping off, which proves that the container really reaches beyond the window. The clock is set
 * by hand and advanced before each mainLoop call that draws a frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cocos2d/extensions/CCScrollView.h"
#include "cocos2d/gl/CCShaderCache.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/scene/CCScene.h"
#include "platform/app/CManualClock.h"
#include "tests/cocos2d_gl/FrameView.h"
#include "tests/support/CHeadlessGL.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

using gl_test::ClearToBlue;
using gl_test::FrameView;
using gl_test::PixelAt;

constexpr int kWide = 120;
constexpr int kHigh = 90;

TEST(ScrollViewClipTest, NothingOfTheContainerShowsOutsideTheWindow) {
  auto gl = CHeadlessGL::Create(kWide, kHigh);
  ASSERT_NE(gl, nullptr);
  platform::CManualClock clock;
  platform::SetClock(&clock);
  std::vector<uint8_t> frame;
  CCDirector* director = CCDirector::sharedDirector();
  director->setOpenGLView(new FrameView(gl.get(), &frame));
  director->setProjection(kCCDirectorProjection2D);
  // The cache is shared, while its programs have to exist in the context just created.
  CCShaderCache::sharedShaderCache()->reloadDefaultShaders();

  // A red container far larger than the 50 x 30 window at (40, 20), moved so
  // that it covers the whole frame.
  CCScene* scene = CCScene::create();
  CCLayerColor* red = CCLayerColor::create(ccc4(255, 0, 0, 255), 400, 300);
  CCScrollView* scroll = CCScrollView::create(CCSize(50, 30), red);
  ASSERT_NE(scroll, nullptr);
  scroll->setPosition(40, 20);
  // Puts the container at (40 - 100, 20 - 100) = (-60, -80), so its 400 x 300 reach to (340, 220),
  // past the 120 x 90 frame on every side.
  scroll->setContentOffset(CCPoint(-100, -100), false);
  scene->addChild(scroll);
  director->setRender3DHook(ClearToBlue);
  director->runWithScene(scene);
  clock.AdvanceSeconds(1.0 / 60);
  director->mainLoop();

  int redInside = 0;
  int redOutside = 0;
  for (int y = 0; y < kHigh; ++y) {
    for (int x = 0; x < kWide; ++x) {
      const bool red = PixelAt(frame, kWide, x, y) == (SPixel{255, 0, 0, 255});
      const bool inside = x >= 40 && x < 90 && y >= 20 && y < 50;
      (inside ? redInside : redOutside) += red ? 1 : 0;
    }
  }
  // A full count inside and none outside together fix the clip edges to the exact pixel.
  EXPECT_EQ(redInside, 50 * 30);
  EXPECT_EQ(redOutside, 0);
  // Starts as true so that a query that writes nothing fails the check.
  GLboolean scissor = GL_TRUE;
  glGetBooleanv(GL_SCISSOR_TEST, &scissor);
  EXPECT_EQ(scissor, GL_FALSE) << "the clip ends with the scroll view";

  // Unclipped, the container covers the frame.
  scroll->setClippingToBounds(false);
  clock.AdvanceSeconds(1.0 / 60);
  director->mainLoop();
  EXPECT_EQ(PixelAt(frame, kWide, 5, 5), (SPixel{255, 0, 0, 255}));

  director->setRender3DHook(nullptr);
  // Popping the only scene ends the director in its next loop, which therefore runs while the
  // context and the clock still exist.
  director->popScene();
  director->mainLoop();
  // The clock is a local variable and must not stay installed after the test.
  platform::SetClock(nullptr);
}

}  // namespace
