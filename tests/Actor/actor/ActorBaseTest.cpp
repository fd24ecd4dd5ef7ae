/*
 * Walks one actor along a small waypoint chain and checks when it moves, when it arrives and what
 * it does next. The fixture loads the chain and a script whose action records the arriving actor
 * in g_arrivals, so a test can tell a script run from a mere change of position. Each test sets a
 * target and a speed, then drives Update with fixed frame times. A separate test covers the state
 * machine with states that count their entries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Actor/src/actor/CActorBase.h"
#include "Actor/src/actor/SActorBaseInit.h"
#include "GameSystem/design/DesignTestSupport.h"

namespace {

using W = CLevelDesignWriter;

// Global because the script action is a plain function pointer and cannot capture the fixture;
// SetUp clears it so that arrivals don't carry over between tests.
std::vector<CActorBase*> g_arrivals;

int32_t NoteArrival(CGameDesign&, const SDesignStatement&, CActorBase* actor, const SScriptAction&) {
  g_arrivals.push_back(actor);
  return SCRIPT_NO_VALUE;
}

const SScriptAction kNoteArrival{19101, NoteArrival, nullptr, nullptr, nullptr};

// Waypoints along +x: 1 at 0, 2 at 10 (script 50, linked to 3), 3 at 20
// (linked to 4), 4 at 30 but not active.
class ActorBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_arrivals.clear();
    // The action is registered before the content is loaded, as script 50 refers to it by its
    // number.
    ASSERT_EQ(m_design.RegisterAction(&kNoteArrival), 1);
    W writer;
    const struct {
      int32_t id;
      float x;
      int32_t script;
      std::vector<int32_t> links;
      uint16_t flags;
    } points[] = {{1, 0.0f, -1, {2}, 1}, {2, 10.0f, 50, {3}, 1}, {3, 20.0f, 50, {4}, 1}, {4, 30.0f, -1, {}, 0}};
    for (const auto& point : points) {
      W::SWaypoint waypoint;
      waypoint.id = point.id;
      waypoint.position[0] = point.x;
      waypoint.script = point.script;
      waypoint.links = point.links;
      waypoint.flags = point.flags;
      writer.AddWaypoint(waypoint);
    }
    writer.AddScript(Script(50).Action(19101));
    ASSERT_EQ(m_design.Load(writer), 1);
    SActorBaseInit init;
    init.m_nDesignId = 8;
    init.m_nActorType = 41;
    init.m_pGameDesign = &m_design;
    ASSERT_EQ(m_actor.Build(&init), 0);
  }
  float X() const { return m_actor.GetPositionRef()[0]; }

  CTestDesign m_design;
  CActorBase m_actor;
};

TEST_F(ActorBaseTest, BuildTakesOnlyItsOwnRecord) {
  EXPECT_EQ(m_actor.GetActorType(), 41);
  EXPECT_EQ(m_actor.GetDesignId(), 8);
  EXPECT_EQ(m_actor.GetGameDesign(), &m_design);
  // Both a plain SActorInit and null are refused, and the refused actor keeps no game design.
  CActorBase other;
  SActorInit plain;
  EXPECT_EQ(other.Build(&plain), static_cast<int32_t>(0x80004005u));
  EXPECT_EQ(other.Build(nullptr), static_cast<int32_t>(0x80004005u));
  EXPECT_EQ(other.GetGameDesign(), nullptr);
}

TEST_F(ActorBaseTest, ASpeedOfHalfAThousandthNeverMoves) {
  m_actor.SetTargetWaypoint(2);
  m_actor.SetSpeed(0.0005f);
  // At the rate of the next test, 3.2 per 0.05 s at speed 1, these 100 frames would cover 0.32, so
  // an X of 0 shows that the speed was ignored and not just too small to notice.
  for (int frame = 0; frame < 100; ++frame) m_actor.Update(0.1f);
  EXPECT_FLOAT_EQ(X(), 0.0f);
  EXPECT_FALSE(m_actor.HasArrived());
}

TEST_F(ActorBaseTest, ArrivalRunsTheWaypointScriptWithoutMovingThenFollowsTheLink) {
  m_actor.SetTargetWaypoint(2);
  m_actor.SetSpeed(1.0f);
  // 3.2 a frame: 3.2, 6.4, 9.6, then 12.8 would be farther than 0.4.
  for (float expected : {3.2f, 6.4f, 9.6f}) {
    m_actor.Update(0.05f);
    EXPECT_NEAR(X(), expected, 1e-4f);
  }
  EXPECT_TRUE(g_arrivals.empty());
  // The arriving frame runs the script but adds no step, so X stays at 9.6, short of the waypoint
  // at 10.
  m_actor.Update(0.05f);
  EXPECT_NEAR(X(), 9.6f, 1e-4f);
  EXPECT_EQ(g_arrivals, (std::vector<CActorBase*>{&m_actor}));
  // The link's waypoint is active: walking on.
  EXPECT_EQ(m_actor.GetTargetWaypoint(), m_design.FindWaypoint(3));
  EXPECT_FALSE(m_actor.HasArrived());
  // The stored distance starts over with the new target; otherwise the first step towards waypoint
  // 3 would be compared with the 0.4 left to waypoint 2.
  EXPECT_FLOAT_EQ(m_actor.GetLastSquaredDistance(), CActorBase::kFarAway);
  m_actor.Update(0.05f);
  EXPECT_NEAR(X(), 12.8f, 1e-4f);
}

TEST_F(ActorBaseTest, AnInactiveLinkLeavesTheActorArrivedAndIdle) {
  const float start[3] = {19.0f, 0.0f, 0.0f};
  m_actor.SetPosition(start);
  m_actor.SetTargetWaypoint(3);
  m_actor.SetSpeed(1.0f);
  // Four frames give a single arrival, so the script is not run again while the actor idles at its
  // target.
  for (int frame = 0; frame < 4; ++frame) m_actor.Update(0.05f);
  EXPECT_EQ(g_arrivals.size(), 1u);
  EXPECT_TRUE(m_actor.HasArrived());
  EXPECT_EQ(m_actor.GetTargetWaypoint(), m_design.FindWaypoint(3));
  const float x = X();
  m_actor.Update(0.05f);
  EXPECT_FLOAT_EQ(X(), x);
  // The same target again keeps the arrived flag.
  EXPECT_EQ(m_actor.SetTargetWaypoint(3), m_design.FindWaypoint(3));
  EXPECT_TRUE(m_actor.HasArrived());
  // A different target clears the arrived flag and returns null, unlike the repeated one above.
  EXPECT_EQ(m_actor.SetTargetWaypoint(2), nullptr);
  EXPECT_FALSE(m_actor.HasArrived());
}

TEST_F(ActorBaseTest, ATargetOfReplacedContentIsForgotten) {
  m_actor.SetTargetWaypoint(2);
  m_actor.SetSpeed(1.0f);
  // The new content is empty, so a waypoint pointer kept from the old content would no longer be
  // valid.
  ASSERT_EQ(m_design.Load(W()), 1);
  EXPECT_EQ(m_actor.GetTargetWaypoint(), nullptr);
  m_actor.Update(0.05f);
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

class CCountingState : public CFSMState {
 public:
  void OnEnter() override { ++m_nEntered; }
  int m_nEntered = 0;
};

TEST(FSMManagerTest, StatesReplaceOrStackInTheCurrentList) {
  CFSMManager machine;
  auto* idle = new CCountingState();
  auto* walk = new CCountingState();
  EXPECT_EQ(machine.SetCurrentState("idle", true), 0);
  ASSERT_EQ(machine.AddState("idle", idle), 1);
  ASSERT_EQ(machine.AddState("walk", walk), 1);
  EXPECT_EQ(machine.AddState("walk", new CCountingState()), 0);
  EXPECT_EQ(machine.SetCurrentState(nullptr, true), 0);
  EXPECT_EQ(machine.SetCurrentState("idle", true), 1);
  // Passing false puts walk in front of idle, which stays reachable through GetNext.
  EXPECT_EQ(machine.SetCurrentState("walk", false), 1);
  EXPECT_EQ(machine.GetCurrentState(), walk);
  EXPECT_EQ(walk->GetNext(), idle);
  // Passing true drops the rest of the list, and walk is entered a second time although it was
  // already current.
  EXPECT_EQ(machine.SetCurrentState("walk", true), 1);
  EXPECT_EQ(walk->GetNext(), nullptr);
  EXPECT_EQ(walk->m_nEntered, 2);
  EXPECT_EQ(idle->m_nEntered, 1);
}

}  // namespace
