/*
 * Draws one view of the demo level twice, first with its drops available and then with them taken,
 * and counts the pixels that differ. Camera and level stay the same between the two draws, so the
 * difference is put down to the drops.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Actor/src/world/CActorDropItem.h"
#include "Actor/src/world/CDropItemSystem.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "GameSystem_gl/system/DemoBattle.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "tests/support/CHeadlessGL.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr float kFrame = 1.0f / 30.0f;

// The demo level plants its pre-placed drops in the first room; seen from
// the entrance, as the game shows the level, they are drawn.
TEST(DemoDropsTest, TheDemoLevelsDropsAreDrawnWhereTheyLie) {
  auto gl = StartDemoBattleGL(kWidth, kHeight);
  ASSERT_NE(gl, nullptr);
  std::string log;
  std::unique_ptr<CDemoBattle> battle = CDemoBattle::Load(kWidth, kHeight, &log);
  ASSERT_NE(battle, nullptr) << log;
  CGameState* state = battle->State();
  battle->System().Resume();
  for (int frame = 0; frame < 10; ++frame) battle->System().Update(kFrame);
  CDropItemSystem* drops = CDropItemSystem::GetSingleton();
  ASSERT_NE(drops, nullptr);
  std::vector<CActorDropItem*> items;
  for (const auto& entry : drops->GetItems()) items.push_back(entry.second);
  // The exact count is tied to the level's content: planting another drop there means changing it
  // here.
  ASSERT_EQ(items.size(), 2u);
  for (CActorDropItem* item : items) EXPECT_EQ(item->GetState(), CActorDropItem::kStateAvailable);

  Engine::CCamera3D* camera = state->GetCamera();
  ASSERT_NE(camera, nullptr);
  camera->SetPosition(2.0f, 1.6f, 0.0f);
  // The view falls 0.2 per metre along +x, so from 1.6 high its centre line reaches y = 0 eight
  // metres on, at x = 10.
  camera->SetDirection(1.0f, -0.2f, 0.0f);
  camera->SetUp(0.0f, 1.0f, 0.0f);
  // The demo rooms are in metres: a lens for metres, not the fighter's.
  camera->SetPerspective(60.0f, static_cast<float>(kWidth) / kHeight, 0.1f, 1000.0f);
  const std::vector<uint8_t> withDrops = battle->Draw(*gl);
  for (CActorDropItem* item : items) item->SetState(CActorDropItem::kStateTaken, true);
  const std::vector<uint8_t> without = battle->Draw(*gl);
  int changed = 0;
  for (size_t i = 0; i + 3 < withDrops.size(); i += 4) {
    // A pixel counts once however many of its colour channels differ; alpha is ignored.
    changed += withDrops[i] != without[i] || withDrops[i + 1] != without[i + 1] || withDrops[i + 2] != without[i + 2];
  }
  // Out of 96 * 64 = 6144 pixels, under one percent.
  EXPECT_GT(changed, 50);
  // The system is torn down while the neighbours it ran with are still in place.
  battle.reset();
  g_GameNeighbours = SGameNeighbours();
}

}  // namespace
