// Quests and achievements through the client's own requests and the game's
// seam against the real server: the current quests listed and synced, the
// best capped progress kept on both sides, rewards given once with the
// reply's balances, refusals leaving both records as they were, and the
// syncs of a battle sent as one after it.
#include <string>
#include <vector>

#include "RecordRequestBed.h"
#include "net/requests/task/CGameHttp_Task_GetGift.h"
#include "net/requests/task/CGameHttp_Task_RefreshList.h"
#include "net/requests/task/CGameHttp_Task_UpdateTarget.h"
#include "net/requests/task/CGameHttp_UpdateAchievement.h"

namespace {

// Content rows: main quest 3101 (goal 801, target 5; 120 experience, 200
// coins, 15 pops, 3 credits), daily quest 4101 (goal 802, target 3; 50
// coins); achievement 28 (target 3; 5 credits, 10 pops, 100 coins, 60
// experience) and 44 (target 2, 2 credits).
constexpr int32_t kMainQuest = 3101;
constexpr int32_t kMainGoal = 801;
constexpr int32_t kMainTarget = 5;
constexpr int32_t kDailyQuest = 4101;
constexpr int32_t kAchievement = 28;
constexpr int32_t kAchievementTarget = 3;
constexpr int32_t kMetaAchievement = 44;

// The seam while a battle runs, or not.
class CBattleSeam : public CGameServerRequests {
 public:
  bool m_bBattle = false;

 protected:
  bool IsBattleRunning() const override { return m_bBattle; }
};

}  // namespace

class TaskRequestsTest : public RecordRequestBed {
 protected:
  void SetUp() override {
    RecordRequestBed::SetUp();
    g_GameNeighbours.serverRequests = &m_Seam;
  }

  static CGameHttp_Task_UpdateTarget* Sync() { return CGameHttp_Task_UpdateTarget::GetSharedInstance(); }
  static CGameHttp_Task_RefreshList* Refresh() { return CGameHttp_Task_RefreshList::GetSharedInstance(); }

  // The quest list is refreshed and the sync of its starting values that
  // follows is delivered.
  void RefreshQuests() {
    ASSERT_EQ(Send(Refresh()), 0);
    ASSERT_TRUE(Deliver(Sync()));
    ASSERT_EQ(Sync()->GetCode(), 0);
  }

  int GetGift(int32_t questId) {
    CGameHttp_Task_GetGift* gift = CGameHttp_Task_GetGift::GetSharedInstance();
    gift->SetTaskId(questId);
    return Send(gift);
  }

  int ReportAchievement(int32_t id, int32_t value, int32_t alert = 0) {
    CGameHttp_UpdateAchievement* report = CGameHttp_UpdateAchievement::GetSharedInstance();
    report->SetValues(id, value, alert);
    return Send(report);
  }

  // The stored record's list entry whose `key` is `id`, as {value of
  // `field`}; -1 when there is none.
  int64_t StoredEntry(const char* list, const char* key, int64_t id, const char* field) {
    CWireReader::JsonPtr record = StoredRecord();
    json_object* entries = json_object_object_get(record.get(), list);
    for (size_t i = 0; entries != nullptr && i < json_object_array_length(entries); ++i) {
      json_object* entry = json_object_array_get_idx(entries, i);
      if (json_object_get_int64(json_object_object_get(entry, key)) == id) {
        return json_object_get_int64(json_object_object_get(entry, field));
      }
    }
    return -1;
  }
  int64_t StoredQuest(int32_t id) {
    return StoredEntry(ApiNames::Record::kQuestList, ApiNames::Record::kTid, id, ApiNames::Record::kTrgA);
  }
  int64_t StoredAchievement(int32_t id, const char* field = ApiNames::Record::kAVal) {
    return StoredEntry(ApiNames::Record::kAchieveList, ApiNames::Record::kAid, id, field);
  }

  // Mine and the stored role agree on every balance and the experience.
  void ExpectRolesAgree() {
    const SWebSaveRoleInfo& role = Mine()->m_Role;
    EXPECT_EQ(role.GetCoins(), StoredRoleInt(ApiNames::Record::kGold));
    EXPECT_EQ(role.GetCredits(), StoredRoleInt(ApiNames::Record::kPoint));
    EXPECT_EQ(role.GetPop(), StoredRoleInt(ApiNames::Record::kPop));
    EXPECT_EQ(role.GetExp(), StoredRoleInt(ApiNames::Record::kExp));
    EXPECT_EQ(role.GetLevel(), StoredRoleInt(ApiNames::Record::kLevel));
  }

