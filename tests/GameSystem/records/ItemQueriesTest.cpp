/*
 * Checks the free query functions on item and monster tables and on the player's guns and level.
 * The armoury test changes one condition at a time, so each answer that flips has a single cause.
 */
#include <gtest/gtest.h>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/records/ItemQueries.h"

namespace {

class ItemQueriesTest : public RecordTest {};

TEST_F(ItemQueriesTest, ItemsAndMonsters) {
  EXPECT_TRUE(CanDropAtDeath(-1)) << "the quality of no merchandise is 0";
  EXPECT_TRUE(CanDropAtDeath(100));
  EXPECT_FALSE(CanDropAtDeath(999));
  EXPECT_FALSE(IsKind101MonsterCode(9)) << "monster 0";
  // The monster is the code without its last digit: 9 gives 0, 10535 gives 1053 and 10510 gives
  // 1051.
  EXPECT_TRUE(IsKind101MonsterCode(10535));
  EXPECT_FALSE(IsKind101MonsterCode(10510));
  EXPECT_EQ(GetItemMonsterID(30011), 1053);
  EXPECT_EQ(GetItemMonsterID(30002), -1) << "its monster has no row";
  EXPECT_EQ(GetItemMonsterID(99999), -1);
}

TEST_F(ItemQueriesTest, TheArmoryLevelUp) {
  m_pMine->m_Role.SetLevel(7);
  EXPECT_FALSE(IsArmoryAddLevelOpen());
  EXPECT_EQ(GetMyLevel(), 7);
  // Level 8 is the first that opens the armoury; 7 was still refused.
  m_pMine->m_Role.SetLevel(8);
  EXPECT_TRUE(IsArmoryAddLevelOpen());
  m_pMine->AddGun(Made<SWebSaveGunInfo>(100, 1));
  EXPECT_EQ(CountMyActiveGunsOfClass(1), 1);
  EXPECT_FALSE(CanLevelUpGun(m_pMine->FindGun(1), 1)) << "the only gun of its class";
  m_pMine->AddGun(Made<SWebSaveGunInfo>(102, 2));
  EXPECT_TRUE(CanLevelUpGun(m_pMine->FindGun(1), 1));
  m_pMine->FindGun(1)->m_nEffectiveTime = static_cast<int32_t>(m_clock.m_nNow + 5);
  EXPECT_FALSE(CanLevelUpGun(m_pMine->FindGun(1), 1)) << "not yet usable";
  EXPECT_FALSE(CanLevelUpGun(nullptr, 1));
  m_store.LogOut();
  // Without a player the queries fall back to level 1 and zero guns, so the armoury is closed too.
  EXPECT_EQ(GetMyLevel(), 1);
  EXPECT_EQ(CountMyActiveGunsOfClass(1), 0);
  EXPECT_FALSE(IsArmoryAddLevelOpen());
}

}  // namespace
