#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "UI/src/hud/RadarProjection.h"
#include "support/Quietly.h"

namespace {

constexpr float kR = 80.0f;
constexpr float kS = 64.0f * 50.0f;

TEST(RadarProjectionTest, AheadIsUpAndTheRangeReachesTheRim) {
  struct SCase {
    float localX, localZ, x, y;
  };
  const SCase cases[] = {
      {0.0f, kS, 0.0f, -kR},              // at range, straight ahead: the rim's top
      {0.0f, kS / 2, 0.0f, -kR / 2},      // closer: inside
      {kS / 2, 0.0f, -kR / 2, 0.0f},      // +X of the player's frame shows left
      {0.0f, -kS / 4, 0.0f, kR / 4},      // behind: below the centre
      {0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const SCase& c : cases) {
    float x = 1.0f;
    float y = 1.0f;
    ASSERT_TRUE(ProjectRadarOffset(c.localX, c.localZ, kR, kS, &x, &y));
    EXPECT_NEAR(x, c.x, 1e-3f) << c.localX << " " << c.localZ;
    EXPECT_NEAR(y, c.y, 1e-3f) << c.localX << " " << c.localZ;
  }
}

TEST(RadarProjectionTest, FarPointsLandOnTheRimInTheirTrueDirection) {
  // Offsets (R, -3R) on the disc: on the rim along the same line, not at 45 degrees.
  float x = 0.0f;
  float y = 0.0f;
  ASSERT_TRUE(ProjectRadarOffset(-kS, 3.0f * kS, kR, kS, &x, &y));
  EXPECT_NEAR(std::sqrt(x * x + y * y), kR, 1e-3f);
  EXPECT_NEAR(y / x, -3.0f, 1e-4f);
  EXPECT_GT(x, 0.0f);
}

TEST(RadarProjectionTest, AScaleOfZeroGivesNoPoint) {
  float x = 5.0f;
  float y = 5.0f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(ProjectRadarOffset(1.0f, 1.0f, 0.0f, kS, &x, &y));
  EXPECT_FALSE(ProjectRadarOffset(1.0f, 1.0f, kR, 0.0f, &x, &y));
  EXPECT_FALSE(ProjectRadarOffset(1.0f, 1.0f, nan, kS, &x, &y));
  EXPECT_EQ(x, 5.0f);
  EXPECT_EQ(y, 5.0f);
  // Reported once in the process: a second report stays silent.
  Quietly([] { ReportRadarScaleOnce(0.0f, kS); });
  EXPECT_EQ(Quietly([] { ReportRadarScaleOnce(0.0f, kS); }), "");
}

}  // namespace