  // How many requests of the path the server answered.
  size_t Answered(const std::string& name) {
    const std::string log = Log();
    const std::string path = name + " uid=";
    size_t count = 0;
    for (size_t at = log.find(path); at != std::string::npos; at = log.find(path, at + 1)) ++count;
    return count;
  }

  CBattleSeam m_Seam;
};

TEST_F(TaskRequestsTest, RefreshListsTheCurrentQuestsAndTheirStartGoesBack) {
  RefreshQuests();
  SWebSaveQuestInfo* main = Mine()->m_Quests.FindQuest(kMainQuest);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(Mine()->m_Quests.FindQuest(kDailyQuest), nullptr);
  // Every quest of mine is stored with my progress (the level quest 3001
  // starts at my level, which only my record derives).
  for (const auto* quests : {&Mine()->m_Quests.m_Main, &Mine()->m_Quests.m_Daily}) {
    for (const auto& quest : *quests) EXPECT_EQ(StoredQuest(quest.first), quest.second.GetProgress()) << quest.first;
  }
  EXPECT_EQ(StoredQuest(3001), 1);
  // A second refresh adds nothing, so nothing needs syncing.
  const size_t syncs = Answered("task/update_target");
  ASSERT_EQ(Send(Refresh()), 0);
  EXPECT_FALSE(Sync()->IsInFlight());
  EXPECT_EQ(Answered("task/update_target"), syncs);
}

TEST_F(TaskRequestsTest, ProgressIsTheBestOfferedCappedAtTheTarget) {
  RefreshQuests();
  SWebSaveQuestInfo* quest = Mine()->m_Quests.FindQuest(kMainQuest);
  ASSERT_NE(quest, nullptr);
  struct SCase {
    int32_t offered;
    int32_t kept;
  } cases[] = {{3, 3}, {1, 3}, {-7, 3}, {99, kMainTarget}, {4, kMainTarget}};
  for (const SCase& c : cases) {
    // A changed client may send any count: it goes into my record as sent.
    quest->m_Stored.Set(c.offered);
    Sync()->SetTaskId(kMainQuest);
    EXPECT_EQ(Send(Sync()), 0) << c.offered;
    EXPECT_EQ(StoredQuest(kMainQuest), c.kept) << c.offered;
    EXPECT_EQ(quest->GetProgress(), c.kept) << c.offered;
  }
  Sync()->SetTaskId(CGameHttp_Task_UpdateTarget::kAllTasks);
}

TEST_F(TaskRequestsTest, AFinishedQuestRewardsOnceWithTheServersBalances) {
  RefreshQuests();
  Mine()->m_Quests.FindQuest(kMainQuest)->SetStored(kMainTarget);
  ASSERT_EQ(Send(Sync()), 0);
  const int32_t coins = Mine()->m_Role.GetCoins();
  const int32_t credits = Mine()->m_Role.GetCredits();
  const int32_t pops = Mine()->m_Role.GetPop();
  const int64_t exp = Mine()->m_Role.GetExp();
  ASSERT_EQ(GetGift(kMainQuest), 0);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins + 200);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits + 3);
  EXPECT_EQ(Mine()->m_Role.GetPop(), pops + 15);
  EXPECT_EQ(Mine()->m_Role.GetExp(), exp + 120);
  EXPECT_EQ(Mine()->m_Role.GetLevel(), 2) << "120 experience passes rank 2's 100";
  ExpectRolesAgree();
  EXPECT_EQ(Mine()->m_Quests.FindQuest(kMainQuest), nullptr);
  EXPECT_EQ(StoredQuest(kMainQuest), -1);
  CGameHttp_Task_GetGift* gift = CGameHttp_Task_GetGift::GetSharedInstance();
  ASSERT_NE(gift->GetGiftList(), nullptr);
  EXPECT_EQ(gift->GetGiftList()->count(), 4u);
  EXPECT_EQ(gift->GetExp(), exp + 120);

  // Neither a second claim nor a refresh brings it back.
  const std::string stored = StoredBody();
  EXPECT_EQ(GetGift(kMainQuest), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), stored);
  ASSERT_EQ(Send(Refresh()), 0);
  EXPECT_EQ(Mine()->m_Quests.FindQuest(kMainQuest), nullptr);
  ExpectRolesAgree();
}

