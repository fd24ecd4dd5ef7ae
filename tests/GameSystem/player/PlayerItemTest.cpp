/*
 * Checks the bookkeeping of a carried item's stack, where m_nCount holds the items, m_nFlag the
 * units one use is worth and m_nExtra the units left of the use in progress. Init fills an item
 * from a row, InitKind sets it up by type alone, and Use and Add then change the counts.
 */
#include <gtest/gtest.h>

#include "GameSystem/src/player/SPlayerItem.h"

namespace {

SItemDesc CarriedItemRow(int32_t type, int32_t value1, int32_t value2) {
  SItemDesc desc;
  desc.m_nItemId = 30001;
  desc.m_ePassiveSkillType = type;
  desc.m_nPassiveSkillValue1 = value1;
  desc.m_nPassiveSkillValue2 = value2;
  return desc;
}

TEST(PlayerItemTest, AnItemRowSetsTheUnitsPerUseByTypeAndAFullUseWithoutALimit) {
  struct SCase {
    int32_t type;
    int32_t limit;
    int32_t perUse;
    int32_t left;
  };
  // Types 18 and 19 have 100 units per use, 5 and 0 have 1. A limit above zero becomes the units
  // left as it stands: 40 of 100 for type 19, and 7 for type 0 though its use is 1.
  const SCase cases[] = {{19, 0, 100, 100}, {18, -4, 100, 100}, {5, 0, 1, 1}, {19, 40, 100, 40}, {0, 7, 1, 7}};
  for (const SCase& c : cases) {
    SPlayerItem item;
    item.Init(CarriedItemRow(c.type, 15, 25), 3, c.limit);
    EXPECT_EQ(item.m_nEffectType, c.type);
    EXPECT_EQ(item.m_nValue1, 15);
    EXPECT_EQ(item.m_nValue2, 25);
    EXPECT_EQ(item.m_nFlag, c.perUse) << c.type;
    EXPECT_EQ(item.m_nCount, 3);
    EXPECT_EQ(item.m_nExtra, c.left) << c.type << " limit " << c.limit;
  }
}

TEST(PlayerItemTest, UseTakesAUnitOffTheCountOnlyWhenTheCurrentUseRunsOut) {
  SPlayerItem single;
  single.InitKind(5, 3);
  for (int32_t left : {2, 1, 0}) {
    EXPECT_EQ(single.Use(1), 1);
    EXPECT_EQ(single.m_nCount, left);
    // The unit is refilled even when the count has reached 0.
    EXPECT_EQ(single.m_nExtra, 1);
  }
  SPlayerItem hundred;
  hundred.InitKind(19, 2);
  EXPECT_EQ(hundred.Use(30), 0);
  EXPECT_EQ(hundred.m_nExtra, 70);
  EXPECT_EQ(hundred.m_nCount, 2);
  // More than is left still ends only the one use in progress.
  EXPECT_EQ(hundred.Use(90), 1);
  // 90 were asked with 70 left: the 20 over are dropped, not taken from the next use, which starts
  // at 100.
  EXPECT_EQ(hundred.m_nExtra, 100);
  EXPECT_EQ(hundred.m_nCount, 1);
}

TEST(PlayerItemTest, OnlyPositiveAmountsAreAdded) {
  SPlayerItem item;
  item.InitKind(7, 2);
  const SPlayerItem before = item;
  item.Add(0);
  item.Add(-3);
  EXPECT_EQ(item, before);
  item.Add(4);
  EXPECT_EQ(item.m_nCount, 6);
}

TEST(PlayerItemTest, AnUnknownTypeIsCopiedFromARowButNeverSetsTheCounts) {
  for (int32_t type : {33, 40, -1}) {
    SPlayerItem item;
    item.Init(CarriedItemRow(19, 1, 2), 4, 60);
    // The second row replaces the type and values and puts the units per use back from 100 to 1,
    // yet count 4 and remainder 60 stay from the first.
    item.Init(CarriedItemRow(type, 8, 9), 5, 0);
    EXPECT_EQ(item.m_nEffectType, type);
    EXPECT_EQ(item.m_nValue1, 8);
    EXPECT_EQ(item.m_nValue2, 9);
    EXPECT_EQ(item.m_nFlag, 1);
    EXPECT_EQ(item.m_nCount, 4) << type;
    EXPECT_EQ(item.m_nExtra, 60) << type;

    SPlayerItem bare;
    bare.Init(CarriedItemRow(19, 1, 2), 4, 60);
    const SPlayerItem before = bare;
    // InitKind refuses such a type outright, so even the type field keeps its 19.
    EXPECT_FALSE(bare.InitKind(type, 5, 0));
    EXPECT_EQ(bare, before) << type;
  }
}

TEST(PlayerItemTest, InitKindKeepsTheRowsValues) {
  SPlayerItem item;
  item.Init(CarriedItemRow(3, 11, 12), 1, 0);
  EXPECT_TRUE(item.InitKind(18, 2, 0));
  EXPECT_EQ(item.m_nEffectType, 18);
  EXPECT_EQ(item.m_nValue1, 11);
  EXPECT_EQ(item.m_nValue2, 12);
  EXPECT_EQ(item.m_nFlag, 100);
  EXPECT_EQ(item.m_nExtra, 100);
  EXPECT_EQ(item.m_nCount, 2);
}

}  // namespace
