#include "ai/player/CAIActorPlayer.h"

#include <gtest/gtest.h>

#include "GameSystem/src/config/SGameSettings.h"

namespace {

// The bot row is the base id plus the current IQ within the IQ limits.
TEST(AIActorPlayerTest, TheBotRowFollowsTheClampedIQ) {
  const SGameSettings saved = g_GameSettings;
  g_GameSettings.n_AIPlayer_BaseMonsterID = 900;
  g_GameSettings.n_AIPlayer_MinIQ = 1;
  g_GameSettings.n_AIPlayer_MaxIQ = 5;
  const int32_t cases[][2] = {{7, 905}, {3, 903}, {0, 901}, {-4, 901}, {5, 905}};
  for (const auto& c : cases) {
    g_GameSettings.m_nCurrentAIIQ = c[0];
    EXPECT_EQ(CAIActorPlayer::GetBotMonsterId(), c[1]) << c[0];
  }
  g_GameSettings = saved;
}

// A bot is a player of type 41 that this device's input never drives and
// whose weapons never run out of reserve ammunition.
TEST(AIActorPlayerTest, ABotIsAnAIPlayerWithEndlessReserve) {
  CAIActorPlayer bot;
  EXPECT_EQ(bot.GetType(), GAMEOBJ_TYPE_AI_PLAYER);
  EXPECT_EQ(bot.HasUnlimitedReserve(), 1);
  EXPECT_EQ(bot.IsLocallyControlled(), 0);
  EXPECT_TRUE(bot.RevivesLikeAPlayer());
  CActorPlayer person;
  EXPECT_EQ(person.HasUnlimitedReserve(), 0);
  // Without a brain it stands; the knife and fire answer as a player's.
  bot.OnStartMove();
  EXPECT_EQ(bot.GetMoveState(), CActorPlayer::kMoveWalk);
  bot.OnStopMove();
  EXPECT_EQ(bot.GetMoveState(), CActorPlayer::kMoveIdle);
  EXPECT_FLOAT_EQ(bot.GetMoveSpeed(), 0.0f);
  EXPECT_FLOAT_EQ(bot.GetFireInterval(), 0.1f);
  const float stand[3] = {1.0f, 2.0f, 3.0f};
  float aim[3] = {};
  bot.UpdateAimPoint(aim, stand, true);
  EXPECT_EQ(aim[1], 2.0f);
  float muzzle[3] = {9.0f, 9.0f, 9.0f};
  bot.GetMuzzlePoint(muzzle);
  EXPECT_EQ(muzzle[0], 0.0f);
}

// The aim pitch looks down for positive values; a vertical direction is
// straight up or down, and one too short to tell is level.
TEST(AIActorPlayerTest, ThePitchTowardAPoint) {
  const float half = 1.5707963f;
  const struct {
    float d[3];
    float pitch;
  } cases[] = {{{1.0f, 0.0f, 0.0f}, 0.0f},        {{0.0f, -1.0f, 1.0f}, half / 2.0f},
               {{0.0f, 1.0f, -1.0f}, -half / 2.0f}, {{0.0f, 5.0f, 0.0f}, -half},
               {{0.0f, -5.0f, 0.0f}, half},          {{0.000009f, 0.000009f, 0.0f}, 0.0f},
               {{0.0f, 0.0f, 0.0f}, 0.0f}};
  for (const auto& c : cases) EXPECT_NEAR(CAIActorPlayer::PitchToward(c.d), c.pitch, 1e-5f) << c.d[1];
  // Without a body it aims nowhere.
  CAIActorPlayer bot;
  const float point[3] = {0.0f, 100.0f, 10.0f};
  bot.AimAt(point);
  EXPECT_FLOAT_EQ(bot.GetPitch(), 0.0f);
}

// Without a controller or ground under it a bot moves freely within the
// altitude limits.
TEST(AIActorPlayerTest, WithoutGroundABotMovesWithinTheAltitudeLimits) {
  const SGameSettings saved = g_GameSettings;
  g_GameSettings.f_ZombieGetGoundAltitudeMin = -10.0f;
  g_GameSettings.f_ZombieGetGoundAltitudeMax = 100.0f;
  CAIActorPlayer bot;
  const float start[3] = {1.0f, 20.0f, 3.0f};
  bot.SetPosition(start);
  EXPECT_FLOAT_EQ(bot.GetPositionRef()[1], 20.0f);
  const float up[3] = {2.0f, 500.0f, 0.0f};
  bot.Move(up, 1.0f / 30.0f);
  EXPECT_FLOAT_EQ(bot.GetPositionRef()[0], 3.0f);
  EXPECT_FLOAT_EQ(bot.GetPositionRef()[1], 100.0f);
  const float down[3] = {0.0f, -500.0f, 0.0f};
  bot.Move(down, 1.0f / 30.0f);
  EXPECT_FLOAT_EQ(bot.GetPositionRef()[1], -10.0f);
  g_GameSettings = saved;
}

}  // namespace
