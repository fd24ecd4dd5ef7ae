/*
 * Checks how goods granted by merchandise number change the player's record: guns, armour, props,
 * special items, licences, stamina and gun parts. The fixture's clock m_clock is the time against
 * which rentals and effects are measured, so expected end times are written as offsets from it.
 * AddMerchandise takes days or packs, while AddGoods takes seconds or units directly. The last
 * test turns on a local fighter and checks that grants to the player's own record are also passed
 * to the battle.
 */
#include <gtest/gtest.h>

#include "GameSystem/records/RecordFixture.h"

namespace {

class GoodsTest : public RecordTest {
 protected:
  // Seconds in a day, 64 bits wide so that sums with the clock are computed wide; storing one in a
  // 32-bit time field then needs a cast.
  static constexpr int64_t kDay = 86400;
};

TEST_F(GoodsTest, RentedGunsRunOnFromTheirEnd) {
  const int32_t end = static_cast<int32_t>(m_clock.m_nNow + 3 * kDay);
  SWebSaveGunInfo rented = Made<SWebSaveGunInfo>(102, 21);
  rented.m_nExpiryTime = end;
  m_pMine->AddGun(rented);
  // The days are added to the old end, not to now: 3 days left plus 7 make 10. The gun already
  // held is extended, so no second one appears.
  m_pMine->AddMerchandise(102, 21, 7);
  ASSERT_EQ(m_pMine->m_Guns.size(), 1u);
  EXPECT_EQ(m_pMine->m_Guns[0].m_nExpiryTime, end + 7 * kDay);
  // Once ended, a new rental starts from now.
  m_pMine->m_Guns[0].m_nExpiryTime = static_cast<int32_t>(m_clock.m_nNow - kDay);
  // Extending from the old end would give one day ago plus one day, which is now, and the new
  // rental would be over at once.
  m_pMine->AddMerchandise(102, 21, 1);
  EXPECT_EQ(m_pMine->m_Guns[0].m_nExpiryTime, m_clock.m_nNow + kDay);
  // A rental of a gun not held adds it, timed; a bought gun is permanent.
  m_pMine->AddMerchandise(102, 22, 2);
  m_pMine->AddMerchandise(100, 23, 1);
  ASSERT_EQ(m_pMine->m_Guns.size(), 3u);
  EXPECT_EQ(m_pMine->m_Guns[1].m_nExpiryTime, m_clock.m_nNow + 2 * kDay);
  // An expiry of 0 means permanent, not ended.
  EXPECT_EQ(m_pMine->m_Guns[2].m_nExpiryTime, 0);
  EXPECT_EQ(m_pMine->m_Guns[2].m_nDurability, 100);
  EXPECT_EQ(m_pMine->m_Guns[2].m_BaseDamagePVE.Get(), 40);
  // A permanent gun stays permanent when a rental of it comes.
  m_pMine->AddMerchandise(102, 23, 5);
  // Adding 5 days to 0 would yield a moment long past, so the 0 has to be left alone.
  EXPECT_EQ(m_pMine->m_Guns[2].m_nExpiryTime, 0);
  // Armour; bags, parts and support units come another way.
  m_pMine->AddMerchandise(200, 24, 1);
  m_pMine->AddMerchandise(900, 25, 1);
  m_pMine->AddMerchandise(300, 26, 1);
  EXPECT_EQ(m_pMine->m_Armor.size(), 1u);
  EXPECT_EQ(m_pMine->GetBag(3), nullptr);
  m_pMine->AddEquipment(900, 25, 0, 0);
  ASSERT_NE(m_pMine->GetBag(3), nullptr);
  EXPECT_EQ(m_pMine->GetBag(3)->m_nBagId, 25);
}

TEST_F(GoodsTest, TimedPropsRunAnHourPerGrant) {
  m_pMine->AddGoods(400, 3600);
  ASSERT_EQ(m_pMine->m_Props.size(), 1u);
  EXPECT_EQ(m_pMine->m_Props[0].m_nEffectEndTime, m_clock.m_nNow + 3600);
  m_pMine->AddGoods(400, 3600);
  // The first effect is still running, so the second hour is added to its end: 3600 + 3600 = 7200
  // from now.
  EXPECT_EQ(m_pMine->m_Props[0].m_nEffectEndTime, m_clock.m_nNow + 7200);
  // For a timed prop the item count is its end time, not a quantity.
  EXPECT_EQ(m_pMine->GetItemCount(400), m_clock.m_nNow + 7200);
  // After its effect ended a grant starts it again.
  m_clock.m_nNow += 10000;
  m_pMine->AddGoods(400, 3600);
  ASSERT_EQ(m_pMine->m_Props.size(), 1u);
  EXPECT_EQ(m_pMine->m_Props[0].m_nEffectEndTime, m_clock.m_nNow + 3600);
  // Days of a timed prop are seconds.
  m_pMine->m_Props.clear();
  m_pMine->AddMerchandise(400, 0, 2);
  EXPECT_EQ(m_pMine->m_Props[0].m_nEffectEndTime, m_clock.m_nNow + 2 * kDay);
}

TEST_F(GoodsTest, CountedPropsAddUp) {
  m_pMine->AddMerchandise(500, 0, 2);  // 2 x 5 units
  EXPECT_EQ(m_pMine->GetItemCount(500), 10);
  // AddGoods adds plain units, 10 + 3 = 13, without the pack size of 5 that AddMerchandise applied
  // above.
  m_pMine->AddGoods(500, 3);
  EXPECT_EQ(m_pMine->GetItemCount(500), 13);
  ASSERT_EQ(m_pMine->m_Props.size(), 1u);
  // A prop with nothing available adds nothing to the one held.
  SWebSaveItemInfo empty = Made<SWebSaveItemInfo>(500, 0);
  empty.SetCount(0);
  m_pMine->AddItem(empty);
  EXPECT_EQ(m_pMine->GetItemCount(500), 13);
  m_pMine->ConsumeProp(500, 4);
  EXPECT_EQ(m_pMine->GetItemCount(500), 9);
  // Reaches prop 500 through its effect number 3 instead of its merchandise number: 9 - 2 = 7.
  m_pMine->AddPropBattleUseByEffect(3, 2);
  EXPECT_EQ(m_pMine->GetItemCount(500), 7);
  int32_t value = 0;
  EXPECT_TRUE(m_pMine->GetPropEffectValue(3, false, &value));
  EXPECT_EQ(value, 20);
  EXPECT_FALSE(m_pMine->GetPropEffectValue(31, true, &value));
}

TEST_F(GoodsTest, TheRevivePropIsTheSmallestThatIsEnough) {
  // The order is not that of the values, so the first prop found is not the answer by chance.
  for (int32_t merchandise : {505, 501, 506}) m_pMine->AddGoods(merchandise, 1);  // values 1, 3, 5
  int32_t column4 = 0;
  // Of the values 1, 3 and 5, both 3 and 5 cover a need of 2; the smaller wins, which is 501. A
  // need of 5 is met by exactly 5.
  EXPECT_EQ(m_pMine->FindReviveProp(2, &column4), 501);
  EXPECT_EQ(column4, 77);
  EXPECT_EQ(m_pMine->FindReviveProp(5, &column4), 506);
  EXPECT_EQ(m_pMine->FindReviveProp(6, &column4), -1);
  // A failed search overwrites the output as well, so the value of the prop found before does not
  // linger.
  EXPECT_EQ(column4, -1);
}

TEST_F(GoodsTest, SpecialItemsAndLicencesAreHeldOnce) {
  m_pMine->AddGoods(600, 1);
  m_pMine->AddGoods(600, 1);
  m_pMine->AddGoods(601, 1);
  EXPECT_EQ(m_pMine->m_SpecialTexts.size(), 1u);
  EXPECT_EQ(m_pMine->GetItemCount(601), 1);
  // With no licence held at all the answer is -1; the fallback to the first licence, checked at
  // the end, needs at least one.
  EXPECT_EQ(m_pMine->GetBestLicenceMerchandise(1), -1);
  m_pMine->AddLicence(700, 31, 0, 1);
  m_pMine->AddLicence(701, 32, static_cast<int32_t>(m_clock.m_nNow + 60), 0);
  // The repeat is ignored. If it replaced licence 32, its effective time of 0 would make level 2
  // usable right away.
  m_pMine->AddLicence(701, 33, 0, 0);
  EXPECT_EQ(m_pMine->m_Licences.size(), 2u);
  EXPECT_EQ(m_pMine->GetItemCount(700), 1);
  EXPECT_EQ(m_pMine->GetLicenceLevel(1), 2);
  EXPECT_EQ(m_pMine->GetUsableLicenceLevel(1), 1) << "level 2 is not yet effective";
  EXPECT_EQ(m_pMine->GetBestLicenceMerchandise(1), 701);
  EXPECT_EQ(m_pMine->GetBestLicenceMerchandise(3), 700) << "no licence of the type: the first";
}

TEST_F(GoodsTest, RepairsDeliveriesAndStamina) {
  SWebSaveGunInfo gun = Made<SWebSaveGunInfo>(100, 41);
  gun.m_nDurability = 80;
  m_pMine->AddGun(gun);
  // 80 + 30 would be 110; the durability stops at 100.
  m_pMine->ApplyRepair(41, 30);
  EXPECT_EQ(m_pMine->FindGun(41)->m_nDurability, 100);
  m_pMine->FindGun(41)->m_nDurability = 10;
  // An amount of -1 repairs fully, here from 10 to 100.
  m_pMine->ApplyRepair(41, -1);
  EXPECT_EQ(m_pMine->FindGun(41)->m_nDurability, 100);
  m_pMine->FindGun(41)->m_nEffectiveTime = static_cast<int32_t>(m_clock.m_nNow + 600);
  // Clears the waiting time of 600 seconds and counts one use of the daily delivery purchases.
  m_pMine->ApplyDeliverNow(100, 41);
  EXPECT_EQ(m_pMine->FindGun(41)->m_nEffectiveTime, 0);
  EXPECT_EQ(m_pMine->m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys], 1);
  m_pMine->ApplyStaminaPurchase(20, true);
  EXPECT_EQ(m_pMine->m_Role.m_nPower, 20);
  EXPECT_EQ(m_pMine->m_Role.m_anDaily[SWebSaveRoleInfo::kPowerBuys], 1);
  m_pMine->SetGunPartFromGift(41, 300, static_cast<int32_t>(m_clock.m_nNow + 60));
  EXPECT_EQ(m_pMine->FindGun(41)->GetPartState(300), 2);
}

