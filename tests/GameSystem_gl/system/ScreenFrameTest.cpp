#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include "GameSystem/src/system/functions/HudFunctions.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/ui/VoUISystem.h"
#include "tests/support/CContentScreen2D.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

bool IsRed(const SPixel& pixel) { return pixel.r > 200 && pixel.g < 40 && pixel.b < 40; }
bool IsClear(const SPixel& pixel) { return pixel.r < 40 && pixel.g < 40 && pixel.b > 200; }

// A frame of the 2D layer's white material, tinted red, drawn by the
// GL ES 2.0 device over a blue clear: its 2-unit edges are red, the rest
// untouched.
TEST(ScreenFrameTest, TheFrameColoursItsEdgesAndLeavesTheCentreClear) {
  CContentScreen2D screen;
  ASSERT_NO_FATAL_FAILURE(screen.Open(kWidth, kHeight));
  CHeadlessGL* gl = &screen.GL();
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  Engine::CMaterial* material = nullptr;
  float uv[4];
  ASSERT_TRUE(Engine::GetEngine()->GetUISystem()->GetWhiteSprite(&material, uv));
  const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  DrawScreenFrame(8, 8, 56, 40, red, Engine::HashName("Default"), Engine::HashName("UI"));
  glFinish();

  // The edges (two units each, whichever way up rows are read), then the
  // inside and the outside.
  for (const auto& point :
       {std::pair<int, int>{8, 24}, {9, 24}, {54, 24}, {55, 24}, {32, 8}, {32, 9}, {32, 38}, {32, 39}}) {
    EXPECT_TRUE(IsRed(gl->ReadPixel(point.first, point.second)))
        << point.first << "," << point.second << ": " << gl->ReadPixel(point.first, point.second);
  }
  for (const auto& point : {std::pair<int, int>{10, 24}, {53, 24}, {32, 10}, {32, 37}, {32, 24}, {4, 4}, {60, 44}}) {
    EXPECT_TRUE(IsClear(gl->ReadPixel(point.first, point.second)))
        << point.first << "," << point.second << ": " << gl->ReadPixel(point.first, point.second);
  }
}

}  // namespace
