#include "ai/room/CBattleNeighbours.h"

#include <gtest/gtest.h>

#include "ai/room/CNetRoomManager.h"

namespace {

// Outside a battle: no players, no rules, no eye.
TEST(BattleNeighboursTest, OutsideABattleThereIsNobodyAndNoRules) {
  CNetRoomManager room;
  CBattleNeighbours neighbours(&room);
  EXPECT_FALSE(neighbours.HasPlayerManager());
  EXPECT_EQ(neighbours.GetLocalPlayer(), nullptr);
  EXPECT_EQ(neighbours.GetPlayerByUid(7), nullptr);
  EXPECT_EQ(neighbours.GetPlayerUid(nullptr), -1);
  EXPECT_EQ(neighbours.GetRulesType(), -1);
  EXPECT_EQ(neighbours.GetRulesState(), 0);
  EXPECT_EQ(neighbours.GetRulesLevelInfo(), nullptr);
  EXPECT_EQ(neighbours.GetDMLeaderId(), kNoCRID);
  EXPECT_FALSE(neighbours.IsTrainingRules());
  float eye[3];
  float direction[3];
  EXPECT_FALSE(neighbours.GetLocalPlayerEye(eye, direction));
  float fov = 0.0f;
  EXPECT_FALSE(neighbours.GetLocalPlayerFovX(&fov));
  float position[3] = {1.0f, 2.0f, 3.0f};
  EXPECT_FALSE(neighbours.GetRandomWaypointPosition(position));
  EXPECT_EQ(position[0], 1.0f);
}

}  // namespace
