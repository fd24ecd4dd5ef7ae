/*
 * Checks the readers for armour, level groups, quests, task objects, traps, VIP levels and guns.
 * Each test writes small tables, fills records from them and compares fields, return codes and,
 * where a reader reports bad cells, the console lines. The readers treat bad input differently:
 * depending on the table, an unknown id fails or yields the defaults row, and a value out of range
 * is replaced while the fill still succeeds. One record is often filled several times in a row,
 * which also shows that nothing of the earlier row stays behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/weapons/CExcelArmor.h"
#include "GameSystem/src/tables/weapons/CExcelGun.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/src/tables/levels/CExcelLevelGroup.h"
#include "GameSystem/src/tables/progress/CExcelQuest.h"
#include "GameSystem/src/tables/levels/CExcelTaskObj.h"
#include "GameSystem/src/tables/levels/CExcelTrap.h"
#include "GameSystem/src/tables/goods/CExcelVIP.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/levels/ILevelQueryHost.h"
#include "GameSystem/src/tables/levels/LevelGroupTableReaders.h"
#include "GameSystem/src/tables/progress/QuestTableReaders.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/levels/TaskObjTableReaders.h"
#include "GameSystem/src/tables/levels/TrapTableReaders.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "GameSystem/tables/TableReaderTest.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// Fixed answers for the level group listing, so that its result depends on the tables alone.
class CTestLevelHost : public ILevelQueryHost {
 public:
  int GetClientType() const override { return 1; }
  // The level rows below are measured against this 2: a level that asks for data version 3 is left
  // out.
  int GetInstalledLevelDataVersion() const override { return 2; }
  bool HasSaveFileSystem() const override { return true; }
  bool GetPlayerExperience(int64_t*) const override { return false; }
  bool IsMPCompetitionModeOpen(int) const override { return true; }
  int32_t Random() const override { return 0; }
};

// An armour row: id, type, defence, skill count and the skill slots given.
std::vector<std::string> ArmorRow(int id, int type, int count, const Cells& skills = {}) {
  // Columns 2 and 6 to 8 are the same in every armour row, among them the defence of 30 in column
  // 7 and the move speed bonus of -2 in column 8.
  Cells cells = {{0, std::to_string(id)}, {2, "1"}, {4, std::to_string(type)}, {6, "5"}, {7, "30"},
                 {8, "-2"},               {9, std::to_string(count)}};
  // Inserting adds only columns that are not set yet, so the skill cells cannot replace the fixed
  // ones above.
  cells.insert(skills.begin(), skills.end());
  return WideRow(22, cells);
}

class MoreTablesTest : public TableReaderTest {};

TEST_F(MoreTablesTest, ArmourSkillsFollowTheirCount) {
  LoadTable<CExcelArmor>("Armor.txt", {WideRow(22, {{0, "id"}}), ArmorRow(1, 0, 0),
                                       ArmorRow(20001, 1, 2, {{10, "3"}, {11, "10"}, {13, "5"}, {16, "7"}, {19, "9"}}),
                                       ArmorRow(20002, 2, 1, {{10, "40"}, {11, "10"}}),
                                       ArmorRow(20003, 5, 7, {{10, "3"}})});
  SArmorDesc desc;
  ASSERT_EQ(FillArmorDesc(&m_mng, 20001, &desc, &m_console), kTableOk);
  EXPECT_EQ(desc.m_eType, 1);
  EXPECT_EQ(desc.m_nBaseDefence, 30);
  EXPECT_EQ(desc.m_nBaseMoveSpeedBonus, -2);
  // The skill slots start at column 10 and are three columns wide. With a count of 2 the slots at
  // 10 and 13 are read; those at 16 and 19 are filled but must be ignored.
  ASSERT_EQ(desc.m_Skills.size(), 2u);
  EXPECT_EQ(desc.m_Skills[0].m_nSkillId, 3);
  EXPECT_EQ(desc.m_Skills[0].m_nParam1, 10);
  EXPECT_EQ(desc.m_Skills[1].m_nSkillId, 5);

  ASSERT_EQ(FillArmorDesc(&m_mng, 20002, &desc, &m_console), kTableOk);
  ASSERT_EQ(desc.m_Skills.size(), 1u);
  // Skill id 40 is not accepted: the slot stays in the list with id -1, and its parameter of 10 is
  // dropped too. This happens without a console line, as the list of lines below shows.
  EXPECT_EQ(desc.m_Skills[0].m_nSkillId, -1);
  EXPECT_EQ(desc.m_Skills[0].m_nParam1, 0);

  ASSERT_EQ(FillArmorDesc(&m_mng, 20003, &desc, &m_console), kTableOk);
  // Type 5 falls back to 0. A count of 7 exceeds the four slots that fit into columns 10 to 21, so
  // no skill is read, not even the filled first one. Both are reported, yet the fill succeeds.
  EXPECT_EQ(desc.m_eType, 0);
  EXPECT_TRUE(desc.m_Skills.empty());
  EXPECT_EQ(m_console.m_Lines,
            (std::vector<std::string>{"Error: FillArmorDesc(), read a invalid m_eType(=5) for ItemID(=20003)\n",
                                      "Error: FillArmorDesc(), read a invalid nNumOfSkills(=7) for ItemID(=20003)\n"}));

  EXPECT_EQ(FillArmorDesc(&m_mng, -1, &desc), kTableInvalidArgument);
  EXPECT_EQ(FillArmorDesc(&m_mng, 29999, &desc), kTableFail);
  // A manager without the armour table fails in the same way as an unknown id.
  CTableMng empty;
  EXPECT_EQ(FillArmorDesc(&empty, 20001, &desc), kTableFail);
}

TEST_F(MoreTablesTest, LevelGroupsTakeAtMostSixteenLevels) {
  // The row claims 20 levels, but its 26 columns have room for only 16 ids, from column 10 to
  // column 25.
  Cells twenty = {{0, "10"}, {2, "0"}, {9, "20"}};
  for (int i = 0; i < 16; ++i) twenty[10 + i] = std::to_string(1001 + i);
  LoadTable<CExcelLevelGroup>("LevelGroup.txt",
                              26, {{{0, "id"}, {2, "kind"}}, {{0, "1"}, {2, "0"}, {3, "-1"}, {5, "0.5"}, {9, "0"}},
                                   twenty, {{0, "20"}, {2, "1"}, {9, "0"}, {10, "1001"}},
                                   {{0, "25"}, {2, "1"}, {9, "1"}, {10, "1001"}},
                                   {{0, "30"}, {2, "1"}, {3, "4"}, {9, "3"}, {10, "1001"}, {11, "1002"}, {12, "9999"}}});
  SLevelGroupDesc desc;
  ASSERT_EQ(FillLevelGroupDesc(&m_mng, 10, &desc), kTableOk);
  EXPECT_EQ(desc.m_LevelIds.size(), 16u);
  // The last id read is 1001 + 15 = 1016, from column 25.
  EXPECT_EQ(desc.m_LevelIds.back(), 1016);
  ASSERT_EQ(FillLevelGroupDesc(&m_mng, 20, &desc), kTableOk);
  // The count rules: group 20 has an id in column 10 but a count of 0.
  EXPECT_TRUE(desc.m_LevelIds.empty());
  // A negative id fails, whereas an unknown positive one gets the defaults row below.
  EXPECT_EQ(FillLevelGroupDesc(&m_mng, -3, &desc), kTableFail);
  // No row: the defaults row.
  ASSERT_EQ(FillLevelGroupDesc(&m_mng, 77, &desc), kTableOk);
  EXPECT_EQ(desc.m_nGroupId, 1);

  // Of group 30 only the level whose data is installed and offered is kept.
  LoadTable<CExcelLevel>("LevelTable.txt",
                         60, {{{0, "id"}}, {{0, "1"}, {9, "0"}},
                              {{0, "1001"}, {9, "1"}, {55, "1"}},
                              {{0, "1002"}, {9, "3"}, {55, "1"}}});
  std::vector<SLevelGroupDesc> groups;
  CTestLevelHost host;
  // Asks for groups of kind 1, which are 20, 25 and 30. Group 20 is missing from the result
  // because it has no levels; group 10 is of kind 0.
  ASSERT_EQ(ListLevelGroups(&m_mng, host, 1, &groups), kTableOk);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].m_nGroupId, 25);
  EXPECT_EQ(groups[0].m_nValueA, -1);  // empty cell: the record's own value
  EXPECT_EQ(groups[1].m_nGroupId, 30);
  EXPECT_EQ(groups[1].m_nValueA, 4);
  // Level 1001 asks for data version 1 and stays. Level 1002 asks for 3 while the host has 2, and
  // 9999 has no row in the level table.
  EXPECT_EQ(groups[1].m_LevelIds, (std::vector<int32_t>{1001}));
}

TEST_F(MoreTablesTest, QuestsByListAndGoal) {
  LoadTable<CExcelQuest>("QuestMain.txt", 22,
                         {{{0, "id"}}, {{0, "1"}}, {{0, "3001"}, {2, "30001"}, {3, "7"}, {16, "201"}, {17, "5"}, {21, "9"}},
                          {{0, "3002"}, {16, "900"}}});
  SQuestDesc desc;
  ASSERT_EQ(FillQuestDesc(&m_mng, 3001, &desc, 0, &m_console), kTableOk);
  EXPECT_EQ(desc.m_nNameTextId, 30001);
  // Column 3 is the first parameter; columns 16 and 17 hold the kind of the goal and its target.
  EXPECT_EQ(desc.m_anParams[0], 7);
  EXPECT_EQ(desc.m_Target.m_eType, 201);
  EXPECT_EQ(desc.m_Target.m_nTarget, 5);
  EXPECT_EQ(desc.m_nValue21, 9);
  ASSERT_EQ(FillQuestDesc(&m_mng, 3002, &desc, 0, &m_console), kTableOk);
  // A goal type of 900 is not accepted: it becomes 0 with one console line, and the quest is still
  // filled.
  EXPECT_EQ(desc.m_Target.m_eType, 0);
  EXPECT_EQ(m_console.m_Lines.size(), 1u);
  // The fourth argument chooses the quest list: 0 is the table loaded here, 1 the daily one, and 2
  // names no list.
  EXPECT_EQ(FillQuestDesc(&m_mng, 3001, &desc, 2), kTableFail);
  EXPECT_EQ(FillQuestDesc(&m_mng, 3001, &desc, 1), kTableFail);  // no daily table
  EXPECT_EQ(FillQuestDesc(&m_mng, -1, &desc, 0), kTableInvalidArgument);
}

TEST_F(MoreTablesTest, TaskObjectsAndTraps) {
  LoadTable<CExcelTaskObj>("TaskObject.txt", 14,
                           {{{0, "id"}}, {{0, "1"}, {2, "-1"}},
                            {{0, "6001"}, {2, "0"}, {3, "2000"}, {4, "depot.actor"}, {5, "2.5"}, {7, "alarm.ogg"},
                             {12, "1"}},
                            {{0, "6002"}, {2, "3"}}});
  STaskObjDesc task;
  ASSERT_EQ(FillTaskObjDesc(&m_mng, 6001, &task, &m_console), kTableOk);
  EXPECT_EQ(task.m_eType, 0);
  // Metres in the table become world units: 2.5 x 64 = 160.
  EXPECT_FLOAT_EQ(task.m_fBodyHeight, 160.0f);
  EXPECT_STREQ(task.m_szActorFile, "depot.actor");
  // Only the hash of the sound's name is kept. An empty cell gives -1, as the second object shows.
  EXPECT_EQ(task.m_nAlarmSoundHash, static_cast<int32_t>(Engine::HashName("alarm.ogg")));
  EXPECT_EQ(task.m_anValues[1], 1);
  ASSERT_EQ(FillTaskObjDesc(&m_mng, 6002, &task, &m_console), kTableOk);
  // Type 3 is not accepted and becomes -1, with a console line that names the object.
  EXPECT_EQ(task.m_eType, -1);
  EXPECT_EQ(task.m_nAlarmSoundHash, -1);
  EXPECT_EQ(m_console.m_Lines,
            (std::vector<std::string>{"Error: FillTaskObjDesc(), read a invalid m_eType(=3) for TaskObjID(=6002)"}));

  LoadTable<CExcelTrap>("Trap.txt", 7,
                        {{{0, "id"}}, {{0, "1"}, {2, "1"}, {5, "none.actor"}},
                         {{0, "9001"}, {2, "2.5"}, {3, "8"}, {4, "40"}, {5, "fire.actor"}, {6, "0.5"}}});
  STrapDesc trap;
  ASSERT_EQ(FillTrapDesc(&m_mng, 9001, &trap), kTableOk);
  // 2.5 m again become 160 units, while the damage is taken over as it stands.
  EXPECT_FLOAT_EQ(trap.m_fRadius, 160.0f);
  EXPECT_FLOAT_EQ(trap.m_fDamagePerSecond, 40.0f);
  EXPECT_STREQ(trap.m_szActorFile, "fire.actor");
  // An unknown trap reads the defaults row, its id too.
  ASSERT_EQ(FillTrapDesc(&m_mng, 9005, &trap), kTableOk);
  // The id shows the caller which row was read: asking for 9005 gives 1. Code that relies on the
  // id must compare it after a successful fill.
  EXPECT_EQ(trap.m_nId, 1);
  EXPECT_EQ(FillTrapDesc(&m_mng, -1, &trap), kTableInvalidArgument);
}

TEST_F(MoreTablesTest, VipLevelZeroIsTheRowOfMinusOne) {
  LoadTable<CExcelVIP>("vip.txt", 25,
                       {{{0, "id"}}, {{0, "1"}, {10, "200"}},
                        {{0, "-1"}, {10, "150"}, {19, "7"}, {23, "4"}},
                        {{0, "2"}, {2, "100"}, {10, "250"}}});
  SVIPDesc desc;
  ASSERT_EQ(FillVIPDesc(&m_mng, 0, &desc), kTableOk);
  // Level 0 is looked up under the id -1, and the record keeps the id of the row, not the level
  // asked for.
  EXPECT_EQ(desc.m_nLevel, -1);
  EXPECT_EQ(desc.GetItemHoldingLimit(), 150);
  EXPECT_EQ(desc.GetValue(19), 0);  // never converted
  // Column 23 is stored in two fields, which have to agree.
  EXPECT_EQ(desc.m_nColumn23, 4);
  EXPECT_EQ(desc.m_nColumn23Again, 4);
  ASSERT_EQ(FillVIPDesc(&m_mng, 2, &desc), kTableOk);
  EXPECT_EQ(desc.GetValue(2), 100);
  // An unknown level fails here and does not fall back to the defaults row.
  EXPECT_EQ(FillVIPDesc(&m_mng, 5, &desc), kTableFail);

  // Registers a table whose file does not exist under the same name. Level 0, found before, must
  // now fail instead of being served from the earlier rows.
  m_mng.AddTable("vip.txt", new CExcelVIP(0, (m_files / "absent.txt").c_str(), nullptr));
  EXPECT_EQ(FillVIPDesc(&m_mng, 0, &desc), kTableFail);
}

TEST_F(MoreTablesTest, AnItemThatIsNoGunKeepsItsId) {
  SGunDesc gun;
  EXPECT_EQ(GetGunDescById(&m_mng, 25000, &gun), kTableFail);
  // No gun table is loaded, so the lookup fails, but the id asked for is already in the record.
  // Callers can still tell which item it was.
  EXPECT_EQ(gun.m_nGunID, 25000);
  SGunDesc untouched;
  EXPECT_EQ(GetGunDescById(&m_mng, -1, &untouched), kTableFail);
  EXPECT_EQ(untouched.m_nGunID, -1);
}

}  // namespace
