/*
 * Checks how achievement and key map rows become records, and how the key sets get their default
 * bindings from the key map. Most tests first write a small table of a heading, a defaults row and
 * one data row into the fixture's manager, then fill a record and compare it with the cells. One
 * test loads the real content through a manager of its own. The binding test goes furthest: table,
 * default key map, global neighbour slot, key set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/tables/progress/AchievementTableReaders.h"
#include "GameSystem/src/tables/progress/CExcelAchievement.h"
#include "GameSystem/src/saves/CInputKeySet.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/progress/CExcelDefKeyMap.h"
#include "GameSystem/src/tables/progress/CTableDefaultKeyMap.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/tables/TableReaderTest.h"

namespace {

class AchievementKeyMapTest : public TableReaderTest {
 protected:
  void LoadAchievements() {
    const Cells heading{{0, "ID"}};
    // Row 1 supplies the value for cells left empty further down. The data row has no column 12,
    // so its icon id comes from the 1 here.
    const Cells defaults{{0, "1"}, {3, "defaults"}, {4, "1"}, {12, "1"}};
    const Cells row{{0, "1001"}, {2, "4"},     {3, "Défaite"}, {4, "10"},  {5, "15"}, {6, "100"},
                    {7, "50"},   {8, "3"},     {9, "200"},     {10, "14001"}, {11, "2"}};
    LoadTable<CExcelAchievement>(kAchievementTableName, 13, {heading, defaults, row});
  }
  // Row 2: control set 7 with columns 2 to 29 holding 10, 11, 12, ...
  void LoadKeyMap() {
    Cells seven{{0, "7"}};
    // Each cell is its column plus 8, so a value names its source: 10 is column 2 and 37 is column
    // 29. The 28 cells make seven groups of four.
    for (int col = 2; col < 30; ++col) seven[col] = std::to_string(col + 8);
    const Cells heading{{0, "ID"}};
    const Cells defaults{{0, "1"}};
    LoadTable<CExcelDefKeyMap>(kDefKeyMapTableName, 30, {heading, defaults, seven});
  }
};

TEST_F(AchievementKeyMapTest, AnAchievementRowFillsEveryField) {
  LoadAchievements();
  SAchievementDesc desc;
  ASSERT_EQ(FillAchievementDesc(&m_mng, 1001, &desc), kTableOk);
  EXPECT_EQ(desc.m_nAchievementId, 1001);
  EXPECT_STREQ(desc.m_szText, "Défaite");
  EXPECT_EQ(desc.m_nTargetCount, 10);
  EXPECT_EQ(desc.m_nPoints, 15);
  EXPECT_EQ(desc.m_nColumn2, 4);
  EXPECT_EQ(desc.m_nCreditsReward, 100);
  EXPECT_EQ(desc.m_nPopReward, 50);
  EXPECT_EQ(desc.m_nCoinsReward, 3);
  EXPECT_EQ(desc.m_nExpReward, 200);
  EXPECT_EQ(desc.m_nNameTextId, 14001);
  EXPECT_EQ(desc.m_nColumn11, 2);
  // An empty cell reads row 1's.
  EXPECT_EQ(desc.m_nIconId, 1);
}

TEST_F(AchievementKeyMapTest, UnknownIdsFailAndLeaveTheRecord) {
  SAchievementDesc desc;
  // A marker that has to survive the three failing calls below.
  desc.m_nPopReward = 77;
  EXPECT_EQ(FillAchievementDesc(&m_mng, 1001, &desc), kTableFail);  // not loaded
  LoadAchievements();
  // A negative id is refused as an argument, while an id that merely has no row is a plain
  // failure.
  EXPECT_EQ(FillAchievementDesc(&m_mng, -1, &desc), kTableInvalidArgument);
  EXPECT_EQ(FillAchievementDesc(&m_mng, 4242, &desc), kTableFail);
  EXPECT_EQ(desc.m_nPopReward, 77);
  EXPECT_EQ(desc.m_szText, nullptr);
}

TEST_F(AchievementKeyMapTest, KeyMapEntriesSwapTheMiddleColumnsOfEachGroup) {
  LoadKeyMap();
  SDefKeyMapDesc desc;
  ASSERT_EQ(FillDefKeyMapDesc(&m_mng, 7, &desc), kTableOk);
  EXPECT_EQ(desc.m_nControlSetId, 7);
  ASSERT_EQ(desc.m_Entries.size(), 7u);
  // The first group holds 10, 11, 12, 13 in column order; the entry swaps the middle two. The last
  // group starts at column 2 + 6 x 4 = 26, which holds 34.
  EXPECT_EQ(desc.m_Entries[0], (SDefKeyMapDesc::Entry{10, 12, 11, 13}));
  EXPECT_EQ(desc.m_Entries[6], (SDefKeyMapDesc::Entry{34, 36, 35, 37}));

  SDefKeyMapDesc untouched;
  untouched.m_nControlSetId = 99;
  EXPECT_EQ(FillDefKeyMapDesc(&m_mng, 8, &untouched), kTableFail);
  // Unlike the achievements, a negative id gives the same plain failure here as an unknown one.
  EXPECT_EQ(FillDefKeyMapDesc(&m_mng, -1, &untouched), kTableFail);
  EXPECT_EQ(untouched.m_nControlSetId, 99);
  EXPECT_TRUE(untouched.m_Entries.empty());
}

TEST_F(AchievementKeyMapTest, TheManagerLoadsTheShippedRows) {
  CTableMng mng;
  // The content directory has to be a string literal, as it is joined to the slash at compile
  // time. The checks below stay loose because the values belong to the content.
  ASSERT_EQ(mng.LoadAll(ZORVO_CONTENT_DIR "/"), 1);
  SAchievementDesc achievement;
  ASSERT_EQ(FillAchievementDesc(&mng, 46, &achievement), kTableOk);
  EXPECT_GT(achievement.m_nTargetCount, 0);
  EXPECT_GT(achievement.m_nColumn11, 0) << "a description";
  SDefKeyMapDesc keys;
  ASSERT_EQ(FillDefKeyMapDesc(&mng, 1, &keys), kTableOk);
  EXPECT_EQ(keys.m_Entries.size(), 7u);
}

// The key sets read their defaults through the table: the row of the action,
// the preset's group of four as first down, first up, second down, second up.
TEST_F(AchievementKeyMapTest, KeySetDefaultsComeFromTheActionsRow) {
  LoadKeyMap();
  const CTableDefaultKeyMap table(&m_mng);
  SKeyBinding binding;
  // Preset 1 of action 7 starts at column 2 + 1 x 4 = 6, which holds 14. The binding gets the four
  // values in column order, without the swap seen in the entries.
  ASSERT_TRUE(table.GetDefaultBinding(1, 7, &binding));
  EXPECT_EQ(binding.m_nFirstDown, 14);
  EXPECT_EQ(binding.m_nFirstUp, 15);
  EXPECT_EQ(binding.m_nSecondDown, 16);
  EXPECT_EQ(binding.m_nSecondUp, 17);
  EXPECT_FALSE(table.GetDefaultBinding(1, 8, &binding));   // no row of the action
  // A preset of 7 would start at column 30, past the end of the 30 columns.
  EXPECT_FALSE(table.GetDefaultBinding(7, 7, &binding));   // presets are 0 to 6
  // Without a table manager the lookup fails and does not touch the null pointer.
  EXPECT_FALSE(CTableDefaultKeyMap(nullptr).GetDefaultBinding(0, 7, &binding));

  IDefaultKeyMap* earlier = g_GameNeighbours.defaultKeyMap;
  // The key set reaches its defaults through this global slot. The earlier value must be put back
  // before the local table goes out of scope, or the slot would point to a dead object.
  g_GameNeighbours.defaultKeyMap = const_cast<CTableDefaultKeyMap*>(&table);
  CInputKeySet keys;
  keys.ResetToDefaults(6);
  g_GameNeighbours.defaultKeyMap = earlier;
  // Preset 6 is the last group, columns 26 to 29, with the values 34 to 37.
  EXPECT_EQ(keys.GetBinding(7)->m_nFirstDown, 34);
  EXPECT_EQ(keys.GetBinding(7)->m_nSecondUp, 37);
  // Action 8 has no row, so its key stays 0.
  EXPECT_EQ(keys.GetBinding(8)->m_nFirstDown, 0);
}

}  // namespace
