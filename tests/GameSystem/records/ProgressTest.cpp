/*
 * Checks how progress earned in a fight is held apart from progress already saved. Quests,
 * achievements, mode records, coins, experience and props first collect pending values; a commit
 * moves them into the stored ones and a drop discards them. Each test works on my record, which
 * the fixture logs in afresh. The expected numbers follow from the quest, achievement and rank
 * rows of the fixture's catalogue, so changing a row there changes results here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/records/CRecordKillProgress.h"
#include "GameSystem/src/records/ItemQueries.h"

namespace {

class ProgressTest : public RecordTest {
 protected:
  SWebSaveQuestList& Quests() { return m_pMine->m_Quests; }
  SWebSaveAchievementList& Achievements() { return m_pMine->m_Achievements; }
};

TEST_F(ProgressTest, KillQuestsCountTheKindsTheirParameterNames) {
  ASSERT_TRUE(Quests().AddQuest(3001, 1));  // parameter 3: kinds 1 and 2
  ASSERT_TRUE(Quests().AddQuest(3002, 1));  // parameter 1: kind 1 only
  EXPECT_FALSE(Quests().AddQuest(3001, 1)) << "held already";
  EXPECT_FALSE(Quests().AddQuest(7777, 1)) << "in no list";
  // Kinds 1 and 2 move quest 3001, kind 1 moves 3002, and kinds 4 and 0 move neither. That gives 2
  // and 1 pending, while the stored value stays at the 1 passed to AddQuest.
  for (int kind : {1, 2, 4, 0}) Quests().AddProgress(103, kind, 0);
  EXPECT_EQ(Quests().FindQuest(3001)->GetPending(), 2);
  EXPECT_EQ(Quests().FindQuest(3002)->GetPending(), 1);
  EXPECT_EQ(Quests().FindQuest(3001)->GetStored(), 1);
  // An id in both tables is a main quest.
  EXPECT_EQ(Quests().FindQuest(3001)->m_nList, 0);
  // Committing adds pending to stored, 1 + 2 = 3, and empties pending, so a second commit could
  // not count the same kills twice.
  Quests().CommitAll();
  EXPECT_EQ(Quests().FindQuest(3001)->GetStored(), 3);
  EXPECT_EQ(Quests().FindQuest(3001)->GetPending(), 0);
  // One more kill is pending when the drop comes, so the total falls back to the stored 3.
  Quests().AddProgress(103, 1, 0);
  Quests().DropPendingAll();
  EXPECT_EQ(Quests().FindQuest(3001)->GetProgress(), 3);
}

TEST_F(ProgressTest, APendingQuestIsCutAtItsTargetAndTheServerHearsOfIt) {
  // The last completed quest is kept outside the quest object, so it is set to a value that no
  // quest here has before the checks read it.
  SetLastCompletedQuest(-1);
  ASSERT_TRUE(Quests().AddQuest(3003, 9));  // goal 300, target 10, parameter 7
  SWebSaveQuestInfo* quest = Quests().FindQuest(3003);
  quest->CountEvent(5, 6, 0);
  EXPECT_EQ(quest->GetPending(), 0) << "another parameter";
  // The comparison below is exact, so lines logged while the quest was added must not be in the
  // list.
  m_calls.clear();
  // 9 are stored and the target is 10, so of the 5 offered just 1 becomes pending.
  quest->CountEvent(5, 7, 0);
  EXPECT_EQ(quest->GetPending(), 1);
  EXPECT_TRUE(quest->IsFinished());
  EXPECT_EQ(m_calls, (CallList{"server UpdateTaskTarget 300", "server RefreshTaskList"}));
  // 9 + 5 went past 10, so it was not the exact completion.
  EXPECT_NE(GetLastCompletedQuest(), 3003);
  // Back at 9, adding 1 lands exactly on 10, and this time the quest is noted as the last
  // completed one.
  quest->DropPending();
  quest->AddPending(1);
  EXPECT_EQ(GetLastCompletedQuest(), 3003);
}

TEST_F(ProgressTest, AchievementsSixToTenAreReachedWhole) {
  // A loaded value of 3 is short of the target 5 and is read as 0, because this achievement has no
  // partial progress.
  Achievements().LoadAchievement(8, 3, 0);  // target 5
  const SWebSaveAchievementInfo& eight = Achievements().m_Achievements.at(8);
  EXPECT_EQ(eight.m_Stored.Get(), 0);
  // The 3 is discarded and not kept towards the target: the 5 that follows gives 5, not 8.
  Achievements().UpdateProgress(8, 3);
  EXPECT_EQ(eight.m_Pending.Get(), 0);
  Achievements().UpdateProgress(8, 5);
  EXPECT_EQ(eight.m_Pending.Get(), 5);
  EXPECT_TRUE(Achievements().IsAchieved(8));
  Achievements().CommitAll();
  EXPECT_EQ(eight.m_Stored.Get(), 5);
  // A loaded 7 is cut to the target 5, and the third argument ends up in m_nDone.
  Achievements().LoadAchievement(8, 7, 1);
  EXPECT_EQ(Achievements().m_Achievements.at(8).m_Stored.Get(), 5);
  EXPECT_EQ(Achievements().m_Achievements.at(8).m_nDone, 1);
  // The catalogue has no achievement 47, so loading it must not create an entry.
  Achievements().LoadAchievement(47, 1, 0);
  EXPECT_EQ(Achievements().m_Achievements.count(47), 0u);
}

TEST_F(ProgressTest, ReachingAnAchievementRecountsTheMetaOnes) {
  ASSERT_TRUE(Quests().AddQuest(3005, 0));  // goal 102 on achievement 8
  EXPECT_EQ(Quests().FindQuest(3005)->GetStored(), 0);
  // Unlike 8, achievement 20 adds up: 1 + 1 reaches its target of 2, and until then the meta
  // achievements stay at 0.
  Achievements().UpdateProgress(20, 1);  // target 2
  EXPECT_EQ(Achievements().GetAchievementProgress(44), 0);
  Achievements().UpdateProgress(20, 1);
  // 20 reached: each of 44, 45 and 46 counts what is reached when its turn
  // comes, itself and the ones before it included.
  EXPECT_EQ(Achievements().GetAchievementProgress(44), 1);
  EXPECT_EQ(Achievements().GetAchievementProgress(45), 2);
  EXPECT_EQ(Achievements().GetAchievementProgress(46), 3);
  // The three meta achievements have targets 1, 2 and 3, so the recount reaches them all. They are
  // listed before 20, which set the recount off.
  EXPECT_EQ(Achievements().m_Unreported, (std::vector<int32_t>{44, 45, 46, 20}));
  Achievements().UpdateProgress(8, 5);
  // Reached by now are 20, 44, 45, 46 and 8. Both 44 and 46 show 5, so their value is not cut at
  // their targets.
  EXPECT_EQ(Achievements().GetAchievementProgress(44), 5);
  EXPECT_EQ(Achievements().GetAchievementProgress(46), 5);
  EXPECT_EQ(Quests().FindQuest(3005)->GetStored(), 1) << "goal 102 heard of achievement 8";
  // Reported achievements are not listed again.
  Achievements().MarkReported(20);
  Achievements().UpdateProgress(20, 1);
  EXPECT_EQ(std::count(Achievements().m_Unreported.begin(), Achievements().m_Unreported.end(), 20), 0);
  // 30 keeps its best value.
  Achievements().LoadAchievement(30, 0, 0);
  Achievements().UpdateProgress(30, 1);
  Achievements().UpdateProgress(30, 4);
  // Adding up would give 7. The 4 stays although it is above the target of 2.
  Achievements().UpdateProgress(30, 2);
  EXPECT_EQ(Achievements().GetAchievementProgress(30), 4);
}

TEST_F(ProgressTest, ModeRecordsKeepTheBestOrAddUp) {
  SModeRecord* modes = m_pMine->m_aModes;
  OfferModeValue(modes, 0, 7);
  OfferModeValue(modes, 0, 5);
  OfferModeValue(modes, 3, 9);  // kinds above 1 take no offers
  OfferModeValue(modes, 9, 9);
  // Kind 3 takes no offers, so its pending value is written directly to show that the commit still
  // handles it.
  modes[3].m_aPending[0].Set(4);
  CommitAllModes(modes);
  EXPECT_EQ(modes[0].m_anValues[0], 7);
  // The best value of 7 shows up in slot 2 as well as in slot 0 after the commit.
  EXPECT_EQ(modes[0].m_anValues[2], 7);
  EXPECT_EQ(modes[3].m_anValues[0], 4);
  OfferModeValue(modes, 0, 3);
  CommitAllModes(modes);
  EXPECT_EQ(modes[0].m_anValues[0], 7);
}

TEST_F(ProgressTest, TheFightReportCommitsAndLeavingDropsThePendingValues) {
  ASSERT_TRUE(Quests().AddQuest(3001, 1));
  SWebSaveItemInfo prop = Made<SWebSaveItemInfo>(500, 1);
  prop.SetCount(3);
  // More used than held: 5 of 3. The drop must forget the use, and the commit must stop at 0
  // instead of going to -2.
  prop.AddUsed(5);
  m_pMine->m_Props.push_back(prop);
  m_pMine->m_Role.m_PendingCoins.Set(40);
  m_pMine->m_Role.m_nPendingExp = 150;
  Quests().AddProgress(103, 1, 0);
  m_pMine->ClearBattleData();
  EXPECT_EQ(m_pMine->m_Role.m_PendingCoins.Get(), 0);
  EXPECT_EQ(Quests().FindQuest(3001)->GetPending(), 0);
  EXPECT_EQ(m_pMine->m_Props[0].GetAvailable(), 3) << "nothing subtracted";
  // The drop emptied every pending value set above, so the same ones are set up again for the
  // commit.
  m_pMine->m_Role.m_PendingCoins.Set(40);
  m_pMine->m_Role.m_nPendingExp = 150;
  m_pMine->m_Props[0].AddUsed(5);
  Quests().AddProgress(103, 1, 0);
  m_pMine->CommitBattleResults();
  EXPECT_EQ(m_pMine->m_Role.GetCoins(), 40);
  EXPECT_EQ(m_pMine->m_Role.GetExp(), 150);
  // 150 experience is past the 100 needed for level 2 but short of the 300 for level 3.
  EXPECT_EQ(m_pMine->m_Role.GetLevel(), 2);
  EXPECT_EQ(m_pMine->m_Props[0].m_Count.Get(), 0) << "3 held, 5 used";
  EXPECT_EQ(Quests().FindQuest(3001)->GetStored(), 2);
  EXPECT_EQ(m_pMine->m_anBattleScratch[1], -1);
}

TEST_F(ProgressTest, ACopiedRecordOwnsItsProgress) {
  ASSERT_TRUE(Quests().AddQuest(3004, 0));
  // The lists and quests point back at the record that holds them. A plain memberwise copy would
  // leave those pointers on the original, so they are compared with the address of the copy.
  SWebSavePlayerData copy = *m_pMine;
  EXPECT_EQ(copy.m_Quests.m_pOwner, &copy);
  EXPECT_EQ(copy.m_Quests.FindQuest(3004)->m_pOwner, &copy);
  EXPECT_EQ(copy.m_Achievements.m_pOwner, &copy);
  // 4001 is a daily quest, 3001 is in both tables and counts as main, and 5555 is in neither.
  EXPECT_EQ(GetQuestListOfId(4001), 1);
  EXPECT_EQ(GetQuestListOfId(3001), 0);
  EXPECT_EQ(GetQuestListOfId(5555), -2);
}

// The kill accounting reaches my record's lists through the store.
TEST_F(ProgressTest, KillsMoveMyRecordsQuestsAndAchievements) {
  ASSERT_TRUE(Quests().AddQuest(3002, 1));  // goal 103, kind 1
  Achievements().LoadAchievement(8, 3, 0);  // target 5
  CRecordKillProgress progress(&m_store);
  progress.AdvanceQuest(103, 1, 0);
  // The full target of 5 is given at once, since anything less would be discarded for achievement
  // 8.
  progress.AdvanceAchievement(8, 5);
  EXPECT_EQ(Quests().FindQuest(3002)->GetPending(), 1);
  EXPECT_TRUE(Achievements().IsAchieved(8));
  // Without a store nothing happens.
  CRecordKillProgress none(nullptr);
  none.AdvanceQuest(103, 1, 0);
  EXPECT_EQ(Quests().FindQuest(3002)->GetPending(), 1);
}

}  // namespace
