/*
 * Checks guns, armour and other items against a clock the tests set: wear after a battle, upgrades
 * and their freeze, usability, parts and effective notices. Items are filled from numbered
 * merchandise rows, which decide such things as whether they wear. Upgrade replies go through
 * m_pMine, which updates the role and the held item together, so those tests read the record it
 * holds. Calls to the server are read back from m_calls. The upgrade steps build on one another
 * and must keep their order.
 */
#include <gtest/gtest.h>

#include "GameSystem/records/RecordFixture.h"

namespace {

class EquipmentTest : public RecordTest {};

TEST_F(EquipmentTest, WearFollowsTheMinutesOfTheBattle) {
  struct SCase {
    float seconds;
    int32_t durability;
    int32_t after;
    int32_t lastWear;
  };
  // The sum is cut to whole points, 3.575 to 3 and 1.5 to 1. The recorded wear is what was really
  // taken, so a gun with 2 points left records 2.
  const SCase cases[] = {
      {25 * 60.0f, 100, 97, 3},  // 25 minutes: 25 x 0.083 + 1.0 + 0.5 = 3.575
      {25 * 60.0f, 2, 0, 2},
      {30.0f, 100, 99, 1},  // under a minute counts as none: 1.5
  };
  for (const SCase& c : cases) {
    SWebSaveGunInfo gun = Made<SWebSaveGunInfo>(100, 1);
    gun.SetBagFlag(0, 1);
    gun.m_nDurability = c.durability;
    gun.ApplyBattleWearFor(c.seconds);
    EXPECT_EQ(gun.m_nDurability, c.after) << c.seconds;
    EXPECT_EQ(gun.m_nLastWear, c.lastWear) << c.seconds;
  }
  // Out of every bag, or of a merchandise that does not wear: no wear.
  SWebSaveGunInfo loose = Made<SWebSaveGunInfo>(100, 2);
  loose.ApplyBattleWearFor(1500.0f);
  SWebSaveGunInfo lasting = Made<SWebSaveGunInfo>(103, 3);
  // In a bag for the same 25 minutes that cost 3 points above, so only the merchandise can explain
  // the missing wear.
  lasting.SetBagFlag(0, 1);
  lasting.ApplyBattleWearFor(1500.0f);
  EXPECT_EQ(loose.m_nDurability, 100);
  EXPECT_EQ(lasting.m_nDurability, 100);
}

TEST_F(EquipmentTest, ACoinUpgradeGivesTheLastPairUntilItsFreezeEnds) {
  m_pMine->AddGun(Made<SWebSaveGunInfo>(100, 7));
  m_pMine->m_Role.m_Coins.Set(1000);
  // Looked up after AddGun, since the temporary passed in is gone by now; the replies below change
  // this held record.
  SWebSaveGunInfo* gun = m_pMine->FindGun(7);
  int32_t pve = 0;
  int32_t pvp = 0;
  gun->GetDamage(&pve, &pvp);
  EXPECT_EQ(pve, 40);
  EXPECT_EQ(pvp, 30);
  EXPECT_EQ(gun->GetROF(), 500);
  // Takes 200 coins, 1000 - 200 = 800. The 8 and 6 count on top of the base pair, giving 48 and 36
  // once the 900 seconds are over; the end time itself already counts as over.
  m_pMine->ApplyUpgradeReply(7, 1, true, 200, 0, 1, 8, 6, 0);
  EXPECT_EQ(m_pMine->m_Role.GetCoins(), 800);
  EXPECT_EQ(m_pMine->m_Role.m_nUpgradeUserItemId, 7);
  EXPECT_EQ(m_pMine->m_Role.m_nUpgradeEndTime, m_clock.m_nNow + 900);
  EXPECT_TRUE(gun->IsUpgrading());
  gun->GetDamage(&pve, &pvp);
  EXPECT_EQ(pve, 40) << "the last pair during the freeze";
  EXPECT_EQ(pvp, 30);
  m_clock.m_nNow += 900;
  gun->GetDamage(&pve, &pvp);
  EXPECT_EQ(pve, 48);
  EXPECT_EQ(pvp, 36);
  // A current value of 0 falls back to the base.
  gun->m_DamagePVP.Set(0);
  gun->GetDamage(&pve, &pvp);
  EXPECT_EQ(pvp, 30);
  // Paid with credits: in force at once and the server told.
  m_calls.clear();
  m_pMine->ApplyUpgradeReply(7, 2, true, 0, 5, 1, 100, 0, 0);
  EXPECT_EQ(gun->GetROF(), 600);
  EXPECT_EQ(gun->m_nROFFreezeNotice, 1);
  EXPECT_EQ(m_calls, (CallList{"server ConfirmNotices 7:7"}));
  // A failed upgrade sets the values without freezing them.
  m_pMine->ApplyUpgradeReply(7, 1, false, 0, 0, 2, 1, 1, 0);
  EXPECT_EQ(gun->m_nDamageUpgrades, 2);
  gun->GetDamage(&pve, &pvp);
  EXPECT_EQ(pve, 41);
  // Buying the unfreeze confirms the pending upgrade.
  m_pMine->ApplyUpgradeReply(7, 1, true, 10, 0, 3, 9, 9, 0);
  m_pMine->m_Role.m_Credits.Set(50);
  // The clock has not moved since the reply, so 40 + 9 = 49 can come only from the unfreeze.
  m_pMine->ApplyUnfreezeReply(20);
  EXPECT_EQ(m_pMine->m_Role.GetCredits(), 30);
  EXPECT_EQ(m_pMine->m_Role.m_nUpgradeEndTime, 0);
  EXPECT_EQ(gun->m_nDamageFreezeEnd, 0);
  gun->GetDamage(&pve, &pvp);
  EXPECT_EQ(pve, 49);
}

TEST_F(EquipmentTest, ArmourDefenceGrowsWithItsLevel) {
  g_FormulaConstants.f_EquipmentLvl_KMd = 0.1f;
  SWebSaveArmorInfo armor = Made<SWebSaveArmorInfo>(200, 4);
  EXPECT_EQ(armor.m_BaseDefence.Get(), 100);
  EXPECT_EQ(armor.GetDefence(), 100);
  // Level 3 gives 100 x (1 + 2 x 0.1) = 120; a level below 1 is raised to 1.
  armor.SetLevel(3);
  EXPECT_EQ(armor.GetDefence(), 120);
  armor.SetLevel(-4);
  EXPECT_EQ(armor.GetLevel(), 1);
  ASSERT_EQ(armor.GetSkillCount(), 1);
  EXPECT_EQ(armor.FindSkill(4)->m_nValue1, 2);
  // A frozen defence upgrade keeps the defence in force before the
  // level factor, so that the factor applies once.
  armor.SetLevel(3);
  m_pMine->AddArmor(armor);
  m_pMine->ApplyUpgradeReply(4, 3, true, 50, 0, 1, 20, 0, 0);
  SWebSaveArmorInfo* held = m_pMine->FindArmor(4);
  // Had the levelled 120 been kept as the last defence, this would read 120 x 1.2 = 144. After the
  // freeze, (100 + 20) x 1.2 = 144 is the expected value.
  EXPECT_EQ(held->GetDefence(), 120);
  m_clock.m_nNow += 900;
  EXPECT_EQ(held->GetDefence(), 144);
}

TEST_F(EquipmentTest, UsableByTheMerchandiseType) {
  const int64_t now = m_clock.m_nNow;
  auto at = [&](int64_t offset) { return static_cast<int32_t>(now + offset); };
  struct SCase {
    const char* what;
    int32_t merchandise;
    int32_t durability;
    int32_t count;
    int32_t effective;
    int32_t expiry;
    int32_t effectEnd;
    bool usable;
  };
  // An expiry of 0 means no limit for a gun but leaves a part unusable. A time equal to now,
  // at(0), has already passed. The licence stays usable with durability and count both 0.
  const SCase cases[] = {
      {"gun", 100, 1, 1, 0, 0, 0, true},
      {"broken gun", 100, 0, 1, 0, 0, 0, false},
      {"gun that never wears", 103, 0, 1, 0, 0, 0, true},
      {"gun not yet effective", 100, 50, 1, at(60), 0, 0, false},
      {"expired gun", 100, 50, 1, 0, at(0), 0, false},
      {"part without an expiry", 300, 0, 1, 0, 0, 0, false},
      {"timed part", 300, 0, 1, 0, at(60), 0, true},
      {"timed prop running", 400, 0, 1, 0, 0, at(60), true},
      {"timed prop ended", 400, 0, 1, 0, 0, at(0), false},
      {"counted prop", 500, 0, 1, 0, 0, 0, true},
      {"counted prop used up", 500, 0, 0, 0, 0, 0, false},
      {"licence", 700, 0, 0, 0, 0, 0, true},
      {"no row", 12345, 100, 1, 0, 0, 0, false},
  };
  for (const SCase& c : cases) {
    SWebSaveEquipBaseInfo item;
    item.InitFromMerchandise(c.merchandise);
    item.m_nDurability = c.durability;
    item.m_Count.Set(c.count);
    item.m_nEffectiveTime = c.effective;
    item.m_nExpiryTime = c.expiry;
    item.m_nEffectEndTime = c.effectEnd;
    EXPECT_EQ(item.IsUsable(), c.usable) << c.what;
  }
  SWebSaveEquipBaseInfo item;
  EXPECT_EQ(item.GetExpireRemain(), -1);
  item.m_nExpiryTime = at(30);
  EXPECT_EQ(item.GetExpireRemain(), 30);
  item.m_nEffectiveTime = at(45);
  EXPECT_EQ(item.GetRemainToEffective(), 45);
}

TEST_F(EquipmentTest, PartsGoToTheSlotThatAllowsThem) {
  SWebSaveGunInfo gun = Made<SWebSaveGunInfo>(100, 9);
  const int32_t later = static_cast<int32_t>(m_clock.m_nNow + 3600);
  // The part's id picks the slot and the last argument says whether it is mounted. Part 301 is
  // stored in slot 1 unmounted, so that slot has no current part and the state is 2; a mounted
  // part gives 1 and one not held gives 0.
  gun.SetPart(300, later, 1);
  gun.SetPart(301, later, 0);
  gun.SetPart(999, later, 1);  // allowed nowhere
  EXPECT_EQ(gun.m_aSlots[0].m_nCurrentPart, 300);
  EXPECT_EQ(gun.m_aSlots[1].m_nCurrentPart, -1);
  EXPECT_EQ(gun.m_aSlots[1].m_Parts.count(301), 1u);
  EXPECT_EQ(gun.FindPart(999), nullptr);
  EXPECT_EQ(gun.GetPartState(300), 1);
  EXPECT_EQ(gun.GetPartState(301), 2);
  EXPECT_EQ(gun.GetPartState(999), 0);
  EXPECT_TRUE(gun.HasUsablePart());
  EXPECT_FLOAT_EQ(gun.GetPartsFactor(), 1.5f);
  gun.SetSkill(5, 1, 2);
  gun.SetSkill(5, 3, 4);
  EXPECT_EQ(gun.GetSkillCount(), 1);
  EXPECT_EQ(gun.GetSkillAt(0)->m_nValue2, 4);
  EXPECT_EQ(gun.GetSkillAt(1), nullptr);
  // Copies are deep.
  SWebSaveGunInfo copy = gun;
  copy.m_aSlots[0].m_Parts.clear();
  EXPECT_EQ(gun.m_aSlots[0].m_Parts.size(), 1u);
  m_clock.m_nNow += 3600;
  EXPECT_FALSE(gun.IsSlotPartUsable(0)) << "the part has expired";
}

TEST_F(EquipmentTest, EffectiveNoticesNameTheirKind) {
  SWebSaveGunInfo gun = Made<SWebSaveGunInfo>(100, 11);
  SWebSaveArmorInfo armor = Made<SWebSaveArmorInfo>(200, 12);
  SWebSaveEquipBaseInfo licence;
  licence.InitFromMerchandise(700);
  SWebSaveEquipBaseInfo text;
  text.InitFromMerchandise(600);
  gun.m_nEffectiveTime = static_cast<int32_t>(m_clock.m_nNow + 60);
  // Passing true clears the effective time and marks the notice, while false, as for the armour,
  // sets the effective time to now.
  gun.ConfirmEffectiveNotice(true);
  armor.ConfirmEffectiveNotice(false);
  licence.ConfirmEffectiveNotice(true);
  text.ConfirmEffectiveNotice(true);
  EXPECT_EQ(gun.m_nEffectiveTime, 0);
  EXPECT_EQ(gun.m_nEffectiveNotice, 1);
  EXPECT_EQ(armor.m_nEffectiveTime, m_clock.m_nNow);
  // Gun and armour report their own item id after the colon, the licence its merchandise id 700,
  // and the text item the pair 0:-1. The list is compared in call order.
  EXPECT_EQ(m_calls, (CallList{"server ConfirmNotices 1:11", "server ConfirmNotices 2:12",
                               "server ConfirmNotices 10:700", "server ConfirmNotices 0:-1"}));
}

}  // namespace
