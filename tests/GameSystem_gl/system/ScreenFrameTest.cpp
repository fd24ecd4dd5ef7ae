#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/HudFunctions.h"
#include "GameSystem/src/system/SGameNeighbours.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/scene/VoCamera2D.h"
#include "VoEngine/src/ui/VoUISystem.h"
#include "support/Quietly.h"
#include "support/TempFolder.h"
#include "tests/support/CHeadlessGL.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

bool IsRed(const SPixel& pixel) { return pixel.r > 200 && pixel.g < 40 && pixel.b < 40; }
bool IsClear(const SPixel& pixel) { return pixel.r < 40 && pixel.g < 40 && pixel.b > 200; }

// A frame of the 2D layer's white material, tinted red, drawn by the
// GL ES 2.0 device over a blue clear: its 2-unit edges are red, the rest
// untouched.
TEST(ScreenFrameTest, TheFrameColoursItsEdgesAndLeavesTheCentreClear) {
  auto gl = CHeadlessGL::Create(kWidth, kHeight);
  ASSERT_NE(gl, nullptr);
  glViewport(0, 0, kWidth, kHeight);
  g_GameNeighbours = SGameNeighbours();
  g_GameOption = SGameOption();
  TempFolder save("save");
  auto system = std::make_unique<CGameSystem>();
  int loaded = 0;
  const std::string log = Quietly([&] {
    system->Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, kWidth - 1, kHeight - 1, 0, save.path().c_str());
    loaded = system->LoadResourceFromPath(ZORVO_CONTENT_DIR);
  });
  ASSERT_EQ(loaded, 1) << log;
  Engine::CRenderSystem* device = Engine::GetEngine()->GetRenderSystem();
  ASSERT_NE(device, nullptr);
  Engine::CCamera2D camera;
  camera.SetViewport(0, 0, kWidth, kHeight);
  device->SetCamera(&camera);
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
  Quietly([&] { system.reset(); });
  g_GameNeighbours = SGameNeighbours();
}

}  // namespace
