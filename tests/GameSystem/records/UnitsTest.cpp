/*
 * Follows the support units of my record from the order through the build to their use, including
 * the VIP cap, merging, time away, licences and automatic buying. Tests place a unit with Unit(),
 * move the manual clock or call BuildTick, and then compare the ready and building counts. The
 * saves sent to the server are read back from m_calls. Merchandise 800 and 801 are levels 1 and 2
 * of the same unit type, so they count towards one cap and can merge.
 */
#include <gtest/gtest.h>

#include "GameSystem/records/RecordFixture.h"

namespace {

class UnitsTest : public RecordTest {
 protected:
  // Support unit of merchandise 800 (type 1, level 1, 600 s a unit).
  SWebSaveConsumableInfo* Unit(int32_t merchandise, int32_t ready, int32_t building) {
    SWebSaveConsumableInfo entry;
    entry.SetResID(merchandise);
    entry.SetCount(ready);
    entry.m_Building.Set(building);
    m_pMine->SetUAVRecord(entry);
    // The local entry ends with this helper, so the pointer is looked up in the record. Tests can
    // then change the stored unit directly.
    return m_pMine->FindUnitByMerchandise(merchandise);
  }
};

TEST_F(UnitsTest, BuildingPastTheVipCapChangesNothing) {
  SWebSaveConsumableInfo* unit = Unit(800, 0, 2);  // VIP 0 holds 3
  unit->m_nBuildStart = 50;
  // Two in build plus two ordered make 4, above the cap of 3. The refusal is the HRESULT for an
  // invalid argument, and it must come before any write, or the start time would be 100.
  EXPECT_EQ(m_pMine->StartBuilding(800, 2, 100), static_cast<int32_t>(0x80070057u));
  EXPECT_EQ(unit->m_Building.Get(), 2);
  EXPECT_EQ(unit->m_nBuildStart, 50);
  EXPECT_EQ(m_pMine->StartBuilding(801, 4, 100), static_cast<int32_t>(0x80070057u));
  // A refused order must not leave an empty entry behind for merchandise that had none.
  EXPECT_EQ(m_pMine->FindUnitByMerchandise(801), nullptr);
  // An order of zero units has its own answer, 1, apart from 0 for an accepted order and the
  // negative refusal code.
  EXPECT_EQ(m_pMine->StartBuilding(800, 0, 100), 1);
  EXPECT_TRUE(m_pMine->IsUnitLimitExceeded(1, 2));
  // Two held plus one more is exactly 3, and reaching the cap is still allowed.
  EXPECT_FALSE(m_pMine->IsUnitLimitExceeded(1, 1));
  EXPECT_TRUE(m_pMine->IsUAVVIPLimitReached(801, 2));
  m_pMine->m_Role.m_nVIPLevel = 9;  // no row
  EXPECT_EQ(m_pMine->StartBuilding(800, 1, 100), static_cast<int32_t>(0x80070057u));
  // Without a VIP row there is no room at all, so even adding nothing exceeds the limit.
  EXPECT_TRUE(m_pMine->IsUnitLimitExceeded(1, 0));
}

TEST_F(UnitsTest, ANewOrderMergesTheLowerLevelIntoTheBest) {
  Unit(800, 2, 0);
  // The order moves the two ready units of 800 over to 801, so 800 ends at 0/0 and 801 at 2 ready
  // and 1 in build. Both entries go out in one save, written as merchandise:ready/building.
  EXPECT_EQ(m_pMine->StartBuilding(801, 1, 500), 0);
  const SWebSaveConsumableInfo* low = m_pMine->FindUnitByMerchandise(800);
  SWebSaveConsumableInfo* best = m_pMine->FindUnitByMerchandise(801);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->m_nType, 1);
  EXPECT_EQ(best->m_nLevel, 2);
  EXPECT_EQ(best->m_Ready.Get(), 2);
  EXPECT_EQ(best->m_Building.Get(), 1);
  EXPECT_EQ(best->m_nBuildStart, 500);
  EXPECT_EQ(low->m_Ready.Get(), 0);
  EXPECT_EQ(m_calls, (CallList{"server SaveSupportUnits 800:0/0 801:2/1"}));
  // The count for type 1 is the 2 ready units; the one still in build is left out.
  EXPECT_EQ(m_pMine->GetUAVCount(1), 2);
  EXPECT_EQ(m_pMine->FindUnit(1, 1), low);
  EXPECT_EQ(m_pMine->MergeLowerLevelUnits(3), 1);
}

TEST_F(UnitsTest, ABuildSpeedPropOfFiftyBuildsSixHundredSecondsInFourHundred) {
  SWebSaveConsumableInfo* unit = Unit(800, 0, 2);
  m_pMine->AddGoods(502, 1);  // effect 8, value 50
  EXPECT_FLOAT_EQ(m_pMine->GetBuildSpeedFactor(), 1.5f);
  // The prop makes time count 1.5 times. 399 s give 598.5 of the 600 needed, and the one second
  // after the loop adds the missing 1.5.
  for (int i = 0; i < 133; ++i) m_pMine->BuildTick(3.0f);  // 399 s
  EXPECT_EQ(unit->m_Ready.Get(), 0);
  EXPECT_TRUE(m_calls.empty());
  m_pMine->BuildTick(1.0f);
  EXPECT_EQ(unit->m_Ready.Get(), 1);
  EXPECT_EQ(unit->m_Building.Get(), 1);
  EXPECT_EQ(unit->m_nBuildStart, m_clock.m_nNow) << "the next unit starts now";
  EXPECT_EQ(m_calls, (CallList{"server SaveSupportUnits 800:1/1"}));
  EXPECT_FLOAT_EQ(m_pMine->GetUAVBuildProgress(1), 0.0f);
}

