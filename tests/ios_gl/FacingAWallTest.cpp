// The depot battle through the battle driver, drawn with real GL and read
// back: the fighter turned round at the entrance walks into the wall behind
// him and stands against it. The wall fills the view but the screen is not
// one colour, and the gun he holds is still drawn over it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "ios/headless/CHeadlessBattle.h"
#include "ios_gl/DepotBattleStart.h"
#include "support/TempFolder.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kMoveFinger = 1;

struct SFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

TEST(FacingAWallTest, TheWallFillsTheViewAndTheGunIsDrawnOverIt) {
  TempFolder save{"save"};
  CHeadlessBattle::SOptions options = DepotOptions(save);
  options.onePixel = false;  // its frames are read back
  CHeadlessBattle battle(options);
  const std::string failed = StartUntilPlaying(&battle);
  ASSERT_TRUE(failed.empty()) << failed;
  CActorPlayer* fighter = battle.Fighter();
  ASSERT_NE(fighter, nullptr);
  // He holds the rifle he picks up at the entrance.
  ASSERT_TRUE(battle.RunUntil([&] { return fighter->GetCurrentWeapon() != nullptr; }, 300));
  // Turned round and walking with the move stick (a thumb on the left half
  // pushed forward) into the entrance's end wall until it stops him.
  fighter->Rotate(0.0f, kPi);
  const float stick[2] = {battle.GetWidth() * 0.2f, battle.GetHeight() * 0.7f};
  battle.TouchDown(kMoveFinger, stick[0], stick[1]);
  battle.Step();
  battle.TouchMove(kMoveFinger, stick[0], stick[1] - 60.0f);
  float last = fighter->GetPositionRef()[0];
  int still = 0;
  for (int step = 0; step < 300 && still < 15; ++step) {
    battle.Step();
    const float x = fighter->GetPositionRef()[0];
    still = std::fabs(x - last) > 0.01f ? 0 : still + 1;
    last = x;
  }
  battle.TouchUp(kMoveFinger, stick[0], stick[1] - 60.0f);
  battle.Step();
  SFrame frame{battle.GetWidth(), battle.GetHeight(), battle.StepAndCapture()};
  ASSERT_EQ(frame.rgba.size(), static_cast<size_t>(frame.width) * frame.height * 4);
  // The view is not one colour: the wall's cells and the gun.
  std::set<uint32_t> colours;
  int gun = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const uint8_t* p = frame.At(x, y);
      colours.insert(static_cast<uint32_t>(p[0] / 16) << 8 | static_cast<uint32_t>(p[1] / 16) << 4 | p[2] / 16u);
      // The rifle is blue where the wall is grey or sand: in the lower
      // right quarter of the view, where it is held.
      if (x > frame.width / 2 && y > frame.height / 2 && p[2] > p[0] + 60 && p[2] > p[1] + 30) ++gun;
    }
  }
  EXPECT_GT(colours.size(), 16u);
  EXPECT_GT(gun, frame.width * frame.height / 40) << "the gun is hardly drawn";
}

}  // namespace