TEST_F(TaskRequestsTest, QuestRefusalsLeaveBothRecordsAsTheyWere) {
  // Before any refresh no quest is current.
  ASSERT_TRUE(Mine()->m_Quests.AddQuest(kMainQuest, kMainTarget));
  const std::string stored = StoredBody();
  const int32_t coins = Mine()->m_Role.GetCoins();
  EXPECT_EQ(GetGift(kMainQuest), ApiNames::kCodeNotFound);
  EXPECT_EQ(GetGift(999999), ApiNames::kCodeNotFound) << "no such quest";
  EXPECT_EQ(Send(Sync()), ApiNames::kCodeNotFound);
  EXPECT_EQ(StoredBody(), stored);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins);
  ASSERT_NE(Mine()->m_Quests.FindQuest(kMainQuest), nullptr) << "a refused claim keeps the quest";
  // Current but unfinished.
  Mine()->m_Quests.RemoveQuest(kMainQuest);
  RefreshQuests();
  const std::string refreshed = StoredBody();
  Mine()->m_Quests.FindQuest(kDailyQuest)->m_Stored.Set(3);  // claimed done, never synced
  EXPECT_EQ(GetGift(kDailyQuest), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), refreshed);
  EXPECT_NE(Mine()->m_Quests.FindQuest(kDailyQuest), nullptr);
}

TEST_F(TaskRequestsTest, AnAchievementRewardsOnceAndItsRewardIsNotAddedTwice) {
  const int32_t coins = Mine()->m_Role.GetCoins();
  const int32_t credits = Mine()->m_Role.GetCredits();
  Mine()->m_Achievements.UpdateProgress(kAchievement, 1);
  // Said to be done, it is not: no reward before the target.
  EXPECT_EQ(ReportAchievement(kAchievement, 1, 1), 0);
  EXPECT_EQ(StoredAchievement(kAchievement), 1);
  EXPECT_EQ(StoredAchievement(kAchievement, ApiNames::Record::kAlt), 0);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins);
  EXPECT_EQ(Mine()->m_Achievements.m_Achievements.at(kAchievement).m_nDone, 0);

  // A value past the target is kept at the target; the reward comes once.
  EXPECT_EQ(ReportAchievement(kAchievement, 99), 0);
  EXPECT_EQ(StoredAchievement(kAchievement), kAchievementTarget);
  EXPECT_EQ(StoredAchievement(kAchievement, ApiNames::Record::kAlt), 1);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins + 100);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits + 5);
  ExpectRolesAgree();
  const SWebSaveAchievementInfo& mine = Mine()->m_Achievements.m_Achievements.at(kAchievement);
  EXPECT_EQ(mine.GetProgress(), kAchievementTarget);
  EXPECT_EQ(mine.m_nDone, 1);
  CGameHttp_UpdateAchievement* report = CGameHttp_UpdateAchievement::GetSharedInstance();
  ASSERT_EQ(report->GetPendingRewards().size(), 1u);
  EXPECT_EQ(report->GetPendingRewards()[0].m_nCoins, 100);
  EXPECT_EQ(report->ApplyPendingRewards(), 1);
  EXPECT_EQ(report->ApplyPendingRewards(), 0);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins + 100) << "taking the pending rewards adds nothing again";

  const std::string stored = StoredBody();
  EXPECT_EQ(ReportAchievement(kAchievement, kAchievementTarget), ApiNames::kCodeWrongState);
  EXPECT_EQ(StoredBody(), stored);
  ExpectRolesAgree();
}

TEST_F(TaskRequestsTest, AchievementReportsOutsideTheTableAreRefused) {
  const std::string stored = StoredBody();
  // 20 has no row of its own in the content.
  for (int32_t id : {0, 47, -1, 20}) EXPECT_EQ(ReportAchievement(id, 1), ApiNames::kCodeNotFound) << id;
  // Achievement 44 counts the others reached: none yet.
  EXPECT_EQ(ReportAchievement(kMetaAchievement, 2), 0);
  EXPECT_EQ(StoredAchievement(kMetaAchievement), 0);
  EXPECT_EQ(Mine()->m_Achievements.GetAchievementProgress(kMetaAchievement), 0);
  EXPECT_NE(StoredBody(), stored);
  ASSERT_EQ(ReportAchievement(kAchievement, kAchievementTarget), 0);
  EXPECT_EQ(ReportAchievement(kMetaAchievement, 2), 0);
  EXPECT_EQ(StoredAchievement(kMetaAchievement), 1);
}

