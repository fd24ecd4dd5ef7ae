#include "ai/room/CBattleNeighbours.h"

#include <gtest/gtest.h>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/fighter/IBattleItemRecord.h"
#include "ai/monster/CMonster.h"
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

// A gun a peer asks the host to drop is only ever one of that fighter's
// own loadout, with the loadout's record.
TEST(BattleNeighboursTest, ADroppedGunComesFromTheFightersOwnLoadout) {
  CBattleNeighbours neighbours(nullptr);
  SPlayerEquipInfo loadout;
  SGunInit rifle;
  rifle.m_nGunId = 10003;
  rifle.m_dwEquipID = 10003;
  rifle.m_nLevel = 4;
  rifle.m_nDamageUpgrades = 2;
  loadout.m_Guns.push_back(rifle);
  CActorPlayer fighter;
  fighter.CopyEquipInfo(loadout);
  SGunInit gun;
  ASSERT_TRUE(neighbours.GetPlayerGun(&fighter, 10003, &gun));
  EXPECT_EQ(gun.m_dwEquipID, 10003u);
  EXPECT_EQ(gun.m_nLevel, 4);
  EXPECT_EQ(gun.m_nDamageUpgrades, 2);
  EXPECT_FALSE(neighbours.GetPlayerGun(&fighter, 10004, &gun));
  EXPECT_FALSE(neighbours.GetPlayerGun(&fighter, -1, &gun));
  CLivingObj monster;
  EXPECT_FALSE(neighbours.GetPlayerGun(&monster, 10003, &gun));
  EXPECT_FALSE(neighbours.GetPlayerGun(nullptr, 10003, &gun));
}

// Monsters whose description asks for it are aimed at on their dummies,
// other living objects at points drawn toward their centre; an object of
// the monster kind that is no monster has no aim points.
TEST(BattleNeighboursTest, AimPointsLieAsTheTargetsKindAndDescriptionSay) {
  CBattleNeighbours neighbours(nullptr);
  CallList calls;
  SMonsterDesc desc;
  CMonster monster;
  // The monster owns its brain.
  auto* brain = new CRecordingBrain(&calls);
  brain->m_pDesc = &desc;
  monster.SetAI(brain);
  CActorPlayer fighter;
  CTestLiving impostor(GAMEOBJ_TYPE_MONSTER);
  const struct {
    CLivingObj* target;
    int32_t exactFlag;
    IBattleNeighbours::EAimPoints rule;
  } cases[] = {
      {&monster, 0, IBattleNeighbours::kAimPointsDrawn}, {&monster, 1, IBattleNeighbours::kAimPointsExact},
      {&monster, 2, IBattleNeighbours::kAimPointsDrawn}, {&fighter, 1, IBattleNeighbours::kAimPointsDrawn},
      {&impostor, 1, IBattleNeighbours::kAimPointsNone}, {nullptr, 1, IBattleNeighbours::kAimPointsNone},
  };
  for (const auto& c : cases) {
    desc.m_nExactAimPoints = c.exactFlag;
    EXPECT_EQ(neighbours.GetAimPointsOf(c.target), c.rule) << c.exactFlag;
  }
  float point[3];
  EXPECT_FALSE(neighbours.GetAimPointOnTarget(&impostor, 0u, point));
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
