/*
 * Runs formula configuration XML through CFormulaConfigReader and checks what reaches
 * g_FormulaConstants: unit conversions, limits, offsets scaled to the screen, name matching, and
 * how a read ends on an empty section or a broken document. Sections are taken in document order,
 * so a read that stops early keeps what it has already stored. The last test loads the content
 * file through LoadGlobalParamsFormFile instead, without a host.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameSystem/config/ConfigReaderTest.h"
#include "GameSystem/src/config/CFormulaConfigReader.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoStream.h"

namespace {

class FormulaConfigTest : public ConfigReaderTest<CFormulaConfigReader, SFormulaConstants, &g_FormulaConstants> {
 protected:
  FormulaConfigTest() : ConfigReaderTest("F") {}
};

// Distances are stored times 64, and some also feed a squared companion: 10 becomes 640 and 640² =
// 409600. Angles turn from degrees into radians, except f_LimitFlashAngle, which is kept as a
// cosine: 60 gives 0.5.
TEST_F(FormulaConfigTest, ConversionsAndChecks) {
  SFormulaConstants& c = g_FormulaConstants;
  const float kPi = 3.1415927f;
  // Integer values drop their fraction toward zero (15.9 gives 15, -5.5 gives -5) and stop at the
  // int32 maximum for 1e20. The agent times have lower limits: a check interval of 3 is raised to
  // 8, a closing time of 0 to 1. The word "true" is no number and stores 0.
  const std::vector<SKeyCase> cases = {
      {"Weapon", "f_OverheatTemp", "1200", &c.f_OverheatTemp, nullptr, 1200},
      {"Weapon", "GunScore_nShotsFired", "3", nullptr, &c.GunScore_nShotsFired, 3},
      {"Weapon", "b_ShowCrosshairs", nullptr, nullptr, &c.b_ShowCrosshairs, 0},
      {"Weapon", "f_MaxShotsFired", "15.9", nullptr, &c.f_MaxShotsFired, 15},
      {"Weapon", "f_LimitFlashAngle", "60", &c.f_LimitFlashAngle, nullptr, 0.5},
      {"Weapon", "GunScore_fMaxRecoilDeltaPich", "90", &c.GunScore_fMaxRecoilDeltaPich, nullptr, 90 * 0.017453292},
      {"Weapon", "f_RecoverSpeed", "180", &c.f_RecoverSpeed, nullptr, kPi},
      {"Damage", "f_ZombieIndicator_MaxDist", "10", &c.f_ZombieIndicator_MaxDist, nullptr, 640},
      {"Damage", "f_ZombieIndicator_MaxDist", "10", &c.m_fZombieIndicatorMaxDistSquared, nullptr, 409600},
      {"Damage", "f_PlayerDyingCameraMaxDistance_V", "1", &c.f_PlayerDyingCameraMaxDistance_V, nullptr, 64},
      {"Physics", "fHitMarkMaxDist_Bullet", "2", &c.m_fHitMarkMaxDistBulletSquared, nullptr, 16384},
      {"Physics", "fAccelerationOfGravity_y", "-9.8", &c.fAccelerationOfGravity_y, nullptr, -9.8},
      {"Award", "f_KillShowMoveSpeed", "2", &c.f_KillShowMoveSpeed, nullptr, 128},
      {"Net", "b_HostAgent_Enable", "true", nullptr, &c.b_HostAgent_Enable, 0},
      {"Net", "f_JoinAgent_CheckInterval", "3", &c.f_JoinAgent_CheckInterval, nullptr, 8},
      {"Net", "f_JoinAgent_CheckInterval", "30", &c.f_JoinAgent_CheckInterval, nullptr, 30},
      {"Net", "f_JoinAgent_TimeToClose", "0", &c.f_JoinAgent_TimeToClose, nullptr, 1},
      {"Net", "f_NetPlayerAsyncDisctance", "9", &c.f_NetPlayerAsyncDisctance, nullptr, 576},
      {"GunEnhance", "f_UpgradeKeepLvlMinCredits", "99.9", nullptr, &c.f_UpgradeKeepLvlMinCredits, 99},
      {"GunEnhance", "f_UpgradeKeepLvlMinCredits", "-5.5", nullptr, &c.f_UpgradeKeepLvlMinCredits, -5},
      {"GunEnhance", "f_UpgradeKeepLvlMinCredits", "1e20", nullptr, &c.f_UpgradeKeepLvlMinCredits, 2147483647},
      {"Misc", "n_UserReviveStaminaInterval", "600", nullptr, &c.n_UserReviveStaminaInterval, 600},
      {"Misc", "f_SendMerchandisePowerParam", "1.5", &c.f_SendMerchandisePowerParam, nullptr, 1.5},
  };
  // The absolute slack covers the rounding of the cosine and of the products with 64.
  ExpectKeyCases(cases, 1e-6);
}

TEST_F(FormulaConfigTest, ScreenOffsetsFollowTheScreen) {
  struct SCase {
    int width;
    int height;
    int expected;
  };
  // Scaled offsets are cut toward zero: -60 × 1.28 = -76.8 gives -76.
  const SCase cases[] = {
      {1024, 768, -76},  // scale 1.28 = min(1024 / 800, 768 / 480)
      {960, 640, -72},   // 1.2
      {854, 480, -60},   // a height of 480 keeps the design offsets
      {400, 240, -30},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The screen size has to be set before the read, because the offsets are stored already
    // scaled.
    m_host.m_nWidth = c.width;
    m_host.m_nHeight = c.height;
    ASSERT_EQ(Read("<F><Award><n_BaseKillCoinsShowOffset_X value=\"-60\"/>"
                   "<n_BaseKillExpShowOffset_X value=\"10\"/></Award></F>"),
              1);
    EXPECT_EQ(g_FormulaConstants.n_BaseKillCoinsShowOffset_X, c.expected);
    // The second offset is 10 in the design, a sixth of 60: at 1.28 it is 12.8, cut to 12, and 76
    // / 6 is 12 as well.
    EXPECT_EQ(g_FormulaConstants.n_BaseKillExpShowOffset_X, -c.expected / 6);
  }
}

TEST_F(FormulaConfigTest, SectionAndKeyNamesIgnoreCase) {
  // A known key in the wrong section is passed over without ending the read, so the key after it
  // still lands.
  ASSERT_EQ(Read("<F><WEAPON><F_OVERHEATTEMP value=\"1500\"/></WEAPON><misc><N_BASESCORE value=\"1\"/>"
                 "<n_TeamAutoBalanceDelta value=\"4\"/></misc></F>"),
            1);
  EXPECT_FLOAT_EQ(g_FormulaConstants.f_OverheatTemp, 1500.0f);
  EXPECT_EQ(g_FormulaConstants.n_BaseScore, 100);  // a key of another section
  EXPECT_EQ(g_FormulaConstants.n_TeamAutoBalanceDelta, 4);
}

TEST_F(FormulaConfigTest, AnEmptySectionWarnsAndStopsTheRead) {
  // Weapon comes before the empty Award and is kept; Misc comes after it and is not read, so
  // n_BaseScore stays at 100.
  EXPECT_EQ(Read("<F><Weapon><f_OverheatTemp value=\"900\"/></Weapon><Award/>"
                 "<Misc><n_BaseScore value=\"1\"/></Misc></F>"),
            0);
  EXPECT_NE(m_output.find("Warning: Not Find 'Award' Params !\n"), std::string::npos) << m_output;
  EXPECT_NE(m_output.find("LoadGlobalParamsFormFile Error: Not Find 'Award' Params "), std::string::npos) << m_output;
  EXPECT_FLOAT_EQ(g_FormulaConstants.f_OverheatTemp, 900.0f);
  EXPECT_FLOAT_EQ(g_FormulaConstants.f_KillShowTime, 2.0f);
  EXPECT_EQ(g_FormulaConstants.n_BaseScore, 100);
}

TEST_F(FormulaConfigTest, EmptyRootsAndBrokenDocuments) {
  // A root without sections is a success and prints nothing; an unclosed document or one without a
  // root fails.
  EXPECT_EQ(Read("<?xml version=\"1.0\"?><F></F>"), 1);
  EXPECT_EQ(m_output, "");
  for (const char* text : {"<F><Weapon>", "<?xml version=\"1.0\"?>"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Read(text), 0);
    // Searching backwards from position 0 can match only there, so this tests how the output
    // begins.
    EXPECT_EQ(m_output.rfind("LoadGlobalParamsFormFile Error: file format ", 0), 0u) << m_output;
  }
  EXPECT_FLOAT_EQ(g_FormulaConstants.f_OverheatTemp, 1000.0f);
}

TEST_F(FormulaConfigTest, TheShippedFileReads) {
  Engine::CStream stream;
  ASSERT_EQ(stream.LoadFromFile(ZORVO_CONTENT_DIR "/Formula.xml"), 1);
  testing::internal::CaptureStdout();
  int result = LoadGlobalParamsFormFile(&stream);
  // The capture ends before the assertion, which would otherwise leave the test with the output
  // still redirected.
  std::string output = testing::internal::GetCapturedStdout();
  ASSERT_EQ(result, 1) << output;
  const SFormulaConstants& c = g_FormulaConstants;
  // The cosine of 30 degrees.
  EXPECT_NEAR(c.f_LimitFlashAngle, 0.8660254f, 1e-6);
  EXPECT_FLOAT_EQ(c.f_ZombieIndicator_MaxDist, 640.0f);
  // A distance of 20 in the file: 20 × 64 = 1280, squared.
  EXPECT_FLOAT_EQ(c.m_fHitMarkMaxDistBloodSquared, 1638400.0f);
  EXPECT_EQ(c.n_BrokeragePriceParamB, 10000);
  EXPECT_EQ(c.n_BaseKillCoinsShowOffset_X, -72);  // no host: the 960x640 design screen
}

}  // namespace
