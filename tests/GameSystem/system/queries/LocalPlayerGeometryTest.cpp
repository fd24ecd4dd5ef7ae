/*
 * Checks the geometry helpers that work from the local player or the screen: facing, side and
 * distance of a point, aim angles, timed steps and reward positions. The fixture places one player
 * at a known spot and direction and hands it to the battle double, from which the helpers fetch
 * it. Expected values follow from simple right-angled layouts. Aim angles come from the battle's
 * eye and view direction instead of the player object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Actor/support/WorldTestBed.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/queries/LocalPlayerGeometry.h"

namespace {

constexpr float kPi = 3.14159265f;

// The local player at (100, 0, 100) facing +x.
class LocalPlayerGeometryTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    g_GameNeighbours.battle = &m_battle;
    const float at[3] = {100.0f, 0.0f, 100.0f};
    m_player = BoxedTarget(GAMEOBJ_TYPE_PLAYER, at);
    const float right[3] = {1.0f, 0.0f, 0.0f};
    m_player->SetDirection(right);
    m_player->Update(0.0f);
    m_battle.m_pLocalPlayer = m_player;
  }
  CTestLiving* m_player = nullptr;
};

TEST_F(LocalPlayerGeometryTest, FacingSideAndDistanceOfAPoint) {
  EXPECT_NEAR(GetLocalPlayerFacingCos(200.0f, 100.0f), 1.0f, 1e-5f);
  EXPECT_NEAR(GetLocalPlayerFacingCos(0.0f, 100.0f), -1.0f, 1e-5f);
  EXPECT_NEAR(GetLocalPlayerFacingCos(100.0f, 300.0f), 0.0f, 1e-5f);
  // Starts from 9, which neither a cosine nor a side can be, so a missing write would show.
  float cosine = 9.0f;
  int side = 9;
  // Facing +x, a point towards +z is on side 1, one towards -z on side 0.
  const float plusZ[3] = {100.0f, 50.0f, 300.0f};
  GetLocalPlayerPointSide(plusZ, &cosine, &side);
  EXPECT_NEAR(cosine, 0.0f, 1e-5f);
  EXPECT_EQ(side, 1);
  const float minusZ[3] = {150.0f, 50.0f, -300.0f};
  GetLocalPlayerPointSide(minusZ, &cosine, &side);
  EXPECT_EQ(side, 0);
  EXPECT_GT(cosine, 0.0f);
  // Offsets of 3 and 4 give 9 + 16 = 25; the result stays squared.
  EXPECT_FLOAT_EQ(GetLocalPlayerDistanceSq(103.0f, 104.0f), 25.0f);
  // The point straight ahead lies on the frame's +z.
  float local[3];
  WorldToLocalPlayerFrame(local, 150.0f, 7.0f, 100.0f);
  EXPECT_NEAR(local[0], 0.0f, 1e-4f);
  EXPECT_NEAR(local[1], 7.0f, 1e-4f);
  EXPECT_NEAR(local[2], 50.0f, 1e-4f);
  // Without a player the cosine is 0. The point on side 1 is passed on purpose: side still holds 0
  // from the previous call, so a write would change it.
  m_battle.m_pLocalPlayer = nullptr;
  EXPECT_EQ(GetLocalPlayerFacingCos(200.0f, 100.0f), 0.0f);
  GetLocalPlayerPointSide(plusZ, &cosine, &side);
  EXPECT_EQ(side, 0);  // untouched without a player
}

TEST_F(LocalPlayerGeometryTest, AimAngleDeltasFromTheView) {
  m_battle.m_bLocalPlayer = true;
  const float eye[3] = {0.0f, 0.0f, 0.0f};
  const float view[3] = {0.0f, 0.0f, 1.0f};
  for (int i = 0; i < 3; ++i) {
    m_battle.m_afEye[i] = eye[i];
    m_battle.m_afViewDirection[i] = view[i];
  }
  float pitch = 0.0f;
  float yaw = 0.0f;
  // The target is equally far along x and z while the view runs along z, so the yaw is atan2(10,
  // 10), a quarter of π.
  GetAimAngleDeltas(10.0f, 0.0f, 10.0f, &pitch, &yaw);
  EXPECT_NEAR(pitch, 0.0f, 1e-5f);
  EXPECT_NEAR(yaw, kPi / 4.0f, 1e-5f);
  // Straight up: pitch -π/2 (positive pitch looks down).
  GetAimAngleDeltas(0.0f, 10.0f, 0.0f, &pitch, &yaw);
  EXPECT_NEAR(pitch, -kPi / 2.0f, 1e-5f);
  EXPECT_NEAR(yaw, 0.0f, 1e-5f);
}

// Runs both upwards and downwards. A quarter is exact in binary, so four steps land on the end
// without rounding error, and only the last one returns 1.
TEST_F(LocalPlayerGeometryTest, StepBetweenReachesItsEndOnTheFourthQuarter) {
  for (const float from : {0.0f, 1.0f}) {
    const float to = 1.0f - from;
    float value = from;
    int results[4];
    for (int& result : results) result = StepBetween(&value, from, to, 0.25f);
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[2], 0);
    EXPECT_EQ(results[3], 1);
    EXPECT_EQ(value, to);
  }
  // 0.9 + 0.25 would overshoot to 1.15; the value is held at the end and the step counts as
  // finished.
  float past = 0.9f;
  EXPECT_EQ(StepBetween(&past, 0.0f, 1.0f, 0.25f), 1);
  EXPECT_EQ(past, 1.0f);
}

// The half extents are 480 * (1 - 0.2) = 384 and 320 * (1 - 0.4) = 192 around the centre (480,
// 320). Angle 0 gives the smaller y, 128, and π / 2 the larger x, 864. Adding two full turns to -π
// / 2 must still give x = 96.
TEST_F(LocalPlayerGeometryTest, KillRewardPointsSitOnTheInsetRectangle) {
  // 960 x 640, insets 0.2 and 0.4: half extents 384 and 192.
  float point[2];
  KillRewardScreenPoint(point, 0.0f);
  EXPECT_NEAR(point[0], 480.0f, 1e-3f);
  EXPECT_NEAR(point[1], 320.0f - 192.0f, 1e-3f);
  KillRewardScreenPoint(point, kPi);
  EXPECT_NEAR(point[0], 480.0f, 1e-2f);
  EXPECT_NEAR(point[1], 320.0f + 192.0f, 1e-3f);
  KillRewardScreenPoint(point, kPi / 2.0f);
  EXPECT_NEAR(point[0], 480.0f + 384.0f, 1e-3f);
  EXPECT_NEAR(point[1], 320.0f, 1e-2f);
  KillRewardScreenPoint(point, -kPi / 2.0f + 4.0f * kPi);
  EXPECT_NEAR(point[0], 480.0f - 384.0f, 1e-2f);
}

TEST_F(LocalPlayerGeometryTest, DragsTurnIntoAimAnglesWithTheInvertedLookOnTheVerticalOnly) {
  float first = 0.0f;
  float second = 0.0f;
  // The axes swap: the vertical drag of 20 feeds the first angle and the horizontal 10 the second,
  // both divided by the screen's dip scale.
  DragToAimAngles(10.0f, 20.0f, &first, &second);
  const float ratio = GetAimDragRatio();
  EXPECT_GT(ratio, 0.0f);
  EXPECT_NEAR(first, 20.0f * ratio / GameSystem()->GetDevParams()->dipScale, 1e-5f);
  EXPECT_NEAR(second, 10.0f * ratio / GameSystem()->GetDevParams()->dipScale, 1e-5f);
  g_GameOption.m_bInvertedLook = 1;
  float invertedFirst = 0.0f;
  float invertedSecond = 0.0f;
  DragToAimAngles(10.0f, 20.0f, &invertedFirst, &invertedSecond);
  EXPECT_EQ(invertedFirst, -first);
  EXPECT_EQ(invertedSecond, second);
  // The option is global, so it is put back for the tests that follow.
  g_GameOption.m_bInvertedLook = 0;
}

}  // namespace
