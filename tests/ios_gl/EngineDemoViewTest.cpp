/*
 * Draws the demo view into a headless GL context and judges it by the pixels read back and the
 * state it reports. Each test builds its own view and calls Start before Frame, so Init has run
 * before the first update and draw. Frame finishes the GL work, so a read after it sees the
 * completed picture. The frame times passed in are the only clock, which makes the angles and the
 * effect's progress repeatable.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "VoEngine/src/core/VoEngine.h"
#include "ios/demo/CEngineDemoView.h"
#include "tests/ios_gl/EngineDemoViewFixture.h"

namespace {

class EngineDemoViewTest : public EngineDemoViewFixture {
 protected:
  // One step of slack per colour channel absorbs rounding between ClearPixel's arithmetic and the
  // GL's own conversion; alpha must match exactly.
  static bool Near(const SPixel& a, const SPixel& b) { return NearRgb(a, b, 1) && a.a == b.a; }
};

TEST_F(EngineDemoViewTest, TheCrateFillsTheCentreOverTheClearColour) {
  CEngineDemoView view(ZORVO_CONTENT_DIR, Engine::CEngine::kRenderDeviceGLES20);
  Start(&view);
  ASSERT_TRUE(view.IsReady()) << view.GetError();
  // Its flow's first stage clears the frame: the director adds no clear.
  EXPECT_TRUE(view.Render3DClearsFrame());
  Frame(&view, 0.016f);

  const SPixel centre = m_gl->ReadPixel(kWidth / 2, kHeight / 2);
  EXPECT_FALSE(Near(centre, ClearPixel())) << centre;
  // The crate's checker is orange in both tones, whatever the light.
  EXPECT_GT(centre.r, 100) << centre;
  EXPECT_GT(centre.r, centre.b + 40) << centre;
  EXPECT_EQ(centre.a, 255);
  for (const auto& corner : {m_gl->ReadPixel(0, 0), m_gl->ReadPixel(kWidth - 1, kHeight - 1)}) {
    EXPECT_TRUE(Near(corner, ClearPixel())) << corner;
  }
}

TEST_F(EngineDemoViewTest, TheCrateTurnsOnlyWhileRunning) {
  CEngineDemoView view(ZORVO_CONTENT_DIR, Engine::CEngine::kRenderDeviceGLES20);
  Start(&view);
  ASSERT_TRUE(view.IsReady()) << view.GetError();
  Frame(&view, 0.5f);
  EXPECT_NEAR(view.GetAngle(), 0.5f * CEngineDemoView::kTurnSpeed, 1e-5f);
  const std::vector<uint8_t> turned = m_gl->ReadPixels();

  view.Pause();
  EXPECT_FALSE(view.IsRunning());
  Frame(&view, 0.5f);
  EXPECT_NEAR(view.GetAngle(), 0.5f * CEngineDemoView::kTurnSpeed, 1e-5f);
  EXPECT_EQ(m_gl->ReadPixels(), turned);  // the same pose draws the same frame

  view.Resume();
  Frame(&view, 1.0f);
  // The running frames add up to 0.5 + 1.0 seconds. The paused half second is neither counted nor
  // made up on resuming, which would give 2.0.
  EXPECT_NEAR(view.GetAngle(), 1.5f * CEngineDemoView::kTurnSpeed, 1e-5f);
  EXPECT_NE(m_gl->ReadPixels(), turned);
}

TEST_F(EngineDemoViewTest, TheDemoEffectRisesAboveTheCrate) {
  CEngineDemoView view(ZORVO_CONTENT_DIR, Engine::CEngine::kRenderDeviceGLES20);
  Start(&view);
  ASSERT_TRUE(view.IsReady()) << view.GetError();
  // Warm pixels in the band above the crate's top, over the crate's middle.
  auto warm = [&] {
    int count = 0;
    // Integer division gives rows 48 to 56 and columns 38 to 56 of the 96 x 64 surface, 171 pixels
    // in all.
    for (int y = kHeight * 3 / 4; y < kHeight * 9 / 10; ++y) {
      for (int x = kWidth * 2 / 5; x < kWidth * 3 / 5; ++x) {
        const SPixel pixel = m_gl->ReadPixel(x, y);
        if (pixel.r > ClearPixel().r + 60 && pixel.r > pixel.b) ++count;
      }
    }
    return count;
  };
  Frame(&view, 0.016f);
  EXPECT_EQ(warm(), 0);  // nothing emitted yet
  for (int i = 0; i < 60; ++i) Frame(&view, 1.0f / 60.0f);
  EXPECT_GT(warm(), 5);
}

TEST_F(EngineDemoViewTest, AFolderWithoutTheDemoContentIsReportedAndDrawsNothing) {
  CEngineDemoView view("/nonexistent-zorvo-content", Engine::CEngine::kRenderDeviceGLES20);
  Start(&view);
  EXPECT_FALSE(view.IsReady());
  EXPECT_FALSE(view.Render3DClearsFrame());
  EXPECT_NE(view.GetError().find("RenderFlow.xml"), std::string::npos) << view.GetError();
  // The test paints the surface red itself, so any clear or draw by the failed view would show at
  // the centre.
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  Frame(&view, 0.016f);
  EXPECT_EQ(m_gl->ReadPixel(kWidth / 2, kHeight / 2), (SPixel{255, 0, 0, 255}));
}

}  // namespace