TEST_F(GoodsTest, MyGoodsReachMyFighterInABattle) {
  m_battle.m_bLocalPlayer = true;
  m_pMine->AddGoods(500, 2);  // class 1, effect 3, not carried
  // Effect 3 now counts as carried, so the second grant adds 2 units where the first had to set up
  // the item with its values 10 and 20.
  m_battle.m_Carried[3] = true;
  m_pMine->AddGoods(500, 2);
  m_pMine->AddGoods(502, 1);  // passive effect 8
  m_pMine->AddGoods(501, 1);  // a revive prop is not handed over
  m_pMine->AddGoods(507, 1);  // a special item
  // The revive prop 501 leaves no entry here. The passive effect is set up first and announced
  // after that.
  EXPECT_EQ(CallsStartingWith("battle "),
            (CallList{"battle InitLocalPlayerItem 3 10 20 2", "battle AddLocalPlayerItem 3 2",
                      "battle InitLocalPlayerItem 8 50 0 1", "battle NotifyLocalPassiveProp 8",
                      "battle RefreshLocalSpecialItems"}));
  // Another player's record does not.
  m_store.AddPlayerData(5, false);
  m_calls.clear();
  m_store.GetPlayerDataPtr(5)->AddGoods(500, 2);
  EXPECT_TRUE(CallsStartingWith("battle ").empty());
}

}  // namespace
