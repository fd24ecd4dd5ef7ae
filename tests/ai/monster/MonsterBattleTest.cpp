// The battle's side of what monsters tell it, as far as it is built.
#include <gtest/gtest.h>

#include "GameSystem/system/GameNeighbourDoubles.h"
#include "ai/monster/CMonsterBattle.h"
#include "ai/points/CTeachSystem.h"
#include "ai/room/CNetRoomManager.h"
#include "cocos2d/core/CCInteger.h"
#include "cocos2d/extensions/CCNotificationCenter.h"

namespace {

// Checks what CMonsterBattle passes on: a boss's blood change through the notification centre,
// kills to the tutorial, and the kill camera's state as its neighbours report it. The observer
// collects what the centre delivers. The second test moves from no neighbours to all of them, so
// its steps depend on their order.
class CBossObserver : public cocos2d::CCObject {
 public:
  void OnBossBlood(cocos2d::CCObject* value) {
    auto* integer = dynamic_cast<cocos2d::CCInteger*>(value);
    // -1 marks a payload that is no CCInteger, so a wrong type shows in the comparison.
    m_Ids.push_back(integer != nullptr ? integer->getValue() : -1);
  }
  std::vector<int> m_Ids;
};

class MonsterBattleTest : public NeighbourTest {};

TEST_F(MonsterBattleTest, TheBossHealthIsAnnouncedWithItsRuntimeId) {
  CMonsterBattle battle(nullptr);
  CBossObserver observer;
  auto* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(&observer, callfuncO_selector(CBossObserver::OnBossBlood), CMonsterBattle::kBossBloodEvent,
                      nullptr);
  battle.PostBossBloodChange(CRID(0x3000004));
  // The centre is shared and outlives this stack observer, so it must not keep the pointer.
  centre->removeObserver(&observer, CMonsterBattle::kBossBloodEvent);
  EXPECT_EQ(observer.m_Ids, std::vector<int>{0x3000004});
}

TEST_F(MonsterBattleTest, KillsReachTheTutorialAndTheCameraStateTheNeighbours) {
  CNetRoomManager room;
  CMonsterBattle battle(&room);
  // Without rules nothing counts and no objective is reached.
  battle.CountMonsterKill(20010);
  EXPECT_FALSE(battle.IsKillObjectiveReached());
  {
    CTeachSystem teach;
    battle.AdvanceTutorial();
    battle.AdvanceTutorial();
    EXPECT_EQ(teach.GetMonsterKills(), 2);
  }
  // The teach system went with its scope; the call has to manage without one.
  battle.AdvanceTutorial();
  EXPECT_TRUE(battle.IsKillCameraIdle());
  InstallAll();
  m_battle.m_bSlowCameraIdle = false;
  EXPECT_FALSE(battle.IsKillCameraIdle());
  // Without a kill camera no show is kept.
  EXPECT_EQ(battle.StartKillCamera(nullptr), 0.0f);
}

}  // namespace
