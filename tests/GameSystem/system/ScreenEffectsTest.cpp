// The screen effects: the rage level ramp, the battle map's overlay
// transition and the flash, stepped as the game system steps them.
#include <gtest/gtest.h>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/CScreenEffects.h"
#include "VoEngine/src/bsp/VoBspHeader.h"

namespace {

// Stands for the map the game has loaded. The effects reach it only through CurrentMap, so null
// plays the lobby, and a test changes the map by assigning here without rebuilding the object
// under test.
Engine::SBspHeader* g_pMap = nullptr;
Engine::SBspHeader* CurrentMap() { return g_pMap; }

class ScreenEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_GameSettings = SGameSettings();
    g_pMap = nullptr;
  }
  void TearDown() override {
    g_pMap = nullptr;
    g_GameSettings = SGameSettings();
  }
  // Steps of 0.05 s for the seconds.
  void Run(float seconds) {
    // The half added before the cast rounds to the nearest whole step. A quotient that lands just
    // under a whole number, such as 5.9999 for 0.3 s, would otherwise lose a step.
    for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) m_effects.Update(0.05f);
  }
  CScreenEffects m_effects{&CurrentMap};
};

// A restart keeps the intensity already reached: 0.6 + 0.3 gives 0.9, and full is reached after
// 0.4 s instead of a whole second.
TEST_F(ScreenEffectsTest, AFlashRestartedAtPointSixIsFullAfterFourTenthsOfTheEnterTime) {
  m_effects.StartScreenFlash();
  Run(0.6f);
  ASSERT_NEAR(m_effects.GetFlashIntensity(), 0.6f, 1e-4f);
  m_effects.StartScreenFlash();
  Run(0.3f);
  EXPECT_NEAR(m_effects.GetFlashIntensity(), 0.9f, 1e-4f);
  Run(0.1f);
  EXPECT_NEAR(m_effects.GetFlashIntensity(), 1.0f, 1e-4f);
  Run(0.3f);
  EXPECT_FLOAT_EQ(m_effects.GetFlashIntensity(), 1.0f) << "clamped, not 1.3";
}

TEST_F(ScreenEffectsTest, WithTheDefaultsAFlashIsFullFromOneSecondToFour) {
  m_effects.StartScreenFlash();
  EXPECT_EQ(m_effects.GetFlashColor(), 0xFFFFFFu);
  const struct {
    float until;
    float intensity;
    int state;
  } samples[] = {{0.5f, 0.5f, 1}, {1.5f, 1.0f, 2}, {3.9f, 1.0f, 2}, {4.5f, 0.5f, 3}, {5.5f, 0.0f, 0}};
  float now = 0.0f;
  for (const auto& sample : samples) {
    // Run takes a duration while the samples hold absolute times, so only the difference is
    // stepped: 0.5, 1.0, 2.4, 0.6 and 1.0 s. The tolerance of 0.06 leaves room for one step of
    // 0.05.
    Run(sample.until - now);
    now = sample.until;
    EXPECT_NEAR(m_effects.GetFlashIntensity(), sample.intensity, 0.06f) << "at " << now;
    EXPECT_EQ(m_effects.GetFlashState(), sample.state) << "at " << now;
  }
}

// With no map there is nowhere to write. The getters give their rest values, and neither a running
// fade nor a direct set of 3.0 may change them.
TEST_F(ScreenEffectsTest, InTheLobbyTheOverlayIsAtRestAndATransitionWritesNothing) {
  EXPECT_EQ(m_effects.GetSceneOverlayColor(), 0u);
  EXPECT_FLOAT_EQ(m_effects.GetSceneOverlayFactor(), 0.0f);
  EXPECT_FLOAT_EQ(m_effects.GetSceneBloomLuminance(), 0.08f);
  m_effects.StartOverlayFadeToRage(0.5f);
  m_effects.SetSceneOverlayFactor(3.0f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(m_effects.GetSceneOverlayFactor(), 0.0f);
}

TEST_F(ScreenEffectsTest, TheRageFadeMovesTheMapsOverlayAndTheLevelFadeReturnsIt) {
  Engine::SBspHeader map;
  map.m_uOverlayColour = 0x00FFFFFFu;
  map.m_fOverlayStrength = 0.0f;
  map.m_fLuminanceThreshold = 0.08f;
  // The level's own values are saved before the rage fade overwrites them, because the fade back
  // has to land on exactly these.
  m_effects.SaveLevelOverlay(map);
  g_pMap = &map;
  m_effects.StartOverlayFadeToRage(1.0f);
  Run(0.5f);
  EXPECT_NEAR(map.m_fOverlayStrength, 0.5f, 1e-4f);
  // The low byte is 255 in both the level's white and the rage colour, so it must not move in
  // mid-blend.
  EXPECT_EQ(map.m_uOverlayColour & 0xFFu, 255u);
  Run(0.6f);
  EXPECT_EQ(map.m_uOverlayColour, 255u | 100u << 8 | 100u << 16);
  EXPECT_FLOAT_EQ(map.m_fOverlayStrength, 1.0f);
  EXPECT_FLOAT_EQ(map.m_fLuminanceThreshold, 0.025f);
  m_effects.StartOverlayFadeToLevel(0.2f);
  Run(0.3f);
  EXPECT_EQ(map.m_uOverlayColour, 0x00FFFFFFu);
  EXPECT_FLOAT_EQ(map.m_fOverlayStrength, 0.0f);
  EXPECT_FLOAT_EQ(m_effects.GetSceneBloomLuminance(), 0.08f);
}

TEST_F(ScreenEffectsTest, TheRageRampStopsAtOne) {
  // After one of the two seconds the level is 0.5, not 0.75: the slope is that of a ramp to 1,
  // although 1.5 was asked for.
  m_effects.StartRageEffectRamp(1.5f, 2.0f);
  Run(1.0f);
  EXPECT_NEAR(m_effects.GetRageEffectLevel(), 0.5f, 1e-4f);
  Run(2.0f);
  EXPECT_FLOAT_EQ(m_effects.GetRageEffectLevel(), 1.0f);
  // The whole ramp is shorter than the one step that follows, so that step has to land on 0 and
  // not run below it.
  m_effects.StartRageEffectRamp(0.0f, 0.0006f);
  m_effects.Update(0.016f);
  EXPECT_FLOAT_EQ(m_effects.GetRageEffectLevel(), 0.0f);
}

TEST_F(ScreenEffectsTest, ARampEndsAtItsTargetOrBackAtItsStart) {
  float value = 0.0f;
  EXPECT_FALSE(CScreenEffects::RampStep(&value, 0.0f, 1.0f, 1.0f, 0.25f));
  EXPECT_FLOAT_EQ(value, 0.25f);
  // A value outside the ramp: -0.5 + 0.25 is still below the start, so the step puts it back at
  // the start and reports the end.
  value = -0.5f;
  EXPECT_TRUE(CScreenEffects::RampStep(&value, 0.0f, 1.0f, 1.0f, 0.25f));
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_TRUE(CScreenEffects::RampStep(&value, 0.0f, 1.0f, 0.0f, 0.25f)) << "no time: at once";
  EXPECT_FLOAT_EQ(value, 1.0f);
}

}  // namespace
