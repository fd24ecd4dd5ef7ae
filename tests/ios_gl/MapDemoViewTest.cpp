#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "VoEngine/src/core/VoEngine.h"
#include "ios/demo/CEngineDemoView.h"
#include "tests/ios_gl/EngineDemoViewFixture.h"

namespace {

const char kMap[] = "demo.bmap3d";

// The demo map seen from its first room: three rooms in a row, warm, blue
// and rose lit, each door showing the next.
class MapDemoViewTest : public EngineDemoViewFixture {
 protected:
  static bool Near(const SPixel& a, const SPixel& b) { return NearRgb(a, b, 2); }
};

TEST_F(MapDemoViewTest, TheRoomsCloseTheViewAndTheDoorsShowTheNextRooms) {
  CEngineDemoView view(ZORVO_CONTENT_DIR, Engine::CEngine::kRenderDeviceGLES20, kMap);
  Start(&view);
  ASSERT_TRUE(view.IsReady()) << view.GetError();
  Frame(&view, 0.016f);

  // Floor, walls and ceiling everywhere: not one pixel of the clear colour.
  int clear = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) clear += Near(m_gl->ReadPixel(x, y), ClearPixel()) ? 1 : 0;
  }
  EXPECT_EQ(clear, 0);

  struct SProbe {
    const char* what;
    int x, y;
    bool blueOverRed;
  };
  // Centre: the third room's far wall through both doors (rose light); beside
  // it, the second room through the first door (blue light); at the bottom,
  // the first room's floor (warm light).
  const SProbe probes[] = {{"third room", kWidth / 2, kHeight / 2, false},
                           {"second room", kWidth / 2 - 6, kHeight / 2 + 2, true},
                           {"first floor", kWidth / 2, kHeight - 3, false}};
  for (const SProbe& probe : probes) {
    const SPixel pixel = m_gl->ReadPixel(probe.x, probe.y);
    EXPECT_EQ(pixel.a, 255) << probe.what;
    EXPECT_GT(int(pixel.r) + pixel.g + pixel.b, 150) << probe.what << ": " << pixel;
    if (probe.blueOverRed) {
      EXPECT_GT(int(pixel.b), int(pixel.r) + 20) << probe.what << ": " << pixel;
    } else {
      EXPECT_GT(int(pixel.r), int(pixel.b) + 10) << probe.what << ": " << pixel;
    }
  }
}

TEST_F(MapDemoViewTest, AMissingMapIsReportedAndDrawsNothing) {
  CEngineDemoView view(ZORVO_CONTENT_DIR, Engine::CEngine::kRenderDeviceGLES20, "absent.bmap3d");
  Start(&view);
  EXPECT_FALSE(view.IsReady());
  EXPECT_NE(view.GetError().find("absent.bmap3d"), std::string::npos) << view.GetError();
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  Frame(&view, 0.016f);
  EXPECT_EQ(m_gl->ReadPixel(kWidth / 2, kHeight / 2), (SPixel{255, 0, 0, 255}));
}

}  // namespace
