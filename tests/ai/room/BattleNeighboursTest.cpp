#include "ai/room/CBattleNeighbours.h"

#include <gtest/gtest.h>

#include "GameSystem/src/player/CActorPlayer.h"
#include "GameSystem/src/player/IBattleItemRecord.h"
#include "ai/room/CNetRoomManager.h"

namespace {

// One item of id 5 in the record.
class COneItemRecord : public IBattleItemRecord {
 public:
  void GetBattleItems(std::vector<std::pair<int32_t, int32_t>>* out) override { out->push_back({5, 1 - m_nUsed}); }
  int32_t GetAvailable(int32_t itemId) override { return itemId == 5 ? 1 - m_nUsed : 0; }
  void MarkUsed(int32_t) override { ++m_nUsed; }
  int32_t m_nUsed = 0;
};

// A thrown bomb uses one of the thrower's battle items; only players have
// them.
TEST(BattleNeighboursTest, AThrowUsesOneOfTheFightersItems) {
  CBattleNeighbours neighbours(nullptr);
  COneItemRecord record;
  CActorPlayer fighter;
  fighter.SetBattleItemRecord(&record);
  EXPECT_TRUE(neighbours.ConsumePlayerItem(&fighter, 5));
  EXPECT_EQ(record.m_nUsed, 1);
  EXPECT_FALSE(neighbours.ConsumePlayerItem(&fighter, 5));
  CLivingObj monster;
  EXPECT_FALSE(neighbours.ConsumePlayerItem(&monster, 5));
  EXPECT_FALSE(neighbours.ConsumePlayerItem(nullptr, 5));
  fighter.SetBattleItemRecord(nullptr);
}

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
