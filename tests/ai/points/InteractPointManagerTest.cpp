/*
 * Checks the registry of interaction points: whether a position lies in a point's zone, how
 * planted records become points, and who holds each one. A zone is a box plus an angle either side
 * of a facing, and both must accept the position. The holder's runtime id is kept on the point,
 * with -1 for none. The manager registers itself in globals while it lives, and the room is found
 * through g_GameNeighbours, so the fixtures reset that around each test. The room tests add the
 * host's side, where a recording room collects broadcasts and replies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/functions/SInteractPointRecord.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "ai/points/CInteractPointManager.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Two directions are at most 180 degrees apart, so a half angle of 190 accepts every side with
// room for rounding.
constexpr float kAnySide = 3.3161259f;  // 190 degrees

// A point at the origin with a zone of ±100 and the given angles.
SInteractPoint ZonePoint(int32_t id, float halfAngle, float facing) {
  SInteractPoint point;
  point.m_nId = id;
  point.m_nKind = 2;
  for (int i = 0; i < 3; ++i) {
    point.m_vZoneMin[i] = -100.0f;
    point.m_vZoneMax[i] = 100.0f;
  }
  point.m_fHalfAngle = halfAngle;
  point.m_fFacing = facing;
  return point;
}

class InteractPoints : public ::testing::Test {
 protected:
  // Only g_GameNeighbours is reset: m_points entered itself in g_PlayerNeighbours when it was
  // built, and clearing that here would undo it.
  void SetUp() override { g_GameNeighbours = SGameNeighbours(); }
  void TearDown() override { g_GameNeighbours = SGameNeighbours(); }
  CInteractPointManager m_points;
};

TEST_F(InteractPoints, A190DegreeZoneAcceptsEverySide) {
  m_points.AddPoint(ZonePoint(1, kAnySide, 0.5f));
  const SInteractPoint& point = *m_points.FindInteractPoint(1);
  for (int step = 0; step < 36; ++step) {
    const float a = step * kPi / 18.0f;
    // A circle of radius 50 stays well inside the box, so only the angle could refuse a step.
    // Angles start at +z and turn towards +x.
    const float position[3] = {50.0f * std::sin(a), 0.0f, 50.0f * std::cos(a)};
    EXPECT_TRUE(m_points.IsInZone(point, position)) << step * 10 << " degrees";
  }
}

TEST_F(InteractPoints, TheFacingAndTheBoxDecide) {
  // Open towards +z within 45 degrees either way.
  m_points.AddPoint(ZonePoint(1, kPi / 4.0f, 0.0f));
  const SInteractPoint& point = *m_points.FindInteractPoint(1);
  // Height counts only for the box; the angle is taken from x and z alone.
  struct Case {
    float position[3];
    bool inside;
  } cases[] = {
      {{0.0f, 0.0f, 50.0f}, true},       // straight in front
      {{30.0f, 0.0f, 50.0f}, true},      // 31 degrees aside
      {{50.0f, 0.0f, 30.0f}, false},     // 59 degrees aside
      {{0.0f, 0.0f, -50.0f}, false},     // behind
      {{0.0f, 0.0f, 100.0f}, true},      // on the box's face
      {{0.0f, 0.0f, 100.01f}, false},    // past it
      {{0.0f, -100.0f, 50.0f}, true},    // on the floor plane
      {{0.0f, 50.0f, 0.0f}, true},       // straight above: direction 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m_points.IsInZone(point, c.position), c.inside)
        << c.position[0] << "," << c.position[1] << "," << c.position[2];
  }
  EXPECT_FALSE(m_points.IsInZone(point, nullptr));
  // Facing across the half turn: -170 degrees and 170 degrees are 20 apart.
  m_points.AddPoint(ZonePoint(2, 0.4f, 170.0f * kPi / 180.0f));
  // 20 degrees is 0.349 radians, under the half angle of 0.4. The plain difference of 340 degrees
  // would be refused, so the angle has to be wrapped.
  const float behindLeft[3] = {-50.0f * std::sin(10.0f * kPi / 180.0f), 0.0f, -50.0f * std::cos(10.0f * kPi / 180.0f)};
  EXPECT_TRUE(m_points.IsInZone(*m_points.FindInteractPoint(2), behindLeft));
  // Straight above a point facing away from 0 is outside.
  const float above[3] = {0.0f, 10.0f, 0.0f};
  EXPECT_FALSE(m_points.IsInZone(*m_points.FindInteractPoint(2), above));
}

TEST_F(InteractPoints, PlantedJumpPointsStandRaisedAndKeepTheLastOfAnId) {
  SInteractPointRecord record;
  record.m_nWaypointId = 7;
  record.m_nType = 1;
  record.m_vPosition[1] = 10.0f;
  record.m_vTarget[1] = 20.0f;
  record.m_fApexHeight = 300.0f;
  // The record's m_fFacing becomes the point's half angle, and its m_fSecondAngle becomes the
  // point's facing.
  record.m_fFacing = kAnySide;
  record.m_fSecondAngle = 1.0f;
  m_points.AddPoint(record);
  const SInteractPoint* point = m_points.FindInteractPoint(7);
  ASSERT_NE(point, nullptr);
  // Type 1 raises the start by 25.6 and the target by 12.8: 10 becomes 35.6 and 20 becomes 32.8.
  EXPECT_FLOAT_EQ(point->m_vPosition[1], 35.6f);
  EXPECT_FLOAT_EQ(point->m_vTarget[1], 32.8f);
  EXPECT_FLOAT_EQ(point->m_fHalfAngle, kAnySide);
  EXPECT_FLOAT_EQ(point->m_fFacing, 1.0f);
  // The fighter's view of the same point, which must carry the raised heights too.
  const SPlayerInteractPoint* view = m_points.FindPoint(7);
  ASSERT_NE(view, nullptr);
  EXPECT_FLOAT_EQ(view->m_afStart[1], 35.6f);
  EXPECT_FLOAT_EQ(view->m_afEnd[1], 32.8f);
  EXPECT_FLOAT_EQ(view->m_fApex, 300.0f);
  // Other kinds keep their heights; the same id replaces the point.
  record.m_nType = 3;
  m_points.AddPoint(record);
  EXPECT_EQ(m_points.GetPointCount(), 1);
  EXPECT_FLOAT_EQ(m_points.FindInteractPoint(7)->m_vPosition[1], 10.0f);
  EXPECT_EQ(m_points.FindInteractPoint(7)->m_nKind, 3);
  EXPECT_EQ(m_points.FindPoint(8), nullptr);
}

// Uses no fixture, since the fixture's own manager would already be registered. The inner scope
// ends the manager's life so that its removal from both globals can be seen.
TEST(InteractPointManager, ServesTheFighterWhileItLives) {
  g_PlayerNeighbours = SPlayerNeighbours();
  {
    CInteractPointManager points;
    EXPECT_EQ(g_PlayerNeighbours.points, &points);
    EXPECT_EQ(CInteractPointManager::GetSingleton(), &points);
  }
  EXPECT_EQ(g_PlayerNeighbours.points, nullptr);
  EXPECT_EQ(CInteractPointManager::GetSingleton(), nullptr);
}

TEST_F(InteractPoints, FreePointsInIdOrderAndUsersReleased) {
  // Added with the higher id first, so that getting 4 below shows id order and not the order of
  // adding.
  m_points.AddPoint(ZonePoint(9, kAnySide, 0.0f));
  m_points.AddPoint(ZonePoint(4, kAnySide, 0.0f));
  const float position[3] = {1.0f, 0.0f, 1.0f};
  ASSERT_NE(m_points.FindFreePointAt(position), nullptr);
  EXPECT_EQ(m_points.FindFreePointAt(position)->m_nId, 4);
  EXPECT_EQ(m_points.FindFreePointAt(nullptr), nullptr);
  m_points.SetPointUser(0x1000001, 4);
  EXPECT_EQ(m_points.FindFreePointAt(position)->m_nId, 9);
  EXPECT_EQ(m_points.FindPoint(4)->m_nUser, 0x1000001);
  EXPECT_TRUE(m_points.IsUser(0x1000001));
  EXPECT_TRUE(m_points.IsPointInUse(4));
  EXPECT_FALSE(m_points.IsPointInUse(5));
  // One user may hold several points: 4 stays taken when 9 is added, and a single ReleaseUser
  // frees both.
  m_points.SetPointUser(0x1000001, 9);
  EXPECT_EQ(m_points.FindFreePointAt(position), nullptr);
  m_points.SetPointUser(0x1000002, 5);  // unknown: nothing
  EXPECT_FALSE(m_points.IsUser(0x1000002));
  m_points.ReleaseUser(0x1000001);
  EXPECT_FALSE(m_points.IsUser(0x1000001));
  EXPECT_EQ(m_points.FindPoint(9)->m_nUser, -1);
  EXPECT_EQ(m_points.FindFreePointAt(position)->m_nId, 4);
}

class InteractPointsInRoom : public InteractPoints {
 protected:
  void SetUp() override {
    // Must come first: it replaces g_GameNeighbours and would drop the room set below.
    InteractPoints::SetUp();
    g_GameNeighbours.room = &m_room;
    m_points.AddPoint(ZonePoint(12, kAnySide, 0.0f));
  }
  void TearDown() override {
    // The local player is a global that a test points at an object on its own stack, which is gone
    // by now.
    CActorPlayer::SetLocalPlayer(nullptr);
    InteractPoints::TearDown();
  }
  CallList m_calls;
  CRecordingRoom m_room{&m_calls};
};

TEST_F(InteractPointsInRoom, TheHostBroadcastsUsersOnlyWithALocalPlayer) {
  // Without a local player the user is still meant to be stored; only the message is held back.
  m_points.SetPointUser(0x1000003, 12);
  EXPECT_TRUE(m_room.m_Messages.empty());
  CActorPlayer player;
  CActorPlayer::SetLocalPlayer(&player);
  // Freeing a point is broadcast like taking one, with the point id first and the user second.
  m_points.SetPointUser(-1, 12);
  ASSERT_EQ(m_room.m_Messages.size(), 1u);
  EXPECT_EQ(m_room.m_Messages[0].id, kMsgHostInteract);
  EXPECT_EQ(m_room.m_Messages[0].body, WriteInteractBody(12, -1));
  // A non-host only stores what the host said; unknown ids send nothing.
  m_room.m_bHost = false;
  m_points.SetPointUser(0x1000004, 12);
  // Host again, so that only the unknown id 13 can be what keeps the next call silent.
  m_room.m_bHost = true;
  m_points.SetPointUser(0x1000004, 13);
  EXPECT_EQ(m_room.m_Messages.size(), 1u);
  EXPECT_EQ(m_points.FindPoint(12)->m_nUser, 0x1000004);
}

TEST_F(InteractPointsInRoom, APointLeftByAPlayerGoesToTheNextRequest) {
  // The sender's seat makes the holder's id: 2001 in seat 1 becomes kPersonIdBase + 1.
  m_room.m_Seats[2001] = 1;
  m_room.m_Seats[2002] = 2;
  // A request carries the point id as its second value, while the replies below carry it first,
  // followed by 1 for granted or 0 for refused.
  const std::vector<uint8_t> request = WriteInteractBody(0, 12);
  EXPECT_EQ(OnRequireHostUseInteract(2001, request.data(), uint32_t(request.size())), 1);
  EXPECT_EQ(m_points.FindPoint(12)->m_nUser, CActorPlayer::kPersonIdBase + 1);
  // The handler returns 1 for a refusal as well, so only the reply's body tells the asker that the
  // point is taken.
  EXPECT_EQ(OnRequireHostUseInteract(2002, request.data(), uint32_t(request.size())), 1);
  EXPECT_EQ(m_room.m_Messages.back().body, WriteInteractBody(12, 0));
  // The first asker leaves the room.
  m_points.ReleaseUser(CActorPlayer::kPersonIdBase + 1);
  EXPECT_EQ(OnRequireHostUseInteract(2002, request.data(), uint32_t(request.size())), 1);
  EXPECT_EQ(m_room.m_Messages.back().body, WriteInteractBody(12, 1));
  EXPECT_EQ(m_points.FindPoint(12)->m_nUser, CActorPlayer::kPersonIdBase + 2);
}

}  // namespace
