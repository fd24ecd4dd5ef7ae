// The look control on the depot battle through the battle driver: a thumb
// put down on the right half and dragged turns the game camera from the
// drag's start, quick drags included, by the drag times the option
// record's touch sensitivity (the first move event of a touch counts as no
// movement; each later one turns the view by its length).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameSystem/src/config/SDevParams.h"
#include "GameSystem/src/player/CBattleWorld.h"
#include "GameSystem/src/player/camera/CCamera.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/LocalPlayerGeometry.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "ios/headless/CHeadlessBattle.h"
#include "ios_gl/DepotBattleStart.h"
#include "support/TempFolder.h"

namespace {


struct SDrag {
  int moves;
  float step;  // points along x per move, one move a frame
};

// The camera's heading in the horizontal plane.
float CameraHeading() {
  auto* world = dynamic_cast<CBattleWorld*>(g_GameNeighbours.battleWorld);
  if (world == nullptr || world->GetCamera() == nullptr) return NAN;
  const float* d = world->GetCamera()->GetDirection();
  return std::atan2(d[0], d[2]);
}

class LookDragTest : public ::testing::TestWithParam<SDrag> {};

TEST_P(LookDragTest, TurnsTheCameraByTheDragTimesTheSensitivity) {
  const SDrag drag = GetParam();
  TempFolder save{"save"};
  CHeadlessBattle battle(DepotOptions(save));
  const std::string failed = StartUntilPlaying(&battle);
  ASSERT_TRUE(failed.empty()) << failed;
  ASSERT_NE(battle.Fighter(), nullptr);

  const float x = battle.GetWidth() * 0.7f;
  const float y = battle.GetHeight() * 0.5f;
  battle.TouchDown(kLookFinger, x, y);
  battle.Step();
  const float before = CameraHeading();
  for (int i = 1; i <= drag.moves; ++i) {
    battle.TouchMove(kLookFinger, x + drag.step * i, y);
    battle.Step();
  }
  battle.Step();
  const float after = CameraHeading();
  battle.TouchUp(kLookFinger, x + drag.step * drag.moves, y);
  battle.Step();

  const SDevParams* device = battle.System().GetDevParams();
  ASSERT_NE(device, nullptr);
  const float dip = device->dipScale != 0.0f ? device->dipScale : 1.0f;
  const float counted = drag.step * (drag.moves - 1);
  const float expected = counted * g_GameOption.GetLookSensitivityX(false) * GetAimDragRatio() / dip;
  float turned = std::fabs(after - before);
  if (turned > 3.14159265f) turned = 2.0f * 3.14159265f - turned;
  EXPECT_GT(expected, 0.0f);
  EXPECT_NEAR(turned, expected, 0.02f * expected) << drag.moves << " moves of " << drag.step;
}

// A slow 20-point drag, and quick flicks of 20 to 90 points.
INSTANTIATE_TEST_SUITE_P(Drags, LookDragTest,
                         ::testing::Values(SDrag{4, 5.0f}, SDrag{2, 10.0f}, SDrag{3, 30.0f}, SDrag{10, 2.0f}));

}  // namespace
