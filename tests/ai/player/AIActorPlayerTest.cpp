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

}  // namespace
