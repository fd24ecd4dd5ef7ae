// The walker on fixture graphs written by our level-design writer, over a
// physics scene with a floor and a wall across x = 500.
#include <gtest/gtest.h>

#include <cmath>

#include "Actor/support/FixedRandom.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "ai/brain/BrainTestSupport.h"
#include "ai/brain/WaypointSearch.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr float kPi = 3.14159265358979f;

std::vector<int32_t> Ids(const std::vector<const SDesignWaypoint*>& nodes) {
  std::vector<int32_t> ids;
  for (const SDesignWaypoint* node : nodes) ids.push_back(node->m_nId);
  return ids;
}

class WalkerTest : public BrainTest {
 protected:
  void SetUp() override {
    BrainTest::SetUp();
    // Walks only: no targets, no strolls.
    LoadMonsters({{{0, "3001"}, {30, "2"}}, {{0, "3002"}, {30, "2"}, {8, "0"}}, {{0, "3003"}, {30, "2"}, {9, "-1"}}});
  }
  // Around the wall: 1 near the start, 2 and 3 past the wall's end at
  // z = -500, 4 near the target; 5 hangs off 2 and leads nowhere.
  void LoadDetour(uint16_t thirdFlags = 1) {
    AddWall();
    LoadDesign({Point(1, 100, 0, {2}), Point(2, 100, -500, {1, 5, 3}), Point(3, 900, -500, {2, 4}, thirdFlags),
                Point(4, 900, 0, {3}), Point(5, -400, -500, {2})});
  }
  // Frames until the order ends (at most the count); the frames taken.
  static int RunUntilIdle(CTestRobot* robot, int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) {
      if (!robot->HasMoveOrder()) return i;
      Run(robot, 1, dt);
    }
    return frames;
  }
};

TEST_F(WalkerTest, AVisibleTargetIsWalkedStraightWithoutASearch) {
  LoadDetour();
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3001);
  const float target[3] = {300.0f, 0.0f, 200.0f};
  robot->MoveTo(target, false);
  bool searched = false;
  for (int i = 0; i < 100 && robot->HasMoveOrder(); ++i) {
    Run(robot, 1, 0.1f);
    searched = searched || robot->GetPath().m_bActive != 0;
  }
  EXPECT_FALSE(searched);
  EXPECT_EQ(robot->m_Results, (std::vector<int>{0}));
  const float* at = body->GetPositionRef();
  EXPECT_NEAR(at[0], 300.0f, 6.4f);
  EXPECT_NEAR(at[2], 200.0f, 6.4f);
  EXPECT_NEAR(at[1], g_GameSettings.f_AI_FOOT_Height, 0.1f);  // on the floor
  EXPECT_TRUE(body->Noted("StartMove"));
  EXPECT_TRUE(body->Noted("StopMove"));
}

TEST_F(WalkerTest, ABlockedTargetIsReachedAlongTheRoute) {
  LoadDetour();
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3001);
  const float target[3] = {1000.0f, 0.0f, 0.0f};
  robot->MoveTo(target, false);
  Run(robot, 1, 0.1f);
  ASSERT_TRUE(robot->GetPath().m_bActive);
  EXPECT_EQ(Ids(robot->GetPath().m_Nodes), (std::vector<int32_t>{1, 2, 3, 4}));
  // Each waypoint is passed on the way.
  std::vector<bool> passed(6, false);
  for (int i = 0; i < 600 && robot->HasMoveOrder(); ++i) {
    Run(robot, 1, 0.1f);
    const float* at = body->GetPositionRef();
    const float points[6][2] = {{0, 0}, {100, 0}, {100, -500}, {900, -500}, {900, 0}, {-400, -500}};
    for (int id = 1; id <= 5; ++id) {
      const float dx = at[0] - points[id][0];
      const float dz = at[2] - points[id][1];
      if (dx * dx + dz * dz < 40.0f * 40.0f) passed[size_t(id)] = true;
    }
  }
  EXPECT_EQ(robot->m_Results, (std::vector<int>{0}));
  // Round the wall's end; once the target is in clear sight it is walked
  // straight, so 3 may be cut short.
  EXPECT_TRUE(passed[2]);
  EXPECT_FALSE(passed[5]);
  EXPECT_NEAR(body->GetPositionRef()[0], 1000.0f, 6.4f);
}

// Another body stands on waypoint 2: within the arrive tolerance (the
// game's 1 m) of it the walker goes on to 3 instead of pushing there until
// the stuck check ends its order.
TEST_F(WalkerTest, AnOccupiedWaypointCountsAsReachedWithinTheTolerance) {
  const float tolerance = g_GameSettings.f_AI_ArriveTryMoveTo_Dist2D;
  g_GameSettings.f_AI_ArriveTryMoveTo_Dist2D = 64.0f;
  LoadDetour();
  CRecordingBody* body = MakeBody(0, 0);
  body->m_vKeepOut[0] = 100.0f;
  body->m_vKeepOut[2] = -500.0f;
  body->m_fKeepOutRadius = 40.0f;
  CTestRobot* robot = MakeRobot(body, 3001);
  const float target[3] = {1000.0f, 0.0f, 0.0f};
  robot->MoveTo(target, false);
  RunUntilIdle(robot, 600);
  g_GameSettings.f_AI_ArriveTryMoveTo_Dist2D = tolerance;
  EXPECT_EQ(robot->m_Results, (std::vector<int>{0}));
  EXPECT_NEAR(body->GetPositionRef()[0], 1000.0f, 64.0f);
}

