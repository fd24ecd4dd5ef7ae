/*
 * Checks the answers an option record works out from its stored fields together with the
 * surroundings: configured limits, the devices the platform reports, the battle's training state
 * and the channel. The tests set a field or a double, ask the record and compare. Several follow
 * an order of precedence by switching on one source after another, so the order of the lines
 * matters there.
 */
#include <gtest/gtest.h>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/system/GameNeighbourDoubles.h"

namespace {

class OptionRecordTest : public NeighbourTest {
 protected:
  void SetUp() override {
    NeighbourTest::SetUp();
    // These globals are shared between tests, so they start from their defaults here.
    g_GameSettings = SGameSettings();
    g_FormulaConstants = SFormulaConstants();
    g_GameNeighbours.battle = &m_battle;
  }
  void TearDown() override {
    g_GameSettings = SGameSettings();
    NeighbourTest::TearDown();
  }
  SGameOption m_option;
};

TEST_F(OptionRecordTest, StickInputInsideTheDeadZoneIsZero) {
  m_option.m_fMoveStickDeadZone = 0.2f;
  struct SCase {
    float in, out;
  };
  // Outside the zone the input is scaled from zero and not from the zone's edge: 0.25 gives 25.
  // Exactly 0.2 already counts as outside, so -0.2 gives -20.
  for (const SCase& c : {SCase{0.15f, 0.0f}, SCase{-0.15f, 0.0f}, SCase{0.25f, 25.0f}, SCase{-0.2f, -20.0f}}) {
    float x = c.in, y = c.in;
    m_option.ApplyMoveStickDeadZone(&x, &y);
    EXPECT_FLOAT_EQ(x, c.out) << c.in;
    EXPECT_FLOAT_EQ(y, c.out) << c.in;
  }
  g_GameSettings.f_RotateStickScale = 50.0f;
  m_option.m_fLookStickDeadZone = 0.1f;
  float x = 0.5f, y = 0.05f;
  // The axes are judged separately: x gives 0.5 * 50 = 25 while y, below 0.1, drops to 0.
  m_option.ApplyLookStickDeadZone(&x, &y);
  EXPECT_FLOAT_EQ(x, 25.0f);
  EXPECT_FLOAT_EQ(y, 0.0f);
}

TEST_F(OptionRecordTest, TheTrainingLevelIsNeverLeftHanded) {
  m_option.m_bLeftHanded = 1;
  m_option.m_nMoveStickMode = 1;
  EXPECT_EQ(m_option.IsLefty(), 1);
  EXPECT_EQ(m_option.GetMoveStickMode(), 1);
  m_battle.m_bTraining = true;
  EXPECT_EQ(m_option.IsLefty(), 0);
  EXPECT_EQ(m_option.GetMoveStickMode(), 0);
  // Training ends before the gamepad is plugged in, so the 0 below is due to the gamepad alone.
  m_battle.m_bTraining = false;
  m_platform.m_bGamepad = 1;
  EXPECT_EQ(m_option.GetMoveStickMode(), 0);
}

TEST_F(OptionRecordTest, DifficultyPicksItsFactors) {
  m_option.m_nDifficulty = SGameOption::kDifficultyNightmare;
  EXPECT_FLOAT_EQ(m_option.GetZombieAttackFactor(), g_FormulaConstants.f_DifficultyFactor_ZomibeAttack_Nightmare);
  EXPECT_FLOAT_EQ(m_option.GetZombieTakeDamageFactor(),
                  g_FormulaConstants.f_DifficultyFactor_ZomibeTakeDamage_Nightmare);
  // A difficulty outside the known ones uses the normal factor.
  m_option.m_nDifficulty = 9;
  EXPECT_FLOAT_EQ(m_option.GetZombieAttackFactor(), g_FormulaConstants.f_DifficultyFactor_ZomibeAttack_Normal);
}

TEST_F(OptionRecordTest, VolumesScaleBetweenTheLimits) {
  struct SCase {
    int32_t value, minimum, maximum;
    float scaled;
  };
  // Results stay within 0 and 1: 150 of 100 gives 1.0 and -5 gives 0.0. With both limits at 50
  // there is no span to scale over, and the result is 0.0.
  for (const SCase& c : {SCase{40, 0, 100, 0.4f}, SCase{150, 0, 100, 1.0f}, SCase{-5, 0, 100, 0.0f},
                         SCase{60, 20, 60, 1.0f}, SCase{30, 50, 50, 0.0f}}) {
    g_GameSettings.n_MinVolume = c.minimum;
    g_GameSettings.n_MaxVolume = c.maximum;
    m_option.m_nSoundVolume = c.value;
    m_option.m_nMusicVolume = c.value;
    EXPECT_FLOAT_EQ(m_option.GetSoundVolume(), c.scaled) << c.value;
    EXPECT_FLOAT_EQ(m_option.GetMusicVolume(), c.scaled) << c.value;
  }
}

TEST_F(OptionRecordTest, TheInputModeFollowsTheDevices) {
  m_option.m_bGyroscope = 1;
  // The gyroscope option alone is not enough; the platform must report motion as well.
  EXPECT_EQ(m_option.GetInputMode(), SGameOption::kInputTouch);
  m_platform.m_bMotion = 1;
  EXPECT_EQ(m_option.GetInputMode(), SGameOption::kInputGyroscope);
  // The earlier switches stay on, which shows the ranking: a secondary device overrules the
  // gyroscope, and a gamepad overrules both.
  m_platform.m_bSecondary = 1;
  EXPECT_EQ(m_option.GetInputMode(), SGameOption::kInputTouch);
  m_platform.m_bGamepad = 1;
  EXPECT_EQ(m_option.GetInputMode(), SGameOption::kInputGamepad);
  m_option.m_Sensitivity[SGameOption::kInputGamepad] = SLookSensitivity{2.0f, 1.0f, 0.5f};
  EXPECT_FLOAT_EQ(m_option.GetLookSensitivityX(false), 2.0f);
  // Y is 1.0 and the aim scale 0.5, which gives 0.5 when true is passed; X with false stays at its
  // full 2.0.
  EXPECT_FLOAT_EQ(m_option.GetLookSensitivityY(true), 0.5f);
  m_option.ApplyStartupInputMode();
  EXPECT_EQ(m_option.m_nControlScheme, 1);
}

TEST_F(OptionRecordTest, TheUsersChoiceComesFirst) {
  m_platform.m_bGore = 1;
  EXPECT_EQ(m_option.IsGoreOn(), 1);
  // The server's defaults replace the platform's answer as long as the user has not chosen.
  m_option.SetServerDefaults(2, 3);
  EXPECT_EQ(m_option.IsGoreOn(), 2);
  EXPECT_EQ(m_option.IsAutoFire(), 3);
  // Zero is a choice too and must beat the server's 2 and 3, so it cannot double as the mark for
  // no choice made.
  m_option.SetGore(0);
  m_option.SetAutoFire(0);
  EXPECT_EQ(m_option.IsGoreOn(), 0);
  EXPECT_EQ(m_option.IsAutoFire(), 0);
}

TEST_F(OptionRecordTest, TheLeTVBuildFillsAnEmptyRemoteKeySet) {
  m_option.GetKeySet(1).Reset();
  // On another channel the emptied set stays empty.
  m_option.ApplyStartupInputMode();
  EXPECT_FALSE(m_option.GetKeySet(1).HasBindings());
  m_platform.m_sChannel = "CHANNEL_Android_LeTV";
  m_option.ApplyStartupInputMode();
  // 1011 is the first down code of action 1 in preset 1, so set 1 is filled from the preset of its
  // own number.
  EXPECT_EQ(m_option.GetKeySet(1).GetBinding(1)->m_nFirstDown, 1011);
}

}  // namespace
