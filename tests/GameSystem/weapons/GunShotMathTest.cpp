// The shot maths on their own: accuracy curves, posture scaling, recoil
// kicks and their limits, the punch spring.
#include <gtest/gtest.h>

#include <cmath>

#include "Actor/support/FixedRandom.h"
#include "GameSystem/src/weapons/GunShotMath.h"

namespace {

SAccuracyCurve Curve(int kind, float a, float b, float c, float min, float max) {
  SAccuracyCurve curve;
  curve.m_nKind = kind;
  curve.m_fA = a;
  curve.m_fB = b;
  curve.m_fC = c;
  curve.m_fMin = min;
  curve.m_fMax = max;
  return curve;
}

}  // namespace

TEST(GunShotMathTest, AccuracyCurvesByKind) {
  const struct {
    SAccuracyCurve curve;
    float previous;
    int n;
    float t;
    float value;
    float overflow;
  } cases[] = {
      // Kind 0 with no coefficients stays at its minimum whatever the shots.
      {Curve(0, 0, 0, 0, 12, 100), 50, 0, 0, 12, 0},
      {Curve(0, 0, 0, 0, 12, 100), 50, 15, 3, 12, 0},
      // min + a n^3 + b n^2 + c n, clamped, with the overshoot.
      {Curve(0, 1, 2, 3, 10, 1000), 0, 2, 0, 10 + 8 + 8 + 6, 0},
      {Curve(0, 1, 0, 0, 0, 100), 0, 5, 0, 100, 25},
      // Kind 1 with a falling slope drops with time but not below the minimum.
      {Curve(1, -10, 50, 0, 5, 100), 80, 3, 2, 30, 0},
      {Curve(1, -10, 50, 0, 5, 100), 80, 3, 10, 5, 0},
      // Kind 2 adds to the previous value.
      {Curve(2, 0, 7, 0, 0, 100), 20, 0, 0, 27, 0},
  };
  for (const auto& c : cases) {
    float delta = -1, overflow = -1;
    const float v = EvaluateAccuracyCurve(c.curve, &delta, &overflow, c.previous, c.n, c.t);
    EXPECT_FLOAT_EQ(v, c.value) << "kind " << c.curve.m_nKind << " n " << c.n << " t " << c.t;
    EXPECT_FLOAT_EQ(overflow, c.overflow);
    EXPECT_FLOAT_EQ(delta, c.value - c.previous);
  }
  // An unknown kind gives 0 and writes nothing.
  float delta = -1, overflow = -1;
  EXPECT_EQ(EvaluateAccuracyCurve(Curve(-1, 1, 1, 1, 5, 10), &delta, &overflow, 3, 4, 1), 0.0f);
  EXPECT_EQ(delta, -1.0f);
  EXPECT_EQ(overflow, -1.0f);
}

TEST(GunShotMathTest, PostureScalesTheSpread) {
  SPostureSpreadTable table;
  table.m_Default = {2.0f, 1.0f};
  table.m_aPairs[1][1][2] = {3.0f, 0.5f};
  table.m_aPairs[0][0][1] = {0.5f, 0.0f};
  table.m_fCap = 20.0f;
  EXPECT_FLOAT_EQ(ApplyPostureModifier(table, 10, 2, 1, 2), 21.0f) << "sprinting: default pair, no cap";
  EXPECT_FLOAT_EQ(ApplyPostureModifier(table, 5, 1, 1, 2), 15.5f);
  EXPECT_FLOAT_EQ(ApplyPostureModifier(table, 10, 1, 1, 2), 20.0f) << "capped";
  EXPECT_FLOAT_EQ(ApplyPostureModifier(table, 4, 0, 3, 0), 9.0f) << "another stance: default pair";
  table.m_bIgnoreStance = 1;
  EXPECT_FLOAT_EQ(ApplyPostureModifier(table, 4, 0, 2, 1), 2.0f) << "standing pair of the aim";
}

TEST(GunShotMathTest, TheRecoilLimitKeepsThePunchWithinIt) {
  SRecoilRecord record;
  record.m_fB = 2.0f;
  record.m_fLimit = 5.0f;
  const struct {
    float cur;
    float b;
    float kick;
  } cases[] = {{4.5f, 2, 0.5f}, {5.0f, 2, 0}, {7.0f, 2, 0}, {5.0f, -2, 0}, {1.0f, 2, 2},
               {-4.5f, -2, -0.5f}, {-5.0f, -2, 0}, {-1.0f, 9, 9}};
  for (const auto& c : cases) {
    record.m_fB = c.b;
    EXPECT_FLOAT_EQ(EvaluatePitchRecoil(record, c.cur, 1, nullptr), c.kick) << "punch " << c.cur << " base " << c.b;
  }
  record.m_fB = 2.0f;
  record.m_fLimit = -1.0f;
  EXPECT_FLOAT_EQ(EvaluatePitchRecoil(record, 40.0f, 1, nullptr), 2.0f) << "no limit";
  // Growth per shot and the power term count from the second shot.
  record.m_fA = 0.5f;
  record.m_fD = 2.0f;
  EXPECT_FLOAT_EQ(EvaluatePitchRecoil(record, 0.0f, 1, nullptr), 2.0f + 1.0f);
  EXPECT_FLOAT_EQ(EvaluatePitchRecoil(record, 0.0f, 4, nullptr), 2.0f + 1.5f + 8.0f);
}

TEST(GunShotMathTest, RecoilByPostureAimAndTheYawFlip) {
  SRecoilTable table;
  table.m_aStillPitch[1][2].m_fB = 4.0f;
  table.m_aStillYaw[2] = {0.0f, 1.0f, 0.0f, -1.0f, 1};
  table.m_aMovingPitch[0].m_fB = 3.0f;
  table.m_MovingYaw = {0.0f, 2.0f, 0.0f, -1.0f, 0};
  // A draw of 0 gives k = 0: the direction flips after the kick.
  CFixedRandom zero(0);
  float pitch = 0, yaw = 0, direction = 1.0f;
  ComputeRecoil(table, &pitch, &yaw, &direction, 0, 0, 1, 0, 2, 1, nullptr);
  EXPECT_FLOAT_EQ(pitch, 4.0f * 0.8f);
  EXPECT_FLOAT_EQ(yaw, 1.0f * 0.8f);
  EXPECT_EQ(direction, -1.0f);
  // Moving, from the hip: the moving records; no flip chance.
  ComputeRecoil(table, &pitch, &yaw, &direction, 0, 0, 1, 1, 2, 0, nullptr);
  EXPECT_FLOAT_EQ(pitch, 3.0f);
  EXPECT_FLOAT_EQ(yaw, -2.0f);
  EXPECT_EQ(direction, -1.0f);
}

TEST(GunShotMathTest, ThePunchSpringComesToRest) {
  SPunchSpring spring;
  spring.m_afVelocity[0] = 5.0f;
  SetPunchSpring(&spring, 65.0f, 9.0f);
  EXPECT_EQ(spring.m_afVelocity[0], 0.0f);
  float angles[3] = {0.005f, 0.0f, 0.0f};
  StepPunchSpring(&spring, 0.1f, angles);
  EXPECT_EQ(angles[0], 0.005f) << "small enough to stay";
  angles[0] = 0.2f;
  for (int i = 0; i < 200; ++i) StepPunchSpring(&spring, 1.0f / 30.0f, angles);
  EXPECT_LT(std::fabs(angles[0]), 0.02f);
}