TEST_F(WalkerTest, AnUnreachableGoalEndsTheOrderAndWaitsBeforeTheNextSearch) {
  LoadDetour(0);  // waypoint 3 inactive
  SWalkerPath path;
  const float from[3] = {0, 0, 0};
  const float to[3] = {1000, 0, 0};
  EXPECT_EQ(path.Build(GetLevelDesign(), from, to, 25.6f), kFail);
  EXPECT_EQ(path.Build(nullptr, from, to, 25.6f), static_cast<int32_t>(0x80070057u));

  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3001);
  robot->MoveTo(to, false);
  Run(robot, 1, 0.1f);
  EXPECT_EQ(robot->m_Results, (std::vector<int>{-1}));
  EXPECT_FALSE(robot->HasMoveOrder());
  const float low =
      std::min(g_GameSettings.f_AI_FindPathFailedIntervalMin, g_GameSettings.f_AI_FindPathFailedIntervalMax);
  const float high =
      std::max(g_GameSettings.f_AI_FindPathFailedIntervalMin, g_GameSettings.f_AI_FindPathFailedIntervalMax);
  EXPECT_GE(robot->GetRepathWait(), low);
  EXPECT_LE(robot->GetRepathWait(), high);
}

TEST_F(WalkerTest, AStartAndTargetNearOneWaypointGiveAOneNodeRoute) {
  LoadDetour();
  SWalkerPath path;
  const float from[3] = {60, 0, 0};
  const float to[3] = {140, 0, 0};
  ASSERT_EQ(path.Build(GetLevelDesign(), from, to, 25.6f), 0);
  EXPECT_EQ(Ids(path.m_Nodes), (std::vector<int32_t>{1}));
  EXPECT_EQ(path.m_nIndex, 0);
  int finished = 0;
  const float onNode[3] = {100, 0, 0};
  EXPECT_EQ(path.UpdateArrival(onNode, &finished), 1);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(path.m_pCurrent, nullptr);  // the final leg
  EXPECT_EQ(path.UpdateArrival(to, &finished), 1);
  EXPECT_EQ(finished, 1);
  // Content loaded again: the route is gone.
  LoadDetour();
  EXPECT_EQ(path.UpdateArrival(to, &finished), 0);
}

TEST_F(WalkerTest, EqualTotalsExpandTheNewestFirst) {
  // From 1, waypoints 2 and 3 lie equally far from the goal 4 and both link
  // to it: 3, put in the open set after 2, is expanded first.
  LoadDesign({Point(1, 0, 0, {2, 3}), Point(2, 100, 100, {4}), Point(3, 100, -100, {4}), Point(4, 200, 0, {})});
  CLevelDesign* design = GetLevelDesign();
  std::vector<const SDesignWaypoint*> nodes;
  FindWaypointPath(design, design->FindWaypoint(1), design->FindWaypoint(4), &nodes);
  EXPECT_EQ(Ids(nodes), (std::vector<int32_t>{1, 3, 4}));
  // Links to unknown ids and inactive waypoints are passed over.
  LoadDesign({Point(1, 0, 0, {9, 2, 3}), Point(2, 100, 100, {4}), Point(3, 100, -100, {4}, 0), Point(4, 200, 0, {})});
  design = GetLevelDesign();
  FindWaypointPath(design, design->FindWaypoint(1), design->FindWaypoint(4), &nodes);
  EXPECT_EQ(Ids(nodes), (std::vector<int32_t>{1, 2, 4}));
  FindWaypointPath(design, design->FindWaypoint(4), design->FindWaypoint(1), &nodes);
  EXPECT_TRUE(nodes.empty());  // links run one way
}

TEST_F(WalkerTest, ALinkNamesItsIdsFirstWaypointAndOnePointIsOneNode) {
  // Two waypoints have id 2: a link to 2 reaches the first, which goes on
  // to 4; the second leads nowhere.
  LoadDesign({Point(1, 0, 0, {2}), Point(2, 100, 0, {4}), Point(2, 100, 300, {}), Point(4, 200, 0, {})});
  CLevelDesign* design = GetLevelDesign();
  std::vector<const SDesignWaypoint*> nodes;
  FindWaypointPath(design, design->FindWaypoint(1), design->FindWaypoint(4), &nodes);
  EXPECT_EQ(Ids(nodes), (std::vector<int32_t>{1, 2, 4}));
  EXPECT_EQ(nodes[1], design->FindWaypoint(2));
  // 5 lies where 3 lies: reached through 3, it is 3's node, so 5's own
  // link to 4 is never taken.
  LoadDesign({Point(1, 0, 0, {3}), Point(3, 100, 0, {5}), Point(5, 100, 0, {4}), Point(4, 200, 0, {})});
  design = GetLevelDesign();
  FindWaypointPath(design, design->FindWaypoint(1), design->FindWaypoint(4), &nodes);
  EXPECT_TRUE(nodes.empty());
  // A goal at the start's point is reached at once.
  FindWaypointPath(design, design->FindWaypoint(3), design->FindWaypoint(5), &nodes);
  EXPECT_EQ(Ids(nodes), (std::vector<int32_t>{3}));
}