TEST_F(TaskRequestsTest, TheSeamSendsAchievementReportsInTurn) {
  std::vector<int> outcomes;
  for (int32_t id : {kAchievement, kMetaAchievement, 47}) {
    m_Seam.UpdateAchievement(id, 1, 0, [&outcomes](bool success) { outcomes.push_back(success ? 1 : 0); });
  }
  CGameHttp_UpdateAchievement* report = CGameHttp_UpdateAchievement::GetSharedInstance();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Deliver(report));
  EXPECT_EQ(outcomes, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(Answered("player/update_achieve"), 3u);
  EXPECT_EQ(StoredAchievement(kAchievement), 1);
}

TEST_F(TaskRequestsTest, CountedEventsInABattleSendOneSyncAfterIt) {
  RefreshQuests();
  const size_t syncs = Answered("task/update_target");
  const size_t refreshes = Answered("task/refresh_list");
  m_Seam.m_bBattle = true;
  int completed = 0;
  m_Seam.UpdateTaskTarget(kMainGoal, [&completed](bool success) { completed += success ? 1 : 100; });
  // Every drill counts and asks for a sync; the last finishes the quest and
  // asks for a refresh too.
  for (int i = 0; i < kMainTarget; ++i) Mine()->m_Quests.AddProgress(kMainGoal, 0, 0);
  EXPECT_TRUE(Mine()->m_Quests.FindQuest(kMainQuest)->IsFinished());
  EXPECT_FALSE(Sync()->IsInFlight());
  EXPECT_FALSE(Refresh()->IsInFlight());
  EXPECT_EQ(StoredQuest(kMainQuest), 0);
  EXPECT_EQ(completed, 0);

  // The fight end's sync of every quest.
  m_Seam.UpdateTaskTarget(IGameServerRequests::kAllGoals, nullptr);
  m_Seam.m_bBattle = false;
  ASSERT_TRUE(Deliver(Sync()));
  ASSERT_TRUE(Deliver(Refresh()));
  EXPECT_EQ(Answered("task/update_target"), syncs + 1);
  EXPECT_EQ(Answered("task/refresh_list"), refreshes + 1);
  EXPECT_EQ(StoredQuest(kMainQuest), kMainTarget);
  EXPECT_EQ(completed, 1);
}

TEST_F(TaskRequestsTest, AOneQuestSyncCarriesThatQuestOnlyAndWaitsForTheBattlesEnd) {
  RefreshQuests();
  const size_t syncs = Answered("task/update_target");
  const int64_t dailyStored = StoredQuest(kDailyQuest);
  ASSERT_NE(dailyStored, 2);
  Mine()->m_Quests.FindQuest(kMainQuest)->SetStored(3);
  Mine()->m_Quests.FindQuest(kDailyQuest)->SetStored(2);
  m_Seam.m_bBattle = true;
  int completed = 0;
  m_Seam.UpdateOneTaskTarget(kMainQuest, [&completed](bool success) { completed += success ? 1 : 100; });
  EXPECT_FALSE(Sync()->IsInFlight()) << "held during the battle";
  m_Seam.m_bBattle = false;
  m_Seam.UpdateOneTaskTarget(kMainQuest, nullptr);
  ASSERT_TRUE(Deliver(Sync()));
  EXPECT_EQ(Answered("task/update_target"), syncs + 1) << "both asks went as one";
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(StoredQuest(kMainQuest), 3);
  EXPECT_EQ(StoredQuest(kDailyQuest), dailyStored) << "the other quest was not sent";
  // The next sync of every quest carries the daily one too.
  m_Seam.UpdateTaskTarget(IGameServerRequests::kAllGoals, nullptr);
  ASSERT_TRUE(Deliver(Sync()));
  EXPECT_EQ(StoredQuest(kDailyQuest), 2);
}

TEST_F(TaskRequestsTest, ASyncAskedWhileOneIsInFlightGoesAfterItsReply) {
  RefreshQuests();
  const size_t syncs = Answered("task/update_target");
  m_Seam.UpdateTaskTarget(kMainGoal, nullptr);
  Mine()->m_Quests.FindQuest(kMainQuest)->SetStored(2);
  m_Seam.UpdateTaskTarget(kMainGoal, nullptr);
  ASSERT_TRUE(Deliver(Sync()));
  ASSERT_TRUE(Deliver(Sync()));
  EXPECT_EQ(Answered("task/update_target"), syncs + 2);
  EXPECT_EQ(StoredQuest(kMainQuest), 2);
}
