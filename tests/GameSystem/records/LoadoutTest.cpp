/*
 * Builds one known record and checks how its bags, guns, armour and props turn into the battle
 * loadout. BuildBattleLoadout takes the bag named by m_nCurrentBagKey, copies the table values of
 * its items and refers to guns by their position in the loadout. The other tests reuse the record
 * for bag marks, level requirements, the choice of the start weapon and look-ups by user item or
 * merchandise number. MakeRecord has to run first in each test, since the expectations rest on its
 * ids.
 */
#include <gtest/gtest.h>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"

namespace {

class LoadoutTest : public RecordTest {
 protected:
  // Bag 0 in use: gun 1 (merchandise 100, part 300 installed and running,
  // part 301 owned) as master, gun 2 (101, broken) as slave, helmet 4 and
  // vest 5 (broken); gun 3 (102) only in bag 1. Props: 10 (class 1,
  // effect 3, 5 of which 1 used), 11 (a class-1 revive), 12 (class 0,
  // effect 8).
  void MakeRecord() {
    SWebSaveGunInfo master = Made<SWebSaveGunInfo>(100, 1);
    const int32_t later = static_cast<int32_t>(m_clock.m_nNow + 3600);
    master.SetPart(300, later, 1);
    master.SetPart(301, later, 0);
    m_pMine->AddGun(master);
    SWebSaveGunInfo slave = Made<SWebSaveGunInfo>(101, 2);
    slave.m_nDurability = 0;
    m_pMine->AddGun(slave);
    m_pMine->AddGun(Made<SWebSaveGunInfo>(102, 3));
    m_pMine->AddArmor(Made<SWebSaveArmorInfo>(200, 4));
    SWebSaveArmorInfo vest = Made<SWebSaveArmorInfo>(201, 5);
    vest.m_nDurability = 0;
    m_pMine->AddArmor(vest);
    // The guns and armour are added before the bags because SetBag marks the items it names, and
    // an id not owned gets no mark. The arguments used here are bag id 70, merchandise 900, key 0,
    // then master 1, slave 2, helmet 4 and vest 5.
    m_pMine->SetBag(0, 70, 900, 0, 1, 2, 4, 5, 0);
    m_pMine->SetBag(0, 71, 900, 1, 3, 0, 0, 0, 0);
    m_pMine->m_nCurrentBagKey = 0;
    SWebSaveItemInfo boost = Made<SWebSaveItemInfo>(500, 10);
    boost.SetCount(5);
    // Leaves 5 - 1 = 4 units, the count the loadout has to carry.
    boost.AddUsed(1);
    m_pMine->m_Props.push_back(boost);
    m_pMine->m_Props.push_back(Made<SWebSaveItemInfo>(501, 11));
    m_pMine->m_Props.push_back(Made<SWebSaveItemInfo>(502, 12));
  }
};

TEST_F(LoadoutTest, TheBagInUseBecomesTheBattleLoadout) {
  MakeRecord();
  SPlayerEquipInfo equip;
  ASSERT_EQ(m_store.BuildBattleLoadout(kMyUid, &equip), 1);
  // Gun 3 lies in bag 1, which is not in use, and so does not come along.
  ASSERT_EQ(equip.m_Guns.size(), 2u);
  const SGunInit& master = equip.m_Guns[0];
  EXPECT_EQ(master.m_nGunId, 10001);
  EXPECT_EQ(master.m_bUsable, 1);
  EXPECT_EQ(master.m_nGunType, 51);
  EXPECT_EQ(master.m_nROF, 500);
  EXPECT_EQ(master.m_nDamagePVE, 40);
  EXPECT_EQ(master.m_nDamagePVP, 30);
  // Only the part installed and running; the owned one is not installed.
  EXPECT_EQ(master.m_anPartIds[0], 300);
  // A part place with nothing installed holds -1.
  EXPECT_EQ(master.m_anPartIds[1], -1);
  EXPECT_EQ(equip.m_Guns[1].m_nGunId, 10002);
  EXPECT_EQ(equip.m_Guns[1].m_bUsable, 0) << "a broken gun is listed, unusable";
  ASSERT_EQ(equip.m_Items.size(), 1u) << "the broken vest stays home";
  EXPECT_EQ(equip.m_Items[0].m_nItemId, 20001);
  EXPECT_EQ(equip.m_Items[0].m_nValue1, 100) << "defence";
  EXPECT_EQ(equip.m_Items[0].m_nValue2, 10) << "move speed";
  EXPECT_EQ(equip.m_Items[0].m_nCount1, 5);
  ASSERT_EQ(equip.m_Bags.size(), 1u);
  const SPlayerBag& bag = equip.m_Bags.at(0);
  EXPECT_EQ(bag.m_anArmorIds[0], 20001);
  // The vest was left out for being broken, so its place in the bag reads -1 as an empty one
  // would.
  EXPECT_EQ(bag.m_anArmorIds[1], -1);
  // These are positions in m_Guns, not gun ids: 0 is gun 10001 and 1 is gun 10002. The broken
  // slave therefore keeps its entry in the list, and the index still has something to point at.
  EXPECT_EQ(bag.m_abyWeaponIndex[0], 0);
  EXPECT_EQ(bag.m_abyWeaponIndex[1], 1);
  EXPECT_EQ(master.m_dwEquipID, 10001u);
  EXPECT_EQ(master.m_Parts.m_anValues[1], 500) << "the gun's own rate";
  // Carried: the class-1 boost with what is left; the passive effect 8;
  // never the class-1 revive prop.
  EXPECT_EQ(equip.m_aSkills[3].m_nEffectType, 3);
  EXPECT_EQ(equip.m_aSkills[3].m_nCount, 4);
  EXPECT_EQ(equip.m_aSkills[3].m_nValue1, 10);
  EXPECT_EQ(equip.m_aSkills[8].m_nCount, 1);
  EXPECT_FALSE(equip.m_aSkills[27].IsCarried());
  // A player without a record gives 0 instead of 1.
  EXPECT_EQ(m_store.BuildBattleLoadout(999, &equip), 0);
  // A slot without armour has the configured protection.
  g_FormulaConstants.n_PlayerDefaultBodyDefence = 12;
  // Only the body value was set. The head still reads 0 and the move speed 100 percent.
  EXPECT_EQ(GetPlayerDefaultBodyDefence(), 12);
  EXPECT_EQ(GetPlayerDefaultHeadDefence(), 0);
  EXPECT_EQ(GetPlayerDefaultMoveSpeedPercent(), 100);
}

TEST_F(LoadoutTest, BagsMarkTheirItemsUntilTheFlagsAreRefreshed) {
  MakeRecord();
  EXPECT_EQ(m_pMine->FindGun(1)->GetBagFlag(0), 1);
  EXPECT_EQ(m_pMine->FindGun(3)->GetBagFlag(1), 1);
  // Gun 1 moves to bag 1: its flag for bag 0 stays until refreshed.
  m_pMine->SetBag(0, 71, 900, 1, 1, 0, 0, 0, 0);
  m_pMine->SetBag(0, 70, 900, 0, 3, 2, 4, 5, 0);
  EXPECT_EQ(m_pMine->FindGun(1)->GetBagFlag(0), 1);
  // SetBag sets marks but removes none, so gun 1 was marked for both bags. The refresh takes the
  // marks from the bags as they are now: off for bag 0, on for bag 1.
  m_pMine->RefreshBagFlags(1);
  EXPECT_EQ(m_pMine->FindGun(1)->GetBagFlag(0), 0);
  EXPECT_EQ(m_pMine->FindGun(1)->GetBagFlag(1), 1);
  // A bag naming a gun not owned stores the bag and marks nothing for it.
  m_pMine->SetBag(0, 72, 900, 2, 555, 0, 0, 0, 0);
  ASSERT_NE(m_pMine->GetBag(2), nullptr);
  EXPECT_EQ(m_pMine->GetBagKey(72), 2);
  EXPECT_EQ(m_pMine->GetBagId(2), 72);
  // An unknown bag id answers 0, which is also the key of a real bag, so the number alone does not
  // show that a bag was found.
  EXPECT_EQ(m_pMine->GetBagKey(404), 0);
}

TEST_F(LoadoutTest, RequirementsPickBagsAndStartWeapons) {
  MakeRecord();
  m_pMine->AddGun(Made<SWebSaveGunInfo>(103, 6));  // type 52
  m_pMine->SetBag(0, 73, 900, 3, 6, 0, 0, 0, 0);
  // Bag 1 loses its gun and can no longer be the answer to a requirement.
  m_pMine->SetBag(0, 71, 900, 1, 0, 0, 0, 0, 0);
  EXPECT_EQ(m_pMine->FindBagForRequirement(2), 3);
  EXPECT_EQ(m_pMine->FindBagForRequirement(4), -1);
  EXPECT_EQ(m_pMine->FindBagForRequirement(7), 0);
  EXPECT_FALSE(m_pMine->BagMeetsRequirement(5, 0)) << "no such bag";
  EXPECT_TRUE(m_pMine->GunMeetsRequirement(10003, 2));
  // The query takes gun ids as the loadout carries them, here 10002 for merchandise 101, and not
  // the user item ids stored in the bags.
  EXPECT_FALSE(m_pMine->GunMeetsRequirement(10002, 2));
  EXPECT_TRUE(m_pMine->GunMeetsRequirement(99999, 5));
  // Restriction 1 forbids the master, 2 the slave, 5 both.
  EXPECT_EQ(m_pMine->ChooseStartWeapon(0, 0), 0);
  EXPECT_EQ(m_pMine->ChooseStartWeapon(0, 1), 1);
  EXPECT_EQ(m_pMine->ChooseStartWeapon(0, 5), -2);
  // Bag 3 holds a master alone; once restriction 1 forbids it nothing is left.
  EXPECT_EQ(m_pMine->ChooseStartWeapon(3, 1), -2) << "no slave gun";
  EXPECT_EQ(m_pMine->ChooseStartWeapon(9, 0), -2);
}

TEST_F(LoadoutTest, EquipmentLookUps) {
  MakeRecord();
  // Index 2 is gun 3, the third one added. With an end time it is no longer permanent, which
  // leaves two.
  m_pMine->m_Guns[2].m_nExpiryTime = static_cast<int32_t>(m_clock.m_nNow + 60);
  std::vector<SWebSaveGunInfo*> permanent;
  m_pMine->GetPermanentGuns(&permanent);
  EXPECT_EQ(permanent.size(), 2u);
  EXPECT_TRUE(m_pMine->HasGunOfMerchandise(101));
  EXPECT_TRUE(m_pMine->HasArmorOfMerchandise(201));
  EXPECT_EQ(m_pMine->FindEquip(4), m_pMine->FindArmor(4));
  EXPECT_TRUE(m_pMine->IsGunOfClass(100, true));
  EXPECT_TRUE(m_pMine->IsGunOfClass(101, false));
  EXPECT_FALSE(m_pMine->IsGunOfClass(200, true));
  EXPECT_EQ(m_pMine->CountActiveGunsOfClass(true), 2);
  // An end equal to now already counts as ended, so only gun 1 still counts in this class.
  m_pMine->m_Guns[2].m_nExpiryTime = static_cast<int32_t>(m_clock.m_nNow);
  EXPECT_EQ(m_pMine->CountActiveGunsOfClass(true), 1);
  EXPECT_EQ(m_pMine->RemoveGun(2), 1);
  // The result is the number removed, so a repeat on the same id gives 0.
  EXPECT_EQ(m_pMine->RemoveGun(2), 0);
  EXPECT_EQ(m_pMine->RemoveArmor(5), 1);
  // The server's pending upgrade reaches its gun.
  m_pMine->m_Role.m_nUpgradeType = 2;
  m_pMine->m_Role.m_nUpgradeUserItemId = 1;
  m_pMine->m_Role.m_nUpgradeEndTime = 1234;
  // Type 2 puts the end time 1234 into the rate-of-fire freeze of the gun named by the user item
  // id. The three role fields must be filled before this call.
  m_pMine->ApplyPendingUpgradeState();
  EXPECT_EQ(m_pMine->FindGun(1)->m_nROFFreezeEnd, 1234);
}

}  // namespace
