/*
 * Checks the role part of my record: money, experience and level, power and energy, daily
 * counters, fatigue and texts. Tests write starting values straight into the fields, call one
 * method and read back the fields and the logged calls. Time comes from the fixture's manual clock
 * or is passed in as elapsed seconds, so days and countdowns pass without waiting. Limits and
 * costs come from the catalogue and the server configuration that the fixture resets for each
 * test.
 */
#include <gtest/gtest.h>

#include "GameSystem/records/RecordFixture.h"

namespace {

class RoleTest : public RecordTest {
 protected:
  SWebSaveRoleInfo& Role() { return m_pMine->m_Role; }
};

TEST_F(RoleTest, MoneyReportsEachNewStepOfTenThousand) {
  struct SCase {
    int32_t from;
    int32_t to;
    const char* expected;  // null: nothing logged
  };
  // The step is the amount divided by 10000 and rounded down: 20500 is step 2 and 12000 is step 1,
  // so that case logs 2. The first case does cross 10000, but it starts from step 0 and logs
  // nothing.
  const SCase cases[] = {
      {5000, 12000, nullptr},  // below one step before
      {12000, 20500, "event role_Arrive_Coin 2"},
      {12000, 19999, nullptr},  // the same step
      {30000, 12000, nullptr},  // going down
  };
  for (const SCase& c : cases) {
    // Set writes the value without the report that SetCoins may log, so it can prepare the
    // starting amount.
    Role().m_Coins.Set(c.from);
    m_calls.clear();
    Role().SetCoins(c.to);
    EXPECT_EQ(Role().GetCoins(), c.to);
    EXPECT_EQ(m_calls, c.expected != nullptr ? CallList{c.expected} : CallList{}) << c.from << " -> " << c.to;
  }
  Role().m_Credits.Set(10000);
  // From step 1 to step 4 one event is logged, for the step reached, and none for 2 and 3. The
  // last case above left m_calls empty, so these two events are the whole list.
  Role().SetCredits(40000);
  Role().m_Pop.Set(90000);
  Role().SetPop(100001);
  EXPECT_EQ(m_calls, (CallList{"event role_Arrive_Credit 4", "event role_Arrive_Pop 10"}));
}

TEST_F(RoleTest, ExperienceSetsTheLevelAndCountsForMyLevelQuests) {
  ASSERT_TRUE(m_pMine->m_Quests.AddQuest(3004, 0));  // goal 101: reach a level
  // The quest is counted when it is added: my level is 1, so it starts at 1.
  EXPECT_EQ(m_pMine->m_Quests.FindQuest(3004)->GetStored(), 1);
  Role().SetExp(250);  // ranks: 100, 200, 300 more
  EXPECT_EQ(Role().GetLevel(), 2);
  EXPECT_EQ(m_pMine->m_Quests.FindQuest(3004)->GetStored(), 2);
  Role().m_nPendingExp = 100;
  // 250 + 100 pending is 350, past the 300 where level 3 starts, although the 100 is not yet
  // committed.
  Role().RefreshLevelWithPendingExp();
  EXPECT_EQ(Role().GetLevel(), 3);
  // With false as the second argument nothing is left pending: the field reads 0, not 500 or 600.
  Role().AddPendingExp(500, false);
  EXPECT_EQ(Role().m_nPendingExp, 0);
  // Levels 1 to 10 never pass a step of ten.
  EXPECT_TRUE(CallsStartingWith("event role_Arrive_Level").empty());
}

TEST_F(RoleTest, PowerFillsToItsMaximumOnly) {
  Role().m_nPower = 198;
  // 198 + 5 is cut to the maximum of 200. The call still succeeds because some power was added.
  EXPECT_TRUE(Role().AddPower(5));
  EXPECT_EQ(Role().m_nPower, 200);
  EXPECT_FALSE(Role().AddPower(5));
  EXPECT_FALSE(Role().AddPower(0));
  EXPECT_TRUE(Role().IsPowerFull());
  // Refused calls do not refresh the bar, so of the three just the first did.
  EXPECT_EQ(CallsStartingWith("ui RefreshPlayerBar").size(), 1u);
}

TEST_F(RoleTest, ThePowerClockCatchesUpAfterTheBackground) {
  Role().m_nPower = 0;
  Role().m_fPowerCountdown = 100.0f;
  Role().AdvancePowerTimer(3000.0f, true);
  // Once for the countdown that ran out, then 2900 / 1200 = 2 more.
  EXPECT_EQ(Role().m_nPower, 30);
  // Of the 2900 seconds left after the first countdown, two intervals take 2400. The remaining 500
  // come off the next countdown: 1200 - 500 = 700.
  EXPECT_FLOAT_EQ(Role().m_fPowerCountdown, 700.0f);
  // Without catching up only the countdown runs.
  Role().AdvancePowerTimer(699.0f, false);
  EXPECT_EQ(Role().m_nPower, 30);
  // The countdown reaches exactly 0, which already counts as run out: 10 power is added and it
  // starts again from the full interval.
  Role().AdvancePowerTimer(1.0f, false);
  EXPECT_EQ(Role().m_nPower, 40);
  EXPECT_FLOAT_EQ(Role().m_fPowerCountdown, 1200.0f);
  // A zero interval from the server does not stop the clock.
  g_FormulaConstants.n_UserReviveStaminaInterval = 0;
  Role().m_fPowerCountdown = 0.5f;
  // Dividing by the interval or looping over it would go wrong at 0. The call must return, and the
  // power stops at 200.
  Role().AdvancePowerTimer(1e9f, true);
  EXPECT_EQ(Role().m_nPower, 200);
}

TEST_F(RoleTest, SharesGivePowerButCountToThreeADay) {
  Role().m_nPower = 0;
  // The fourth claim still gives its 10 power, but the counter stops at 3, which is also what ends
  // CanClaimShareReward.
  for (int i = 0; i < 4; ++i) Role().ClaimShareReward();
  EXPECT_EQ(Role().m_nPower, 40);
  EXPECT_EQ(Role().m_anDaily[SWebSaveRoleInfo::kShares], 3);
  EXPECT_FALSE(Role().CanClaimShareReward());
  Role().ClaimFirstShareReward();
  EXPECT_EQ(Role().m_nFirstShareDone, 1);
  EXPECT_EQ(Role().GetCredits(), 10);
}

TEST_F(RoleTest, ScheduledEnergyComesOnceAScheduledTimeIsReachedAndAgainTheNextDay) {
  Role().m_nEnergy = 0;
  g_RecordServerConfig.m_nEnergyMax = 50;
  // The time is added to the schedule at noon, before it is due, and the clock then moves past it.
  m_clock.m_nNow = LocalTime(0, 12, 0);
  m_store.AddDailySchedule(12, 30, 0);
  m_clock.m_nNow = LocalTime(0, 13, 10);
  Role().SupplyScheduledEnergy(59.0f);  // passes run once a minute
  EXPECT_EQ(Role().m_nEnergy, 0);
  // 59 + 1 seconds complete the minute, so this is the first pass that looks at the schedule.
  Role().SupplyScheduledEnergy(1.0f);
  EXPECT_EQ(Role().m_nEnergy, 50);
  Role().m_nEnergy = 0;
  Role().SupplyScheduledEnergy(60.0f);
  EXPECT_EQ(Role().m_nEnergy, 0) << "given once a day";
  m_clock.m_nNow = LocalTime(1, 0, 5);
  Role().SupplyScheduledEnergy(60.0f);
  EXPECT_EQ(Role().m_nEnergy, 0) << "a new day, but 12:30 is still to come";
  m_clock.m_nNow = LocalTime(1, 13, 10);
  Role().SupplyScheduledEnergy(60.0f);
  EXPECT_EQ(Role().m_nEnergy, 50);
}

TEST_F(RoleTest, DailyCountersResetOnceEachNewDay) {
  // Sets the day the counters belong to, one hour before midnight.
  g_RecordServerConfig.m_nEntryServerTime = LocalTime(0, 23, 0);
  auto fill = [&] {
    for (int32_t& counter : Role().m_anDaily) counter = 2;
    Role().m_nArenaFightsToday = 4;
  };
  fill();
  m_clock.m_nNow = LocalTime(0, 23, 59);
  Role().ResetDailyCountersIfNewDay();
  EXPECT_EQ(Role().m_anDaily[SWebSaveRoleInfo::kPowerBuys], 2);
  m_clock.m_nNow = LocalTime(1, 0, 1);
  Role().ResetDailyCountersIfNewDay();
  EXPECT_EQ(Role().m_anDaily[SWebSaveRoleInfo::kPowerBuys], 0);
  EXPECT_EQ(Role().m_anDaily[SWebSaveRoleInfo::kShares], 0);
  EXPECT_EQ(Role().m_anDaily[SWebSaveRoleInfo::kOnlineSeconds], 0);
  EXPECT_EQ(Role().m_anDaily[SWebSaveRoleInfo::kGlobalChats], 2) << "not a purchase counter";
  EXPECT_EQ(Role().m_nArenaFightsToday, 0);
  // Bought after midnight: the next call the same day keeps it.
  fill();
  // The reset at 00:01 moved the reference day on. Without that, this call would see a new day
  // again and wipe what was bought since.
  m_clock.m_nNow = LocalTime(1, 9, 0);
  Role().ResetDailyCountersIfNewDay();
  EXPECT_EQ(Role().m_anDaily[SWebSaveRoleInfo::kPowerBuys], 2);
  EXPECT_EQ(Role().m_nArenaFightsToday, 4);
}

TEST_F(RoleTest, StaminaPurchasesComeFromTheVipRow) {
  Role().m_nVIPLevel = 0;
  Role().m_anDaily[SWebSaveRoleInfo::kPowerBuys] = 1;
  // VIP level 0 allows 2 purchases and 1 is used.
  EXPECT_EQ(Role().GetStaminaPurchasesLeft(), 1);
  Role().m_nVIPLevel = 1;
  Role().m_anDaily[SWebSaveRoleInfo::kPowerBuys] = 9;
  // Level 1 allows 5. With 9 used the result is 0 and not -4.
  EXPECT_EQ(Role().GetStaminaPurchasesLeft(), 0);
  EXPECT_FALSE(Role().CanBuyStamina());
  Role().m_nVIPLevel = 7;  // no row
  EXPECT_EQ(Role().GetStaminaPurchasesLeft(), 0);
  // The 3000 coins are the total for both purchases, while the daily counter goes up by 2.
  Role().ApplyGoldPurchase(2, 30, 3000);
  Role().ApplyGoldPurchase(1, 0, 3000);  // nothing paid: nothing
  EXPECT_EQ(Role().GetCoins(), 3000);
  EXPECT_EQ(Role().GetCredits(), 0);
  EXPECT_EQ(Role().m_anDaily[SWebSaveRoleInfo::kGoldBuys], 2);
}

TEST_F(RoleTest, FatigueIsFreeRefusedOrSent) {
  Role().m_nPower = 5;
  Role().m_nEnergy = 5;
  int answers = 0;
  bool last = false;
  // Captures locals by reference, so no request may still hold it when the test ends: TearDown
  // completes what is left, after these variables are gone.
  auto done = [&](bool success) {
    ++answers;
    last = success;
  };
  EXPECT_TRUE(Role().SpendFatigueForFightType(0, done));
  EXPECT_EQ(answers, 1);
  // Refused types do not call the completion; the count is still 1 further down.
  EXPECT_FALSE(Role().SpendFatigueForFightType(50, done));
  EXPECT_FALSE(Role().SpendFatigueForFightType(999, done));
  // Cost 10 with a fatigue prop of 50 %: 5.
  m_pMine->AddGoods(503, 1);
  EXPECT_EQ(Role().GetFatigueCost(101), 5);
  EXPECT_TRUE(Role().HasEnoughFatigue(101));
  EXPECT_TRUE(Role().UseFatigueForLevel(1001, done));
  EXPECT_EQ(CallsStartingWith("server UseFatigue"), (CallList{"server UseFatigue 101 50"}));
  EXPECT_EQ(answers, 1) << "a campaign fight waits for the answer";
  EXPECT_TRUE(SWebSaveRoleInfo::IsFatigueRequestInFlight());
  EXPECT_FALSE(Role().UseFatigue(101, 5, done)) << "one request at a time";
  // The failed answer reaches the completion as false, prints the console line and frees the way
  // for the next request.
  m_requests.CompleteAll(false);
  EXPECT_EQ(answers, 2);
  EXPECT_FALSE(last);
  EXPECT_EQ(m_console.m_Lines.back(), "扣除游戏疲劳值，游戏疲劳值不足了\n");
  // A real-time fight goes on at once.
  EXPECT_TRUE(Role().SpendFatigueForFightType(301, done));
  EXPECT_EQ(answers, 3);
  EXPECT_TRUE(last);
  // The late answer must not call the completion a second time.
  m_requests.CompleteAll(true);
  EXPECT_EQ(answers, 3);
  Role().m_nPower = 0;
  Role().m_nEnergy = 1;
  EXPECT_FALSE(Role().UseFatigue(101, 5, done)) << "short of fatigue";
  // The shortage is found before anything is sent, so no request is waiting.
  EXPECT_EQ(m_requests.Waiting(), 0u);
}

TEST_F(RoleTest, TextsFromTheServerAreKeptWhole) {
  const std::string longName(5000, 'n');
  Role().SetNickname(longName.c_str());
  Role().SetUserTitle("title");
  Role().SetAvatarUrl(std::string(3000, 'u').c_str());
  // Null is ignored and the name set above stays.
  Role().SetNickname(nullptr);
  EXPECT_EQ(Role().m_sNickname, longName);
  EXPECT_EQ(Role().m_sAvatarUrl.size(), 3000u);
  SWebSaveRelationInfo friendEntry;
  friendEntry.m_sNickname = longName;
  m_pMine->AddRelation(friendEntry);
  EXPECT_EQ(m_pMine->m_Relations.back().m_sNickname, longName);
}

}  // namespace
