// The gun's own spread and recoil models as the armory rates them, and their
// install by the game system.
#include <gtest/gtest.h>

#include <cmath>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/weapons/CGunMeasures.h"

namespace {

SGunDesc GunWithCurve(int kind, float a, float b, float c, float min, float max) {
  SGunDesc gun;
  SGunFireMode mode;
  mode.m_nCurveKind = kind;
  mode.m_afCurve[0] = a;
  mode.m_afCurve[1] = b;
  mode.m_afCurve[2] = c;
  mode.m_afCurve[5] = min;
  mode.m_afCurve[6] = max;
  gun.m_FireModes.push_back(mode);
  return gun;
}

}  // namespace

TEST(GunMeasuresTest, SpreadFollowsTheFirstModesCurveOverTheRun) {
  const struct {
    SGunDesc gun;
    int shots;
    float interval;
    float expected;
  } cases[] = {
      // Cubic in the shots: 10 + 1*27 + 2*9 + 3*3.
      {GunWithCurve(0, 1.0f, 2.0f, 3.0f, 10.0f, 10000.0f), 3, 0.1f, 64.0f},
      // Linear in the time, added up shot after shot: 3 x (5 + 20 * 0.5).
      {GunWithCurve(2, 20.0f, 5.0f, 0.0f, 0.0f, 10000.0f), 3, 0.5f, 45.0f},
      // The same without carrying: one shot's worth.
      {GunWithCurve(1, 20.0f, 5.0f, 0.0f, 0.0f, 10000.0f), 3, 0.5f, 15.0f},
      // Held at the curve's maximum.
      {GunWithCurve(0, 0.0f, 0.0f, 100.0f, 0.0f, 250.0f), 5, 0.1f, 250.0f},
      {SGunDesc(), 3, 0.1f, 0.0f},
  };
  CGunMeasures measures;
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(measures.GetSpreadAfterShots(c.gun, c.shots, c.interval, false), c.expected);
  }
}

TEST(GunMeasuresTest, RecoilAddsTheStandingKicksOfTheRatedShotsWithoutTheirRandomPart) {
  g_FormulaConstants = SFormulaConstants();
  g_FormulaConstants.GunScore_nShotsFired = 3;
  SGunDesc gun;
  // Standing, unaimed: base 2, growth 1 per shot, random range 4, limit 100.
  gun.m_aafCol151[0][0] = 1.0f;
  gun.m_aafCol151[0][1] = 2.0f;
  gun.m_aafCol151[0][2] = 4.0f;
  gun.m_aafCol151[0][4] = 100.0f;
  gun.m_afCol176[0] = 0.8f;
  gun.m_afCol176[1] = 0.8f;
  CGunMeasures measures;
  // Kicks 2, 3, 4 degrees; the random part at its mean adds (almost) nothing.
  const float expected = 9.0f * 3.14159265f / 180.0f;
  EXPECT_NEAR(measures.GetRecoilPitchDelta(gun), expected, 1e-4f);
  // A limit on the punch caps the total.
  gun.m_aafCol151[0][4] = 4.0f;
  EXPECT_NEAR(measures.GetRecoilPitchDelta(gun), 4.0f * 3.14159265f / 180.0f, 1e-4f);
  g_FormulaConstants = SFormulaConstants();
}