TEST_F(WalkerTest, ABodyThatHardlyMovesBetweenStuckChecksLosesItsOrder) {
  LoadDetour();
  CRecordingBody* body = MakeBody(0, 0);
  body->m_bFrozen = true;
  CTestRobot* robot = MakeRobot(body, 3001);
  const float target[3] = {300.0f, 0.0f, 0.0f};
  robot->MoveTo(target, false);
  const int frames = RunUntilIdle(robot, 100, 0.5f);
  EXPECT_EQ(robot->m_Results, (std::vector<int>{-2}));
  EXPECT_EQ(frames, int(g_GameSettings.f_AI_MovingTimeoutInterval / 0.5f));
  EXPECT_GT(body->m_nMoves, 0);
}

TEST_F(WalkerTest, TurnsStepAtTheTurnRateOrAtOnce) {
  LoadDesign({});
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3001);
  // 2π rad/s, dt 0.1: 0.3 rad is reached in one step.
  robot->TurnTo(0.3f);
  EXPECT_TRUE(robot->IsTurning());
  robot->Update(0.1f);
  EXPECT_FALSE(robot->IsTurning());
  EXPECT_FLOAT_EQ(body->GetYaw(), 0.3f);
  robot->TurnTo(0.3f + 2.0f);
  robot->Update(0.1f);
  EXPECT_NEAR(body->GetYaw(), 0.3f + 2.0f * kPi * 0.1f, 1e-4f);
  // Toward -3.0 the short way round, over +π.
  robot->TurnTo(-3.0f);
  robot->Update(0.1f);
  EXPECT_NEAR(body->GetYaw(), 0.3f + 0.4f * kPi, 1e-4f);

  CRecordingBody* other = MakeBody(0, 0);
  CTestRobot* instant = MakeRobot(other, 3003);  // a turn rate of -1°/s
  instant->TurnTo(2.5f);
  instant->Update(0.01f);
  EXPECT_FLOAT_EQ(other->GetYaw(), 2.5f);
  EXPECT_FALSE(instant->IsTurning());
}

TEST_F(WalkerTest, BodiesThatCannotMoveIgnoreOrdersButTurn) {
  LoadDesign({});
  CRecordingBody* body = MakeBody(0, 0);
  body->m_bCannotMove = true;
  CTestRobot* robot = MakeRobot(body, 3002);
  const float target[3] = {100.0f, 0.0f, 0.0f};
  robot->MoveTo(target, false);
  EXPECT_FALSE(robot->HasMoveOrder());
  robot->MoveToFacing(target, 1.0f, false);
  EXPECT_FALSE(robot->HasMoveOrder());
  EXPECT_TRUE(robot->IsTurning());
}

TEST_F(WalkerTest, ASwitchedOffSearchEndsTheOrderAtOnce) {
  LoadDetour();
  g_GameSettings.b_AI_Findpath_Enable = 0;
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3001);
  const float target[3] = {1000.0f, 0.0f, 0.0f};
  robot->MoveTo(target, false);
  Run(robot, 1, 0.1f);
  EXPECT_EQ(robot->m_Results, (std::vector<int>{-1}));
  EXPECT_LT(robot->GetRepathWait(), 0.0f);
}

TEST(WeightedChoiceTest, ZeroWeightsAreNeverDrawn) {
  struct SCase {
    std::vector<SWeightedValue> entries;
    int32_t draw;
    int32_t expected;
  };
  // r = (int)(total × draw / (2^31 − 1)); the first running sum above r wins.
  const SCase cases[] = {
      {{{7, 0}, {8, 5}}, 0, 8},
      {{{7, 0}, {8, 5}}, 2147483646, 8},
      {{{1, 2}, {2, 2}, {3, 1}}, 0, 1},
      {{{1, 2}, {2, 2}, {3, 1}}, 1073741823, 2},
      {{{1, 2}, {2, 2}, {3, 1}}, 2147483646, 3},
      {{{7, 0}, {8, 0}}, 0, -1},
      {{}, 0, -1},
  };
  for (const SCase& c : cases) {
    CFixedRandom random(c.draw);
    EXPECT_EQ(WeightedChoice(c.entries), c.expected) << c.draw;
  }
  CFixedRandom random(0);
  int32_t extra = 0;
  EXPECT_STREQ(WeightedChoice({{"a", 0, 1}, {"b", 3, 9}}, &extra), "b");
  EXPECT_EQ(extra, 9);
  EXPECT_EQ(WeightedChoice(std::vector<SWeightedEntry>{}, &extra), nullptr);
}

}  // namespace
