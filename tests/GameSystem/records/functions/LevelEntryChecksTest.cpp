/*
 * Tests the functions that decide whether a level may be entered. One check returns the first
 * reason for a refusal, another lists all reasons, and others look at energy by game mode, pick a
 * bag that meets a weapon limit, or list the open real-time levels. SetUp builds a level table and
 * a record whose guns and bags make chosen levels fail chosen tests. The tests then change power,
 * plays, login or mode, and watch m_calls to see that refusals and queries send nothing to the
 * server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"

namespace {

using Problems = std::vector<int>;

// My record: guns 11 (type 51), 12 (secondary type 20) and 13 (type 52);
// bags 0 {11, 12}, 2 {13, 12}, 4 {13} and 5 {11}, the others empty; bag 0
// in use; player level 3; power for a few fights. Levels: 1004 offline;
// campaign 1001 (3 plays a day), 1005 (slave gun of type 2 or 3) and 1007
// (master gun of type 52 or 53, player level 5, 2 plays); real-time 1006
// (rules 100), 1008 (302, rules 101), 1009 (rules 105, switched off) and
// 1010 (rules 100, level data 2 not installed).
class LevelEntryChecksTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    // Each cell is a column index with its text. The highest index is 50, so rows of 60 cells have
    // room for all of them.
    auto level = [](int id, int mode, int limit, int minimum, int plays, int rules, int version) {
      return Cells{{0, std::to_string(id)},      {3, std::to_string(mode)},    {4, std::to_string(limit)},
                   {5, "entry.design"},          {9, std::to_string(version)}, {11, std::to_string(minimum)},
                   {13, std::to_string(rules)},  {50, std::to_string(plays)}};
    };
    RecordCatalogue::Add<CExcelLevel>(
        &m_files, &m_mng, "LevelTable.txt",
        WideRows(60, {{{0, "LevelID"}}, level(1, 0, 0, 0, 0, 0, 1), level(1004, 0, 0, 0, 0, 0, 1),
                      level(1001, 101, 0, 0, 3, 0, 1), level(1005, 101, 1, 0, 0, 0, 1),
                      level(1007, 101, 2, 5, 2, 0, 1), level(1006, 301, 0, 0, 0, 100, 1),
                      level(1008, 302, 0, 0, 0, 101, 1), level(1009, 301, 0, 0, 0, 105, 1),
                      level(1010, 301, 0, 0, 0, 100, 2)}));
    m_pMine->AddGun(Made<SWebSaveGunInfo>(100, 11));
    m_pMine->AddGun(Made<SWebSaveGunInfo>(101, 12));
    m_pMine->AddGun(Made<SWebSaveGunInfo>(102, 13));
    // The row number is the bag key, and the two values are the master and the slave gun, with 0
    // for an empty slot.
    const int32_t guns[SWebSavePlayerData::kMaxBags][2] = {{11, 12}, {0, 0}, {13, 12}, {0, 0}, {13, 0}, {11, 0}};
    for (int32_t key = 0; key < SWebSavePlayerData::kMaxBags; ++key) {
      m_pMine->SetBag(0, 50 + key, 900, key, guns[key][0], guns[key][1], 0, 0, 0);
    }
    m_pMine->m_nCurrentBagKey = 0;
    m_pMine->m_Role.SetLevel(3);
    m_pMine->m_Role.m_nPower = 100;
    // Requests caused by the set-up are dropped, so a test that expects an empty log sees only its
    // own.
    m_calls.clear();
  }

  void NoEnergy() {
    m_pMine->m_Role.m_nPower = 0;
    m_pMine->m_Role.m_nEnergy = 0;
  }
  void PlaysUsedUp(int32_t levelId, int32_t plays) { m_pMine->SetLevelRecord(0, levelId, 1, plays); }

  bool Logged(const std::string& line) const {
    return std::find(m_console.m_Lines.begin(), m_console.m_Lines.end(), line) != m_console.m_Lines.end();
  }

  Problems ProblemsOf(int32_t levelId, bool* empty = nullptr) {
    // The list starts with 99, so a function that appended without emptying it first would be
    // noticed.
    Problems problems = {99};
    const bool result = GLI_GetSingleLevelEntryProblems(levelId, &problems);
    if (empty != nullptr) *empty = result;
    return problems;
  }
};

TEST_F(LevelEntryChecksTest, AnOfflineLevelIsOpenEvenWithoutARecord) {
  // Logging out first shows that an offline level is decided before the record is needed.
  m_store.LogOut();
  EXPECT_EQ(GLI_CheckSingleLevelEntry(1004, false), kLevelEntryAllowed);
  bool empty = false;
  EXPECT_EQ(ProblemsOf(1004, &empty), Problems{}) << "emptied first";
  EXPECT_TRUE(empty);
  EXPECT_TRUE(m_calls.empty()) << "nothing spent";
}

TEST_F(LevelEntryChecksTest, ARealTimeOrMissingLevelOrNoRecordHasEveryProblem) {
  const Problems all = {1, 3, 4, 5, 6};
  for (int32_t levelId : {1006, 4242, -1}) {
    EXPECT_EQ(GLI_CheckSingleLevelEntry(levelId, false), kLevelEntryWrongLevel) << levelId;
    // The flag starts as true, so the false below must come from the call.
    bool empty = true;
    EXPECT_EQ(ProblemsOf(levelId, &empty), all) << levelId;
    EXPECT_FALSE(empty);
  }
  EXPECT_TRUE(Logged("关卡不是单人模式，不能进入\n"));
  EXPECT_TRUE(Logged("关卡数据错误，不能进入\n"));
  // Level 1001 exists and is single-player, so here the refusal comes from the absent record
  // alone.
  m_store.LogOut();
  EXPECT_EQ(GLI_CheckSingleLevelEntry(1001, false), kLevelEntryWrongLevel);
  EXPECT_EQ(ProblemsOf(1001), all);
  EXPECT_TRUE(Logged("角色数据指针为空，不能进入\n"));
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(LevelEntryChecksTest, TheProblemListNamesEveryFailingTestInOrderAndSpendsNothing) {
  EXPECT_EQ(ProblemsOf(1001), Problems{});
  // Bag 0 in use has a master gun of type 51 and fails the limit, yet 3 is not listed. It is
  // enough that some bag meets it, here 2 and 4 with gun 13 of type 52.
  EXPECT_EQ(ProblemsOf(1007), Problems{5}) << "level 3 below 5; bags 2 and 4 meet the limit";
  PlaysUsedUp(1007, 2);
  EXPECT_EQ(ProblemsOf(1007), (Problems{5, 6}));
  NoEnergy();
  bool empty = true;
  // Every slave slot holds gun 12 of type 20 or nothing, so no bag can meet this level's limit.
  EXPECT_EQ(ProblemsOf(1005, &empty), (Problems{3, 4})) << "no slave gun of type 2 or 3, no energy";
  EXPECT_FALSE(empty);
  EXPECT_TRUE(Logged("检测游戏疲劳值，游戏疲劳值不足了\n"));
  // The list is in the order of the tests and not sorted: weapon limit 3, player level 5, plays 6,
  // and energy 4 last.
  EXPECT_EQ(ProblemsOf(1007), (Problems{5, 6, 4}));
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(LevelEntryChecksTest, TheEntryCheckStopsAtTheFirstFailureAndCanSkipTheLevelLimit) {
  EXPECT_EQ(GLI_CheckSingleLevelEntry(1005, false), kLevelEntryWeaponLimit);
  EXPECT_EQ(GLI_CheckSingleLevelEntry(1007, false), kLevelEntryPlayerLevel);
  PlaysUsedUp(1007, 2);
  // With the flag set, player level 3 against 5 no longer stops the check, so it goes on to the
  // plays, where 2 of 2 are used.
  EXPECT_EQ(GLI_CheckSingleLevelEntry(1007, true), kLevelEntryPlaysUsedUp) << "past the level limit";
  EXPECT_TRUE(m_calls.empty()) << "no energy spent on a refused entry";
}

TEST_F(LevelEntryChecksTest, TheEnergyCheckFollowsTheGameMode) {
  struct SCase {
    int mode;
    bool energy;
    int expected;
  };
  // Modes 0 and 101 do not apply the check even with no power, while 301, 302 and the unset mode
  // -1 answer by the energy.
  const SCase cases[] = {{0, false, kFatigueCheckNotApplied},   {101, false, kFatigueCheckNotApplied},
                         {301, true, kFatigueCheckPassed},      {301, false, kFatigueCheckFailed},
                         {302, false, kFatigueCheckFailed},     {-1, true, kFatigueCheckPassed}};
  for (const SCase& c : cases) {
    m_pMine->m_Role.m_nPower = c.energy ? 100 : 0;
    GLI_SetGameMode(c.mode);
    EXPECT_EQ(GLI_GetGameMode(), c.mode);
    EXPECT_EQ(GLI_CheckFatigueValue(), c.expected) << c.mode << " " << c.energy;
    // Modes that spend nothing answer the frame-free check at once.
    bool answeredLater = false;
    // The answer comes back as the return value and the callback is not run, so a caller must not
    // wait for it in these modes.
    EXPECT_EQ(GLI_CheckFatigueValueLater([&answeredLater](int) { answeredLater = true; }), c.expected) << c.mode;
    EXPECT_FALSE(answeredLater) << c.mode;
    // This question ignores the mode: in mode 0 without power it says no, although the check above
    // does not apply there.
    EXPECT_EQ(GLI_HasEnergyForRealTime(), c.energy);
  }
  EXPECT_TRUE(m_calls.empty()) << "only the arena modes spend";
  m_store.LogOut();
  GLI_SetGameMode(301);
  // Without a record, a real-time mode reports that the check does not apply, and not that it
  // failed.
  EXPECT_EQ(GLI_CheckFatigueValue(), kFatigueCheckNotApplied);
  EXPECT_FALSE(GLI_HasEnergyForRealTime());
  // A negative mode is stored as -1, whatever its value.
  GLI_SetGameMode(-7);
  EXPECT_EQ(GLI_GetGameMode(), -1);
}

TEST_F(LevelEntryChecksTest, TheFirstBagThatMeetsTheWeaponLimitBecomesCurrent) {
  EXPECT_FALSE(GLI_IsCurrentBagValidForLevel(1007));
  // Bags are tried in key order. Bag 0 fails with type 51, the empty bag 1 fails too, and bag 2 is
  // the first with a master gun of type 52. The change is saved to the server once.
  EXPECT_TRUE(GLI_SelectBagForLevel(1007));
  EXPECT_EQ(m_pMine->m_nCurrentBagKey, 2) << "bags 2 and 4 meet it";
  EXPECT_TRUE(GLI_IsCurrentBagValidForLevel(1007));
  EXPECT_EQ(m_calls, (CallList{"server SavePlayerState"}));
  m_calls.clear();
  EXPECT_FALSE(GLI_SelectBagForLevel(1005)) << "no bag meets it";
  EXPECT_FALSE(GLI_SelectBagForLevel(4242));
  // A failed search keeps the bag chosen before and sends no save.
  EXPECT_EQ(m_pMine->m_nCurrentBagKey, 2);
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(LevelEntryChecksTest, ACompetitionModeListsItsOpenRealTimeLevels) {
  // The old text shows that the result replaces the string and is not added to it. Each id is
  // followed by a semicolon, the last one too.
  std::string text = "stale";
  GLI_GetCompetitionModeLevels(-1, &text);
  EXPECT_EQ(text, "1006;1008;") << "1009 switched off, 1010 not installed";
  // Rules 100 apply to 1006 and 1010, but 1010 needs level data that is not installed. With -1 the
  // rules do not narrow the list.
  GLI_GetCompetitionModeLevels(100, &text);
  EXPECT_EQ(text, "1006;");
  GLI_GetCompetitionModeLevels(105, &text);
  EXPECT_EQ(text, "");
}

}  // namespace
