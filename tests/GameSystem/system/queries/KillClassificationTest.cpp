/*
 * Checks the two lookups that classify a kill: which kind of victim died, judged by object type
 * and monster kind, and which category the gun belongs to. Both take plain numbers and answer with
 * a fallback, -1 or 0, when nothing matches.
 */
#include <gtest/gtest.h>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/system/queries/KillClassification.h"

namespace {

using KillClassificationTest = LivingTest;

TEST_F(KillClassificationTest, VictimKindsByTypeAndMonsterKind) {
  g_GameNeighbours.room = &m_room;
  m_room.m_nLocalSeat = 1;
  const struct {
    uint8_t type;
    int monsterKind;
    int kind;
  } rows[] = {
      {GAMEOBJ_TYPE_NET_PLAYER, -1, 1}, {GAMEOBJ_TYPE_AI_PLAYER, -1, 2}, {GAMEOBJ_TYPE_MONSTER, 101, 4},
      {GAMEOBJ_TYPE_MONSTER, 100, 4},   {GAMEOBJ_TYPE_MONSTER, 0, 5},    {GAMEOBJ_TYPE_MONSTER, 3, 8},
      {GAMEOBJ_TYPE_MONSTER, 4, -1},    {GAMEOBJ_TYPE_PLAYER, -1, -1},   {GAMEOBJ_TYPE_TASK, -1, -1},
  };
  for (const auto& row : rows) {
    CTestLiving* victim = Make(row.type, 100.0f, 0, row.monsterKind);
    EXPECT_EQ(GetVictimKind(victim->GetCRID()), row.kind) << int(row.type) << " " << row.monsterKind;
  }
  // Neither the empty ID nor an ID for which no object was made may be treated as a victim.
  EXPECT_EQ(GetVictimKind(kNoCRID), -1);
  EXPECT_EQ(GetVictimKind(kCRIDHostBase + 250), -1);
}

// The categories do not follow the numeric order: 50, 51, 56 and 57 share category 2, although 52
// to 55 between them belong elsewhere. Unlisted types such as 58 give 0, as does a gun index of
// -1.
TEST_F(KillClassificationTest, WeaponCategoriesByGunType) {
  const struct {
    int type, category;
  } rows[] = {{1, 6},  {2, 1},  {3, 1},  {4, 4},  {50, 2}, {51, 2}, {56, 2}, {57, 2},
              {52, 3}, {53, 3}, {54, 5}, {55, 5}, {58, 0}, {0, 0},  {-1, 0}};
  for (const auto& row : rows) EXPECT_EQ(GetWeaponCategoryOfGunType(row.type), row.category) << row.type;
  EXPECT_EQ(GetWeaponCategoryOfGun(-1), 0);
}

}  // namespace
