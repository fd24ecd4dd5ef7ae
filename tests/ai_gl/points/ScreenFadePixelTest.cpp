#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "ai/points/CScreenFadeSystem.h"
#include "tests/support/CContentScreen2D.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// A 2 s fade to black over a white screen, drawn by the GL ES 2.0 device
// through the 2D layer: half dark after 1 s, black at the end.
TEST(ScreenFadePixelTest, ATwoSecondFadeToBlackIsHalfDarkAfterOne) {
  CContentScreen2D screen;
  ASSERT_NO_FATAL_FAILURE(screen.Open(kWidth, kHeight));
  CHeadlessGL* gl = &screen.GL();

  CScreenFadeSystem fade;
  const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  fade.Start(1, CScreenFadeSystem::kModeTowards, 2.0f, black);
  auto frame = [&](float dt) {
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    fade.Step(dt);
    glFinish();
  };
  for (int i = 0; i < 4; ++i) frame(0.25f);
  for (const auto& point : {std::pair<int, int>{1, 1}, {32, 24}, {62, 46}}) {
    const SPixel pixel = gl->ReadPixel(point.first, point.second);
    EXPECT_NEAR(pixel.r, 128, 3) << pixel;
    EXPECT_NEAR(pixel.g, 128, 3) << pixel;
    EXPECT_NEAR(pixel.b, 128, 3) << pixel;
  }
  for (int i = 0; i < 5; ++i) frame(0.25f);
  EXPECT_TRUE(fade.IsFinished());
  const SPixel end = gl->ReadPixel(32, 24);
  EXPECT_LT(end.r + end.g + end.b, 6) << end;
}

}  // namespace
