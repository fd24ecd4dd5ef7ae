/*
 * Checks where random numbers come from: the C library by default, an installed source otherwise,
 * or a source passed to the call. Effects use the engine-wide source until they have their own.
 * The installed sources are global pointers to objects on a test's stack, so a test must set them
 * back to null before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "VoEngine/src/core/VoRandomSource.h"

namespace {

// Hands out consecutive numbers, so m_nNext tells both the next draw and how many were made.
class CCountingSource : public Engine::IRandomSource {
 public:
  int32_t Next() override { return m_nNext++; }
  int32_t m_nNext = 0;
};

TEST(RandomSourceTest, WithoutAnInstalledSourceTheDrawsAreTheCLibrarys) {
  ASSERT_EQ(Engine::GetRandomSource(), nullptr);
  std::srand(42);
  const int32_t first = std::rand();
  const int32_t second = std::rand();
  // The same seed replays the sequence, so the engine's two draws must match the two taken above.
  std::srand(42);
  EXPECT_EQ(Engine::NextRandom(), first);
  EXPECT_FLOAT_EQ(Engine::RandomFraction(), static_cast<float>(second % 1000) / 1000.0f);
}

TEST(RandomSourceTest, AnInstalledOrGivenSourceServesEveryDraw) {
  CCountingSource engine;
  CCountingSource given;
  given.m_nNext = 5;
  Engine::SetRandomSource(&engine);
  engine.m_nNext = 2999;
  EXPECT_FLOAT_EQ(Engine::RandomFraction(), 0.999f);
  EXPECT_FLOAT_EQ(Engine::RandomFraction(), 0.0f);  // 3000 mod 1000
  // A source passed to the call is used instead of the installed one, which still stands at 3001.
  EXPECT_EQ(Engine::NextRandom(&given), 5);
  EXPECT_EQ(Engine::NextRandom(), 3001);
  // An empty range draws nothing; another draws once.
  EXPECT_FLOAT_EQ(Engine::RandomRange(2.0f, 2.0f), 2.0f);
  EXPECT_EQ(engine.m_nNext, 3002);
  engine.m_nNext = 250;
  // 250 gives the fraction 0.25, and 1 + 0.25 * (3 - 1) is 1.5.
  EXPECT_FLOAT_EQ(Engine::RandomRange(1.0f, 3.0f), 1.5f);
  // A negative draw is taken as unsigned: 2^32 - 1000 leaves 296.
  engine.m_nNext = -1000;
  EXPECT_FLOAT_EQ(Engine::RandomFraction(), 0.296f);
  Engine::SetRandomSource(nullptr);
  EXPECT_EQ(Engine::GetRandomSource(), nullptr);
}

TEST(RandomSourceTest, EffectsDrawFromTheirOwnSourceOnceOneIsInstalled) {
  CCountingSource engine;
  CCountingSource effects;
  engine.m_nNext = 100;
  effects.m_nNext = 700;
  Engine::SetRandomSource(&engine);
  // Without their own, effects share the engine-wide source.
  EXPECT_FLOAT_EQ(Engine::EffectRandomFraction(), 0.1f);
  EXPECT_EQ(engine.m_nNext, 101);
  Engine::SetEffectRandomSource(&effects);
  EXPECT_FLOAT_EQ(Engine::EffectRandomFraction(), 0.7f);
  // The second effect draw is 701, so 0.701 * 10 gives 7.01. The engine's source stays at 101.
  EXPECT_FLOAT_EQ(Engine::EffectRandomRange(0.0f, 10.0f), 7.01f);
  EXPECT_EQ(engine.m_nNext, 101);
  EXPECT_EQ(effects.m_nNext, 702);
  Engine::SetEffectRandomSource(nullptr);
  Engine::SetRandomSource(nullptr);
}

}  // namespace