TEST_F(UnitsTest, TimeAwayFinishesTheUnitsItCovered) {
  SWebSaveConsumableInfo* unit = Unit(800, 0, 4);
  unit->m_nBuildStart = static_cast<int32_t>(m_clock.m_nNow - 1500);
  unit->m_fBuildProgress = 100.0f;
  // 500 s finish the first, 600 the second, 400 go to the third.
  EXPECT_TRUE(m_pMine->CatchUpBuild(unit));
  EXPECT_EQ(unit->m_Ready.Get(), 2);
  EXPECT_EQ(unit->m_Building.Get(), 2);
  EXPECT_FLOAT_EQ(unit->m_fBuildProgress, 400.0f);
  EXPECT_EQ(unit->m_nBuildStart, m_clock.m_nNow - 400);
  // Long enough for every unit ordered.
  unit->m_nBuildStart = 0;
  EXPECT_TRUE(m_pMine->CatchUpBuild(unit));
  EXPECT_EQ(unit->m_Ready.Get(), 4);
  EXPECT_EQ(unit->m_Building.Get(), 0);
  EXPECT_EQ(unit->m_nBuildStart, 0);
  EXPECT_FALSE(m_pMine->CatchUpBuild(unit));
  // Back from the background: the changed units are saved.
  Unit(801, 0, 1)->m_nBuildStart = static_cast<int32_t>(m_clock.m_nNow - 10);
  // Clearing the log leaves only what the catch-up sends. Unit 801 is saved although 10 s finish
  // nothing, while 800 has nothing in build and is left out.
  m_calls.clear();
  m_store.CatchUpAfterBackground(10.0f);
  EXPECT_EQ(CallsStartingWith("server SaveSupportUnits"), (CallList{"server SaveSupportUnits 801:0/1"}));
}

TEST_F(UnitsTest, EffectiveLicencesLengthenTheBuildOnceAMinute) {
  SWebSaveConsumableInfo* unit = Unit(801, 0, 1);
  unit->m_fBuildPeriod = 100.0f;
  m_pMine->AddLicence(701, 32, static_cast<int32_t>(m_clock.m_nNow + 30), 0);
  EXPECT_FLOAT_EQ(unit->m_fBuildPeriod, 100.0f) << "not yet effective";
  m_clock.m_nNow += 30;
  m_pMine->RefreshLicenceEffects(60.0f);
  EXPECT_FLOAT_EQ(unit->m_fBuildPeriod, 100.0f) << "passes come after a minute";
  // The time passed in adds up across calls: 60 is not yet more than a minute, 61 is. Only then
  // does the licence, effective since the clock moved, change the period.
  m_pMine->RefreshLicenceEffects(1.0f);
  EXPECT_FLOAT_EQ(unit->m_fBuildPeriod, 600.0f);
}

TEST_F(UnitsTest, UsingAndCallingUnits) {
  SWebSaveConsumableInfo* unit = Unit(800, 1, 0);
  EXPECT_EQ(m_pMine->UseUnit(1), 0);
  // The answer is the number of ready units left, so 0 means both that the last one was used and
  // that there was none. m_Used tells them apart, as it stays at 1.
  EXPECT_EQ(m_pMine->UseUnit(1), 0) << "nothing left: the count, unchanged";
  EXPECT_EQ(unit->m_Used.Get(), 1);
  m_pMine->SaveUsedUnits();
  EXPECT_EQ(m_calls, (CallList{"server SaveSupportUnits 800:0/0"})) << "what is left after the call";
  EXPECT_FLOAT_EQ(m_pMine->GetCallCooldownFactor(), 1.0f);
  m_pMine->AddGoods(504, 1);  // effect 7, value 100
  EXPECT_FLOAT_EQ(m_pMine->GetCallCooldownFactor(), 0.5f);
  // Out of a battle nothing is called.
  unit->m_Used.Set(0);
  EXPECT_EQ(m_pMine->CallUnitInBattle(1), static_cast<int32_t>(0x80004005u));
}

TEST_F(UnitsTest, AutomaticBuyingNeedsTheVipRowAndMoney) {
  m_pMine->AddLicence(700, 31, 0, 1);
  // The setter gives no answer, so a refusal shows only when the value is read back.
  m_pMine->SetAutoBuild(1, 1);
  EXPECT_EQ(m_pMine->GetAutoBuild(1), 0) << "VIP 0 cannot switch it on";
  m_pMine->m_Role.m_nVIPLevel = 1;
  m_pMine->SetAutoBuild(1, 1);
  EXPECT_EQ(m_pMine->GetAutoBuild(1), 1);
  EXPECT_EQ(m_pMine->GetAutoBuild(7), 0);
  SMSvrInfo price;
  price.m_nMerchandiseId = 800;
  price.m_nClass = 10;
  price.m_nGoldPrice = 500;
  m_requests.m_MerchInfo[800] = price;
  m_pMine->AutoBuyNextUnit(1);
  EXPECT_TRUE(m_calls.empty()) << "the coins do not cover it";
  // Exactly the price of 500 is enough to buy.
  m_pMine->m_Role.m_Coins.Set(500);
  m_pMine->AutoBuyNextUnit(1);
  m_pMine->AutoBuyNextUnit(1);
  EXPECT_EQ(m_calls, (CallList{"server BuySupportUnit 800 1"})) << "one purchase until its answer";
  // The answer ends the wait, so the next call may send a second purchase. That one is completed
  // as well, leaving no request open when the test ends.
  m_requests.CompleteAll(true);
  m_pMine->AutoBuyNextUnit(1);
  EXPECT_EQ(m_calls.size(), 2u);
  m_requests.CompleteAll(true);
}

}  // namespace
