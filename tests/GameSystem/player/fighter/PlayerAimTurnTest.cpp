#include <gtest/gtest.h>

#include <cmath>

#include "GameSystem/player/PlayerOnDepot.h"

namespace {

using PlayerAimTurnTest = PlayerOnDepot;

// The assist's turn: dt x factor degrees a step toward the direction, the
// look following; the step that reaches it reports arrival.
TEST_F(PlayerAimTurnTest, TheTurnStepsByTheFactorAndArrivesExactly) {
  ASSERT_EQ(Build(2.0f, 2.0f), 0);
  const float right[3] = {1.0f, 0.0f, 0.0f};
  float view[3];
  m_player->GetViewDirection(view);
  ASSERT_NEAR(view[2], 1.0f, 1e-4f);
  // 90 degrees a second: half a second turns half of the right angle.
  EXPECT_EQ(m_player->TurnWeaponToward(0.5f, 90.0f, right), 0);
  m_player->GetViewDirection(view);
  EXPECT_NEAR(view[0], std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(view[2], std::sqrt(0.5f), 1e-4f);
  EXPECT_EQ(m_player->TurnCameraToward(0.25f, 90.0f, right), 0);
  EXPECT_EQ(m_player->TurnWeaponToward(0.5f, 90.0f, right), 1);
  m_player->GetViewDirection(view);
  EXPECT_NEAR(view[0], 1.0f, 1e-4f);
  EXPECT_NEAR(view[1], 0.0f, 1e-4f);
  // A direction of no length leaves the look as it is.
  const float none[3] = {0.0f, 0.0f, 0.0f};
  EXPECT_EQ(m_player->TurnWeaponToward(0.5f, 90.0f, none), 1);
  m_player->GetViewDirection(view);
  EXPECT_NEAR(view[0], 1.0f, 1e-4f);
}

}  // namespace
