/*
 * Checks how play, purchases and shares move achievements, quests and the guide step forward.
 * Achievement progress lives in m_pMine: one below its target is sent to the server as an update,
 * and one that reaches its target waits in m_Unreported until it is taken. Tests that need the
 * whole range first install a table of their own, then set single entries with LoadAchievement and
 * read the order of sending back through SentIds. The pop-up is replaced by a counter, and
 * TearDown undoes both replacements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/records/functions/CRecordAchievementSync.h"
#include "GameSystem/src/records/functions/PlayerRecordNotices.h"
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"

namespace {

class PlayerRecordProgressTest : public RecordTest {
 protected:
  // Every achievement 1..46 with a target of 2, and no progress yet.
  void UseFullAchievementTable() {
    // The first row holds the column heading and the achievements follow it.
    std::vector<Cells> rows = {{{0, "ID"}}};
    for (int id = SWebSaveAchievementList::kFirstId; id <= SWebSaveAchievementList::kLastId; ++id) {
      rows.push_back({{0, std::to_string(id)}, {3, "ach" + std::to_string(id)}, {4, "2"}});
    }
    RecordCatalogue::Add<CExcelAchievement>(&m_progressFiles, &m_progressTables, "Achievement.txt",
                                            WideRows(13, rows));
    // The full table is made current before the entries are loaded, so that all 46 ids have a row
    // by then.
    SetRecordTables(&m_progressTables);
    for (int id = SWebSaveAchievementList::kFirstId; id <= SWebSaveAchievementList::kLastId; ++id) {
      m_pMine->m_Achievements.LoadAchievement(id, 0, 0);
    }
  }
  void SetUp() override {
    RecordTest::SetUp();
    // The callback holds a pointer to this fixture, so TearDown has to remove it before the object
    // goes away.
    SetAchievementPopShower([this] { ++m_nPops; });
  }
  void TearDown() override {
    SetAchievementPopShower(nullptr);
    // The record functions must not be left pointing at m_progressTables, which is destroyed
    // together with the fixture.
    SetRecordTables(&m_mng);
    RecordTest::TearDown();
  }
  // The quest events of the share: main quest 3601 (goal 601, target 3).
  void UseShareQuest() {
    const TableRows rows = WideRows(22, {{{0, "QuestID"}}, {{0, "1"}}, {{0, "3601"}, {16, "601"}, {17, "3"}}});
    // The quest row goes into the test's own tables, which this helper does not make current.
    // UseFullAchievementTable has to be called in the same test for the row to be found.
    RecordCatalogue::Add<CExcelQuest>(&m_progressFiles, &m_progressTables, "QuestMain.txt", rows);
    // A failed assertion in a helper ends the helper and not the test that called it.
    ASSERT_TRUE(m_pMine->m_Quests.AddQuest(3601, 0));
  }
  void PassLevels(std::initializer_list<int32_t> levels) {
    // A grade of 1 makes a level count as passed; a level without an entry counts as not passed.
    for (int32_t level : levels) m_pMine->m_LevelRecords[level].m_nGrade = 1;
  }
  bool ConsoleSays(const std::string& text) const {
    for (const std::string& line : m_console.m_Lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The achievement ids of the updates sent, in order.
  std::vector<int32_t> SentIds() const {
    std::vector<int32_t> ids;
    for (const std::string& line : m_calls) {
      int32_t id = 0;
      // Calls of other kinds do not match the pattern and are left out, so the result keeps the
      // sending order of the achievement updates alone.
      if (std::sscanf(line.c_str(), "server UpdateAchievement %d", &id) == 1) ids.push_back(id);
    }
    return ids;
  }

  TableTestFiles m_progressFiles;
  CTableMng m_progressTables;
  int m_nPops = 0;
};

TEST_F(PlayerRecordProgressTest, ABattleSendsItsAchievementsInOrderSkippingThoseAtTarget) {
  UseFullAchievementTable();
  m_pMine->m_Achievements.LoadAchievement(3, 2, 0);   // at target
  m_pMine->m_Achievements.LoadAchievement(40, 5, 1);  // past it
  m_pMine->m_Achievements.LoadAchievement(32, 1, 0);  // on the way
  m_calls.clear();
  // Five battles add 39 to 43 to the leading ones, and mode 101 ends with 31 to 33. Leaving out 3
  // and 40, which have met their target of 2, gives 23 updates.
  const std::vector<int32_t> expected = {1,  2,  4,  5,  6,  7,  8,  9,  10, 17, 18, 19,
                                         20, 21, 22, 23, 39, 41, 42, 43, 31, 32, 33};
  EXPECT_EQ(GLI_SendBattleAchievements(101, 0, 5), static_cast<int>(expected.size()));
  EXPECT_EQ(SentIds(), expected);
  // Sending reports the progress as it stands: 32 goes out with the 1 it was loaded with.
  EXPECT_NE(std::find(m_calls.begin(), m_calls.end(), "server UpdateAchievement 32 1 0"), m_calls.end());
}

TEST_F(PlayerRecordProgressTest, TheGameModeChoosesTheLastAchievement) {
  UseFullAchievementTable();
  struct SCase {
    int mode;
    int offline;
    int count;
    int32_t last;  // -1: the leading ones only
  };
  // The leading ones are 1 to 10 and 17 to 23, 17 in all, and the mode adds one more or none. Mode
  // 0 ends with 36 offline and with 30 otherwise. In the last row four battles are one too few for
  // 39 to 43.
  const SCase cases[] = {{0, 1, 1, 36}, {0, 0, 1, 30},   {201, 0, 1, 35}, {202, 0, 1, 35}, {301, 0, 1, 35},
                         {203, 0, 1, 34}, {302, 0, 1, 34}, {7, 0, 1, -1},  {0, 0, 4, 30}};
  for (const SCase& c : cases) {
    m_calls.clear();
    const int sent = GLI_SendBattleAchievements(c.mode, c.offline, c.count);
    const std::vector<int32_t> ids = SentIds();
    ASSERT_EQ(sent, static_cast<int>(ids.size())) << c.mode;
    ASSERT_EQ(ids.size(), c.last < 0 ? 17u : 18u) << c.mode << " " << c.count;
    EXPECT_EQ(ids.front(), 1);
    if (c.last > 0) {
      EXPECT_EQ(ids.back(), c.last) << c.mode << " " << c.offline;
    }
  }
  m_store.LogOut();
  m_calls.clear();
  EXPECT_EQ(GLI_SendBattleAchievements(101, 0, 5), 0);
  EXPECT_TRUE(m_calls.empty()) << "no record, nothing sent";
}

TEST_F(PlayerRecordProgressTest, PurchasesGiftsAndSharesSendTheirAchievements) {
  UseFullAchievementTable();
  m_pMine->m_Achievements.LoadAchievement(13, 2, 1);  // at target
  struct SCase {
    std::function<int()> send;
    std::vector<int32_t> ids;
  };
  // Argument 1 leads to 25, while 0 and 2 both lead to 26. The share leaves out 13, which was
  // loaded at its target.
  const SCase cases[] = {{[] { return GLI_SendBuyAchievements(1); }, {24, 25}},
                         {[] { return GLI_SendBuyAchievements(0); }, {24, 26}},
                         {[] { return GLI_SendBuyAchievements(2); }, {24, 26}},
                         {[] { return GLI_SendGiftAchievements(); }, {37, 38}},
                         {[] { return GLI_SendShareAchievements(); }, {12, 14, 15, 16}}};
  for (const SCase& c : cases) {
    m_calls.clear();
    EXPECT_EQ(c.send(), static_cast<int>(c.ids.size()));
    EXPECT_EQ(SentIds(), c.ids);
  }
  m_store.LogOut();
  EXPECT_EQ(GLI_SendShareAchievements(), 0);
}

TEST_F(PlayerRecordProgressTest, TheGuideStepComesBackToItsCheckpoint) {
  const std::pair<int32_t, int32_t> cases[] = {{1007, 1006}, {35, 34}, {34, 34}, {0, 0},
                                                {25, 24},     {10000, 9999}, {-2, -2}};
  for (const auto& c : cases) {
    GLI_SetGuideStep(c.first);
    // The step is stored as given; moving back to the checkpoint happens when it is read. A step
    // that is a checkpoint itself, such as 34, comes back unchanged.
    EXPECT_EQ(m_pMine->m_Role.m_nGuideStep, c.first);
    EXPECT_EQ(GLI_GetGuideStep(), c.second) << c.first;
  }
  GLI_SetGuideStep(1007);
  m_store.LogOut();
  EXPECT_EQ(GLI_GetGuideStep(), 0) << "no record";
  GLI_SetGuideStep(5);  // nothing to store in, no crash
  // The test index comes from the settings and not from the record, so it still answers after the
  // log-out.
  EXPECT_EQ(GLI_GetTestGuideIndex(), 10000);
  g_GameSettings.n_TestFreshGuideIndex = 1006;
  EXPECT_EQ(GLI_GetTestGuideIndex(), 1006);
}

TEST_F(PlayerRecordProgressTest, AShareReachesItsAchievementsSendsThemAndCountsTheQuest) {
  UseFullAchievementTable();
  UseShareQuest();
  m_pMine->m_Achievements.LoadAchievement(14, 1, 0);  // one short of its target of 2
  m_calls.clear();
  GLI_OnShare();
  // Progress is raised before anything is sent. That is why 14, going from 1 to 2, already counts
  // as reached and is missing from the updates below.
  for (int32_t id = 12; id <= 16; ++id) {
    EXPECT_EQ(m_pMine->m_Achievements.GetAchievementProgress(id), id == 14 ? 2 : 1) << id;
  }
  EXPECT_EQ(m_nPops, 1);
  // The one at its target now is not sent (it waits with the reached ones).
  EXPECT_EQ(SentIds(), (std::vector<int32_t>{12, 13, 15, 16}));
  // Just 14 waits here: 44 to 46 have a target of 2 in this table, and one reached achievement is
  // not enough for them.
  EXPECT_EQ(m_pMine->m_Achievements.m_Unreported, std::vector<int32_t>{14});
  EXPECT_EQ(m_pMine->m_Quests.FindQuest(3601)->GetProgress(), 1);
  EXPECT_FALSE(CallsStartingWith("server UpdateTaskTarget 601").empty());

  m_store.LogOut();
  m_calls.clear();
  GLI_OnShare();
  EXPECT_TRUE(m_calls.empty());
  EXPECT_EQ(m_nPops, 1) << "no record, nothing shows";
}

TEST_F(PlayerRecordProgressTest, PrologueLevelsPassedReachTheirAchievements) {
  UseFullAchievementTable();
  struct SCase {
    std::initializer_list<int32_t> passed;
    int32_t training;  // progress of 30 and 36 afterwards
    int32_t prologue;
    int pops;
  };
  // Level 100 alone reaches 30, but 36 needs all three of 10116, 10216 and 10316; two of them
  // change nothing. Each achievement reached shows one pop-up, hence two in the last case.
  const SCase cases[] = {{{}, 0, 0, 0},
                         {{100}, 1, 0, 1},
                         {{10116, 10216}, 0, 0, 0},
                         {{10116, 10216, 10316}, 0, 1, 1},
                         {{100, 10116, 10216, 10316}, 1, 1, 2}};
  for (const SCase& c : cases) {
    // The loop shares one record, so levels, progress and the pop-up count are cleared before each
    // case.
    m_pMine->m_LevelRecords.clear();
    m_pMine->m_Achievements.LoadAchievement(30, 0, 0);
    m_pMine->m_Achievements.LoadAchievement(36, 0, 0);
    m_nPops = 0;
    PassLevels(c.passed);
    CRecordAchievementSync sync;
    sync.SyncPrologAchievements();
    EXPECT_EQ(m_pMine->m_Achievements.GetAchievementProgress(30), c.training) << c.passed.size();
    EXPECT_EQ(m_pMine->m_Achievements.GetAchievementProgress(36), c.prologue) << c.passed.size();
    EXPECT_EQ(m_nPops, c.pops) << c.passed.size();
  }
  // The configured levels count, not the defaults.
  m_pMine->m_LevelRecords.clear();
  m_pMine->m_Achievements.LoadAchievement(30, 0, 0);
  // With the training level set to 7, passing 100 no longer counts, and passing 7 does.
  g_GameSettings.n_PrologTrainLevelID = 7;
  PassLevels({100});
  GLI_SyncPrologAchievements();
  EXPECT_EQ(m_pMine->m_Achievements.GetAchievementProgress(30), 0);
  PassLevels({7});
  GLI_SyncPrologAchievements();
  EXPECT_EQ(m_pMine->m_Achievements.GetAchievementProgress(30), 1);
}

TEST_F(PlayerRecordProgressTest, WithoutAToastTheAchievementPopIsLoggedAndSkipped) {
  // SetUp installed a callback, so it has to be removed to reach the path that writes to the
  // console.
  SetAchievementPopShower(nullptr);
  ShowNextAchievementPop();
  EXPECT_TRUE(ConsoleSays("no achievement toast")) << "the console holds " << m_console.m_Lines.size() << " lines";
  EXPECT_EQ(m_nPops, 0);
}

TEST_F(PlayerRecordProgressTest, TakingAPendingAchievementDropsItsFirstListingOnly) {
  UseFullAchievementTable();
  // The 7 is listed twice on purpose: taking it removes the first entry and leaves {9, 7}, while
  // its record is marked as done.
  m_pMine->m_Achievements.m_Unreported = {7, 9, 7};
  GLI_TakePendingAchievement(7);
  EXPECT_EQ(m_pMine->m_Achievements.m_Unreported, (std::vector<int32_t>{9, 7}));
  EXPECT_EQ(m_pMine->m_Achievements.m_Achievements[7].m_nDone, 1);
  EXPECT_EQ(m_pMine->m_Achievements.m_Achievements[9].m_nDone, 0);
  GLI_TakePendingAchievement(5);  // not pending: only its record is marked
  EXPECT_EQ(m_pMine->m_Achievements.m_Unreported.size(), 2u);

  // The refresh reports the first and takes it the same way.
  m_calls.clear();
  EXPECT_EQ(GLI_RefreshProgressAchievements(), 9);
  // After the reported 9, the counting achievements 44 to 46 are sent as well.
  EXPECT_EQ(SentIds(), (std::vector<int32_t>{9, 44, 45, 46}));
  EXPECT_EQ(m_pMine->m_Achievements.m_Unreported, std::vector<int32_t>{7});
  m_store.LogOut();
  GLI_TakePendingAchievement(7);  // no record: nothing to take from
}

}  // namespace
