#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/ui/VoUIEntitySprite.h"
#include "ios/demo/CEngineDemoView.h"
#include "tests/support/CHeadlessGL.h"
#include "tests/support/SPixel.h"

namespace {

// Half the design screen: the 2D layer draws at half size.
constexpr int kWidth = 480;
constexpr int kHeight = 320;

class EngineDemoUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gl = CHeadlessGL::Create(kWidth, kHeight);
    ASSERT_NE(m_gl, nullptr);
    glViewport(0, 0, kWidth, kHeight);
  }
  void Frame(CEngineDemoView* view) {
    view->Update(1.0f / 60.0f, -1);
    view->Render3D(1.0f / 60.0f, -1);
    glFinish();
  }
  // The pixel at screen coordinates (y downwards).
  SPixel At(int x, int y) const { return m_gl->ReadPixel(x, kHeight - 1 - y); }

  std::unique_ptr<CHeadlessGL> m_gl;
};

TEST_F(EngineDemoUITest, TheViewerDrawsItsTextAndItsAnimatedSpriteOnTheUILayer) {
  CEngineDemoView view(ZORVO_CONTENT_DIR, Engine::CEngine::kRenderDeviceGLES20);
  testing::internal::CaptureStdout();
  view.Init(0, 1, 0, 0, 0, kWidth - 1, kHeight - 1, 0, "");
  testing::internal::GetCapturedStdout();
  ASSERT_TRUE(view.IsReady()) << view.GetError();
  Frame(&view);

  // White text in the top-left corner, 14 pixels a line from (8, 8).
  int white = 0;
  for (int y = 8; y < 22; ++y) {
    for (int x = 8; x < 120; ++x) {
      const SPixel pixel = At(x, y);
      if (pixel.r > 180 && pixel.g > 180 && pixel.b > 180) ++white;
    }
  }
  EXPECT_GT(white, 30);

  // The sprite's 16-pixel square centred 24 pixels in from the bottom-right
  // corner shows the sheet's red cell, then, a frame's 11 steps on, the green one.
  const SPixel first = At(kWidth - 24, kHeight - 24);
  EXPECT_GT(first.r, 180) << first;
  EXPECT_LT(first.g, 80) << first;
  for (int i = 0; i < 11; ++i) Frame(&view);
  ASSERT_EQ(view.GetSprite()->GetFrameIndex(), 1);
  const SPixel second = At(kWidth - 24, kHeight - 24);
  EXPECT_GT(second.g, 160) << second;
  EXPECT_LT(second.r, 80) << second;
}

}  // namespace
