#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>

#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/SGameNeighbours.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "support/Quietly.h"
#include "support/TempFolder.h"
#include "tests/support/CHeadlessGL.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr int kDemoLevel = 1006;

// The demo level's battle drawn by the battle state through the GL ES 2.0
// device: the map of its start script seen from its first room.
TEST(BattleRenderTest, TheDemoBattleDrawsItsMapFromTheCamera) {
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
    loaded = system->LoadResourceFromPath(ZORVO_CONTENT_DIR) && system->LoadLevelById(kDemoLevel, 0);
  });
  ASSERT_EQ(loaded, 1) << log;
  auto* state = dynamic_cast<CGameState*>(system->GetStateManager()->GetCurrentState());
  ASSERT_NE(state, nullptr);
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
  Quietly([&] { system.reset(); });
  g_GameNeighbours = SGameNeighbours();
}

}  // namespace
