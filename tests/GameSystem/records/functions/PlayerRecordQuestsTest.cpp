/*
 * Drives the quest-counting and task-sync functions against a player record that holds five known
 * quests. SetUp builds a quest table of its own, puts it in place of the fixture's, adds the
 * quests and empties the call log. The tests then raise events, read progress back from the record
 * and compare the requests logged in m_calls. After a logout the same functions must do nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/records/functions/PlayerRecordQuests.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"

namespace {

// Main quests by the event they count: 3400 (upgrade 400), 3401 (401),
// 3402 (402), 3602 (draw 602 of value 7 and amount 2) and 3603 (602 of
// value 0 and amount 1); each with a target of 9.
class PlayerRecordQuestsTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    auto quest = [](int id, int goal, int param1, int param2) {
      // Cells are keyed by column. The target of 9 lies well above the one or two counts a test
      // gives, so no quest reaches it midway.
      return Cells{{0, std::to_string(id)}, {16, std::to_string(goal)}, {17, "9"},
                   {18, std::to_string(param1)}, {19, std::to_string(param2)}};
    };
    RecordCatalogue::Add<CExcelQuest>(&m_questFiles, &m_questTables, "QuestMain.txt",
                                      WideRows(22, {{{0, "QuestID"}}, {{0, "1"}}, quest(3400, 400, 0, 0),
                                                    quest(3401, 401, 0, 0), quest(3402, 402, 0, 0),
                                                    quest(3602, 602, 7, 2), quest(3603, 602, 0, 1)}));
    SetRecordTables(&m_questTables);
    for (int32_t id : {3400, 3401, 3402, 3602, 3603}) ASSERT_TRUE(m_pMine->m_Quests.AddQuest(id, 0)) << id;
    // Drops whatever the setup logged, so a test sees the requests of its own calls.
    m_calls.clear();
  }
  void TearDown() override {
    // m_questTables dies with this test object, so the fixture's tables go back first.
    SetRecordTables(&m_mng);
    RecordTest::TearDown();
  }
  int32_t Progress(int32_t questId) { return m_pMine->m_Quests.FindQuest(questId)->GetProgress(); }

  TableTestFiles m_questFiles;
  CTableMng m_questTables;
};

TEST_F(PlayerRecordQuestsTest, UpgradesCountTheQuestOfTheirKind) {
  struct SCase {
    int kind;
    int32_t quest;  // -1: none counts
  };
  const SCase cases[] = {{0, 3400}, {1, 3401}, {2, 3402}, {3, 3402}, {4, -1}, {-1, -1}};
  for (const SCase& c : cases) {
    // Kinds 2 and 3 both count quest 3402, so progress is compared with a snapshot taken before
    // each call and not with a fixed number.
    const int32_t before[] = {Progress(3400), Progress(3401), Progress(3402)};
    GLI_AddUpgradeQuestProgress(c.kind);
    for (int i = 0; i < 3; ++i) {
      const int32_t id = 3400 + i;
      EXPECT_EQ(Progress(id), before[i] + (id == c.quest ? 1 : 0)) << "kind " << c.kind << " quest " << id;
    }
  }
  EXPECT_EQ(CallsStartingWith("server UpdateTaskTarget 402").size(), 2u) << "the server hears of each";
}

TEST_F(PlayerRecordQuestsTest, ADrawCountsTheQuestOfItsValueAndAmount) {
  GLI_AddDrawQuestProgress(7, 2);
  // An amount of 3 does not match the 2 of quest 3602, which stays at 1.
  GLI_AddDrawQuestProgress(7, 3);
  EXPECT_EQ(Progress(3602), 1);
  GLI_AddDrawQuestProgress(0, 5);  // the value 0 counts as an amount of 1
  EXPECT_EQ(Progress(3603), 1);
  EXPECT_EQ(Progress(3602), 1);
  m_store.LogOut();
  GLI_AddDrawQuestProgress(7, 2);
  GLI_AddUpgradeQuestProgress(0);  // no record: nothing to count
}

TEST_F(PlayerRecordQuestsTest, TaskSyncsAndRefreshesGoToTheServer) {
  EXPECT_EQ(GLI_SyncTaskTargets(), 1);
  EXPECT_EQ(GLI_SyncTaskTarget(3401), 1);
  EXPECT_EQ(GLI_RefreshTaskList(), 1);
  EXPECT_EQ(m_calls, (CallList{"server UpdateTaskTarget -1", "server UpdateOneTaskTarget 3401",
                               "server RefreshTaskList"}));
  m_calls.clear();
  g_GameNeighbours.serverRequests = nullptr;
  EXPECT_EQ(GLI_SyncTaskTargets(), 0) << "no client";
  // The client is back before the logout, so the zeros below come from the missing record alone.
  g_GameNeighbours.serverRequests = &m_requests;
  m_store.LogOut();
  EXPECT_EQ(GLI_SyncTaskTargets(), 0);
  EXPECT_EQ(GLI_SyncTaskTarget(3401), 0);
  EXPECT_EQ(GLI_RefreshTaskList(), 0);
  EXPECT_TRUE(m_calls.empty());
}

}  // namespace
