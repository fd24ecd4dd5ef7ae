#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>

#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem_gl/system/DemoBattle.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "tests/support/CHeadlessGL.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// The demo level's battle drawn by the battle state through the GL ES 2.0
// device: the map of its start script seen from its first room.
TEST(BattleRenderTest, TheDemoBattleDrawsItsMapFromTheCamera) {
  auto gl = StartDemoBattleGL(kWidth, kHeight);
  ASSERT_NE(gl, nullptr);
  std::string log;
  std::unique_ptr<CDemoBattle> battle = CDemoBattle::Load(kWidth, kHeight, &log);
  ASSERT_NE(battle, nullptr) << log;
  CGameState* state = battle->State();
  glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);

  // In the first room, looking down the row of rooms along +x.
  Engine::CCamera3D* camera = state->GetCamera();
  ASSERT_NE(camera, nullptr);
  camera->SetPerspective(60.0f, float(kWidth) / kHeight, 0.1f, 100.0f);
  camera->SetPosition(1.5f, 1.6f, 0.0f);
  camera->SetDirection(1.0f, 0.0f, 0.0f);
  camera->SetUp(0.0f, 1.0f, 0.0f);
  state->Render3D(0.016f, -1);
  glFinish();

  // Lit map everywhere: floor below, wall ahead, nothing left of the clear.
  for (int y : {2, kHeight / 2, kHeight - 3}) {
    const SPixel pixel = gl->ReadPixel(kWidth / 2, y);
    EXPECT_FALSE(pixel.r > 200 && pixel.g < 40 && pixel.b > 200) << y << ": " << pixel;
    EXPECT_GT(int(pixel.r) + pixel.g + pixel.b, 150) << y << ": " << pixel;
  }
  battle.reset();
  g_GameNeighbours = SGameNeighbours();
}

}  // namespace
