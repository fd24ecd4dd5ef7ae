/*
 * Checks the prices, refunds and gains worked out from my record, and the card that shows a gun
 * together with up to three offers. The inputs come from four places: the pieces in m_pMine, the
 * constants in g_FormulaConstants, the table rows and the merchandise cache in m_requests. Each
 * test changes the inputs it needs and then compares the result with a worked figure or with the
 * underlying formula function. Time enters through m_clock alone, so timers and daily counters can
 * be moved at will.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <set>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/functions/SKillerCardInfo.h"
#include "GameSystem/src/weapons/EquipAttributes.h"
#include "GameSystem/src/weapons/SGunAttribute.h"

namespace {

// My record: guns 11 (merchandise 100), 12 (101), 13 (103, never wears);
// vests 21 and 22 (201). Bag 0 holds gun 12 as its master gun. The
// server entry was this day, so today's counters stand.
class PlayerRecordPricesTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    g_RecordServerConfig.m_nEntryServerTime = m_clock.m_nNow;
    m_pMine->AddGun(Made<SWebSaveGunInfo>(100, 11));
    m_pMine->AddGun(Made<SWebSaveGunInfo>(101, 12));
    m_pMine->AddGun(Made<SWebSaveGunInfo>(103, 13));
    m_pMine->AddArmor(Made<SWebSaveArmorInfo>(201, 21));
    m_pMine->AddArmor(Made<SWebSaveArmorInfo>(201, 22));
    m_pMine->SetBag(0, 50, 900, 0, 12, 11, 0, 0, 0);
    m_pMine->m_nCurrentBagKey = 0;
  }

  // The look-up's result is dereferenced at once, so the id must be that of a piece SetUp added.
  // The returned reference is to the record's own piece, and assigning through it changes what the
  // price functions see.
  SWebSaveGunInfo& Gun(int32_t id) { return *m_pMine->FindGun(id); }
  SWebSaveArmorInfo& Armor(int32_t id) { return *m_pMine->FindArmor(id); }
  int32_t& Daily(int counter) { return m_pMine->m_Role.m_anDaily[counter]; }

  // Writes the cache entry for an id and replaces an earlier one. Selling again with 0 points
  // therefore withdraws an offer.
  void Sell(int32_t merchandiseId, int32_t merchClass, int32_t points) {
    SMSvrInfo info;
    info.m_nMerchandiseId = merchandiseId;
    info.m_nClass = merchClass;
    info.m_nPointPrice = points;
    m_requests.m_MerchInfo[merchandiseId] = info;
  }
};

// The figures agree with whole minutes, rounded up, times the base raised to today's purchases and
// cut to a whole number. 61 seconds make 2 minutes and cost 2; 600 seconds after two purchases
// cost 10 x trunc(1.44) = 10; with base 2 and one purchase they cost 20. A timer at or past its
// end costs 0.
TEST_F(PlayerRecordPricesTest, ImmediateFinishPricesFollowTheTimerAndTodaysPurchases) {
  struct Case {
    int64_t left;
    int32_t boughtToday;
    float base;
    int32_t price;
  } cases[] = {{61, 0, 1.2f, 2}, {600, 2, 1.2f, 10}, {0, 0, 1.2f, 0}, {-30, 3, 1.2f, 0}, {600, 1, 2.0f, 20}};
  for (const Case& c : cases) {
    g_FormulaConstants.f_SendMerchandisePowerParam = c.base;
    Gun(11).m_nEffectiveTime = static_cast<int32_t>(m_clock.m_nNow + c.left);
    Armor(21).m_nEffectiveTime = static_cast<int32_t>(m_clock.m_nNow + c.left);
    m_pMine->m_Role.m_nUpgradeEndTime = static_cast<int32_t>(m_clock.m_nNow + c.left);
    // Both counters get the same value and the three timers the same end, so the gun, the armour
    // and the upgrade must all come to the same price.
    Daily(SWebSaveRoleInfo::kPropDeliverBuys) = c.boughtToday;
    Daily(SWebSaveRoleInfo::kUpgradeUnfreezeBuys) = c.boughtToday;
    EXPECT_EQ(GLI_GetGunImmediatelyPrice(11), c.price) << c.left << " s, " << c.boughtToday << " bought";
    EXPECT_EQ(GLI_GetArmorImmediatelyPrice(21), c.price) << c.left << " s";
    EXPECT_EQ(GLI_GetUpgradeImmediatelyPrice(), c.price) << c.left << " s";
  }
  // An unknown id gives -1, which keeps it apart from 0, the price of a timer that has run out.
  EXPECT_EQ(GLI_GetGunImmediatelyPrice(21), -1) << "an armour id is no gun";
  EXPECT_EQ(GLI_GetArmorImmediatelyPrice(99), -1);
}

TEST_F(PlayerRecordPricesTest, YesterdaysPurchasesNoLongerRaiseThePrices) {
  Daily(SWebSaveRoleInfo::kPropDeliverBuys) = 2;
  Daily(SWebSaveRoleInfo::kPowerBuys) = 2;
  // The timer is set a day and ten minutes ahead, so that ten minutes remain once the clock has
  // moved on a day.
  Gun(11).m_nEffectiveTime = static_cast<int32_t>(m_clock.m_nNow + 24 * 3600 + 600);
  m_clock.m_nNow += 24 * 3600;
  EXPECT_EQ(GLI_GetGunImmediatelyPrice(11), 10);
  // A price of 20 with two purchases left is what a day without purchases gives. Had yesterday's
  // two still counted, the default row would have none left and the price would be -1.
  EXPECT_EQ(GLI_GetStaminaPrice(), 20);
  EXPECT_EQ(GLI_GetStaminaBuysLeft(), 2);
}

// The price grows by a quarter with each purchase: 20, then 25, then 31.25 cut to 31. With none
// left it is -1, and a count above the allowance, 7 against 5, leaves 0 rather than a negative
// number.
TEST_F(PlayerRecordPricesTest, EnergyPurchasesComeFromTheVipRowAndGrowThroughTheDay) {
  // VIP 0 falls back to the default row (2 a day), VIP 1 has 5.
  struct Case {
    int32_t vip;
    int32_t bought;
    int32_t left;
    int32_t price;
  } cases[] = {{0, 0, 2, 20}, {0, 1, 1, 25}, {0, 2, 0, -1}, {1, 2, 3, 31}, {1, 7, 0, -1}};
  for (const Case& c : cases) {
    m_pMine->m_Role.m_nVIPLevel = c.vip;
    Daily(SWebSaveRoleInfo::kPowerBuys) = c.bought;
    EXPECT_EQ(GLI_GetStaminaBuysLeft(), c.left) << "vip " << c.vip << ", bought " << c.bought;
    EXPECT_EQ(GLI_CanBuyStamina(), c.left > 0);
    EXPECT_EQ(GLI_GetStaminaPrice(), c.price) << "vip " << c.vip << ", bought " << c.bought;
  }
}

TEST_F(PlayerRecordPricesTest, RepairPricesUseTheRowsFullConditionAndThePiecesUpgrades) {
  Gun(11).m_nDurability = 40;
  Gun(11).m_nDamageUpgrades = 2;
  Gun(11).m_nROFUpgrades = 3;
  Armor(21).m_nDurability = 10;
  Armor(21).m_nDefenceUpgrades = 4;
  g_FormulaConstants.f_RepairEquipmentParamB = 7.0f;
  // The functions under test gather the arguments: the full condition of 100 comes from the row,
  // the present condition and the upgrades from the piece, and the fourth argument is 0 for a gun
  // and 1 for armour.
  EXPECT_EQ(GLI_GetGunRepairPrice(11), GetRepairPrice(0, 100, 40, 0, 2, 3));
  EXPECT_EQ(GLI_GetArmorRepairPrice(21), GetRepairPrice(0, 100, 10, 1, 4, 0));
  // A fixed figure beside the comparison above, which would also hold if both sides were wrong in
  // the same way.
  EXPECT_EQ(GLI_GetGunRepairPrice(11), 7);
  EXPECT_EQ(GLI_GetGunRepairPrice(13), -1) << "merchandise that never wears is not repaired";
  EXPECT_EQ(GLI_GetGunRepairPrice(21), -1);
  EXPECT_EQ(GLI_GetArmorRepairPrice(11), -1);
  EXPECT_EQ(GLI_GetBrokeragePrice(3, 0), GetBrokeragePrice(3, 0));
}

// One level step costs 100 x ((15 x level cubed + 30 x level squared + 100) / 100) in whole
// numbers. Level 1 gives 145 / 100 = 1 and so 100; level 2 gives 340 / 100 = 3 and so 300. The
// durabilities are set to other values so that mistaking them for the level would show.
TEST_F(PlayerRecordPricesTest, LevelUpPriceAndExperience) {
  Gun(11).SetLevel(1);
  Gun(11).m_nDurability = 90;
  EXPECT_EQ(GLI_GetAddLevelPrice(11, 1), 100);
  EXPECT_EQ(GLI_GetAddLevelPrice(11, 3), 300);
  Armor(21).SetLevel(2);
  Armor(21).m_nDurability = 7;
  EXPECT_EQ(GLI_GetAddLevelPrice(21, 1), 100 * ((15 * 8 + 30 * 4 + 100) / 100)) << "the piece's level, not its wear";
  // Zero steps and an unknown id both cost 0 here, unlike the repair and immediate prices, which
  // answer -1 for an unknown id.
  EXPECT_EQ(GLI_GetAddLevelPrice(11, 0), 0);
  EXPECT_EQ(GLI_GetAddLevelPrice(99, 1), 0);
  EXPECT_EQ(GLI_GetAddLevelExp({}), 0);
  EXPECT_EQ(GLI_GetAddLevelExp({1}), 100);
  // The list holds levels, and each adds its own share by the same expression: level 1 gives 100,
  // level 2 gives 300 and level 0 gives 100.
  EXPECT_EQ(GLI_GetAddLevelExp({1, 2, 0}), 100 + 300 + 100);
}

TEST_F(PlayerRecordPricesTest, MaterialsCarryTheirUpgradesOverToTheTarget) {
  Gun(11).m_nDamageUpgrades = 10;
  Gun(11).m_nROFUpgrades = 10;
  Gun(12).m_nDamageUpgrades = 5;
  Gun(12).m_nROFUpgrades = 12;
  Gun(13).m_nDamageUpgrades = 0;
  Gun(13).m_nROFUpgrades = 10;
  int32_t a = -7;
  int32_t b = -7;
  GLI_GetGunAddLevelGains(11, {12, 13, 21, 99}, &a, &b);
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 40);
  Armor(21).m_nDefenceUpgrades = 10;
  Armor(21).m_nMoveSpeedUpgrades = 4;
  Armor(22).m_nDefenceUpgrades = 12;
  Armor(22).m_nMoveSpeedUpgrades = 1;
  GLI_GetArmorAddLevelGains(21, {22, 12}, &a, &b);
  EXPECT_EQ(a, 20);
  EXPECT_EQ(b, 5);
  // An unknown target sets both outputs to 0, so the 20 and 5 of the call before cannot be taken
  // for its result.
  GLI_GetGunAddLevelGains(99, {12}, &a, &b);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
}

TEST_F(PlayerRecordPricesTest, InheritableSkillsKeepTheBestValueAndWeighByOwnership) {
  g_FormulaConstants.n_EquipmentAddLvl_ForSkill_Kp1 = 30;
  Gun(11).m_Skills = {{1, 5, 0}};
  Gun(12).m_Skills = {{1, 3, 9}, {2, 4, 1}};
  Gun(13).m_Skills = {{1, 6, 2}, {2, 8, 3}};
  // The entry under 9 is stale on purpose, because the function has to empty the map before
  // filling it. The size is asserted before the look-ups below, as operator[] would add a missing
  // key by itself.
  std::map<int32_t, SInheritableSkill> skills{{9, {}}};
  GLI_GetInheritableSkills(11, {12, 13}, &skills);
  ASSERT_EQ(skills.size(), 2u);
  // The target has type 1 at 5. Gun 12 offers 3, which is weaker and is not counted; gun 13 offers
  // 6 and wins. Type 2 is new to the target, so both offers count and the better one, 8, is kept.
  EXPECT_EQ(skills[1].m_nValue, 6);
  EXPECT_EQ(skills[1].m_nValue2, 2);
  EXPECT_EQ(skills[1].m_nCount, 1) << "the weaker skill of a type the target has is skipped";
  EXPECT_EQ(skills[1].m_nWeight, 30);
  EXPECT_EQ(skills[2].m_nValue, 8);
  EXPECT_EQ(skills[2].m_nCount, 2);
  EXPECT_EQ(skills[2].m_nWeight, 40);
  // A target with five skills takes no new type.
  Gun(11).m_Skills = {{1, 5, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}};
  // Type 1 survives because it improves a skill the target already has and needs no free place;
  // type 2 would need one.
  GLI_GetInheritableSkills(11, {12, 13}, &skills);
  ASSERT_EQ(skills.size(), 1u);
  EXPECT_EQ(skills.begin()->first, 1);
  GLI_GetInheritableSkills(11, {}, &skills);
  EXPECT_TRUE(skills.empty());
}

TEST_F(PlayerRecordPricesTest, PartsRefundCountsLivePartsOnly) {
  int32_t sum1 = -1;
  int32_t sum2 = -1;
  EXPECT_FALSE(GLI_GetPartsRefund({}, &sum1, &sum2));
  EXPECT_EQ(sum1, 0);
  EXPECT_EQ(sum2, 0);
  // Parts priced in credits (300), in column 8 (301), and unpriced (302).
  auto part = [](int id, int column7, int column8, int days) {
    return WideRow(24, {{0, std::to_string(id)},
                        {4, "2"},
                        {7, std::to_string(column7)},
                        {8, std::to_string(column8)},
                        {13, std::to_string(days)}});
  };
  RecordCatalogue::Add<CExcelMerchandise>(
      &m_files, &m_mng, "Merchandise.txt",
      {WideRow(24, {{0, "MerchID"}}), part(300, 48, 0, 2), part(301, 0, 96, 1), part(302, 0, 0, 1)});
  // The part goes into the gun's list of owned parts and is also made the worn one. Its time left
  // is counted from the test clock.
  auto install = [&](int32_t gunId, int slot, int32_t partId, int64_t secondsLeft) {
    SGunPartSlot& into = Gun(gunId).m_aSlots[slot];
    into.m_nCurrentPart = partId;
    into.m_Parts[partId].m_nMerchandiseId = partId;
    into.m_Parts[partId].m_nExpiryTime = static_cast<int32_t>(m_clock.m_nNow + secondsLeft);
  };
  install(12, 0, 300, 48 * 3600 + 100);
  install(12, 1, 301, 24 * 3600 + 100);
  install(12, 2, 302, 24 * 3600);
  install(11, 0, 300, 0);  // run out
  EXPECT_TRUE(GLI_GetPartsRefund({12, 11, 99}, &sum1, &sum2));
  // Half the price for the share of the term still to run: 48 x 48 hours / 2 / 48 hours = 24. The
  // 100 seconds beyond the full hours do not change it.
  EXPECT_EQ(sum1, 48 * 48 / 2 / (24 * 2));
  // The same for the other column: 96 x 24 / 2 / 24 = 48. The unpriced part adds nothing, and
  // neither does gun 11's part, whose time ends exactly now.
  EXPECT_EQ(sum2, 96 * 24 / 2 / 24);
  // A live part the gun owns but does not wear goes with the gun too.
  install(11, 1, 301, 24 * 3600 + 100);
  // Nothing is worn in the slot now, but the part is still in the gun's list, so the second sum
  // doubles to 96.
  Gun(11).m_aSlots[1].m_nCurrentPart = -1;
  EXPECT_TRUE(GLI_GetPartsRefund({12, 11}, &sum1, &sum2));
  EXPECT_EQ(sum2, 2 * (96 * 24 / 2 / 24));
}

// Ids are emptied to -1 and figures to 0. One element of each array is dirtied beforehand, at
// differing places, and the loops then cover the whole arrays.
TEST_F(PlayerRecordPricesTest, ResetEmptiesEveryFieldOfTheCard) {
  SKillerCardInfo card;
  card.m_nGunId = 5;
  card.m_anGunValues[1] = 3;
  card.m_anGunAttributes[6] = 9;
  card.m_bGunHasParts = true;
  card.m_anOfferIds[2] = 400;
  card.m_anOfferPrices[0] = 8;
  card.Reset();
  EXPECT_EQ(card.m_nGunId, -1);
  for (int32_t value : card.m_anGunValues) EXPECT_EQ(value, 0);
  for (int32_t value : card.m_anGunAttributes) EXPECT_EQ(value, 0);
  EXPECT_FALSE(card.m_bGunHasParts);
  for (int32_t id : card.m_anOfferIds) EXPECT_EQ(id, -1);
  for (int32_t price : card.m_anOfferPrices) EXPECT_EQ(price, 0);
}

TEST_F(PlayerRecordPricesTest, ThreeQualifyingOffersFillTheCardInIdOrderWithoutADraw) {
  Sell(999, 5, 9);
  Sell(400, 4, 7);
  Sell(501, 5, 8);
  Sell(507, 5, 6);  // its item is of column 7 two
  Sell(502, 5, 0);  // not sold for points
  Sell(500, 4, 5);  // the cache has it under another class
  Sell(101, 1, 5);  // a gun
  // Seeding twice with the same number repeats the sequence, so the value read after the call
  // equals next only if the call drew nothing. Exactly three offers leave nothing to choose.
  std::srand(77);
  const int next = std::rand();
  std::srand(77);
  SKillerCardInfo card;
  // A null gun is allowed: the gun part of the card stays empty while the offers are still filled
  // in.
  GLI_FillKillerCardFromGun(&card, nullptr);
  EXPECT_EQ(std::rand(), next) << "no random draw";
  EXPECT_EQ(card.m_nGunId, -1);
  EXPECT_EQ(card.m_anOfferIds[0], 400);
  EXPECT_EQ(card.m_anOfferIds[1], 501);
  EXPECT_EQ(card.m_anOfferIds[2], 999);
  EXPECT_EQ(card.m_anOfferPrices[0], 7);
  EXPECT_EQ(card.m_anOfferPrices[1], 8);
  EXPECT_EQ(card.m_anOfferPrices[2], 9);
}

TEST_F(PlayerRecordPricesTest, FewerOrMoreOffersTakeTheirPlaces) {
  SKillerCardInfo card;
  Sell(400, 4, 7);
  GLI_FillKillerCardFromGun(&card, nullptr);
  // A single offer takes the middle place, and two take the outer ones. The card is reused between
  // the calls, so the middle place has to be emptied again when the second offer arrives.
  EXPECT_EQ(card.m_anOfferIds[0], -1);
  EXPECT_EQ(card.m_anOfferIds[1], 400);
  EXPECT_EQ(card.m_anOfferIds[2], -1);
  Sell(501, 5, 8);
  GLI_FillKillerCardFromGun(&card, nullptr);
  EXPECT_EQ(card.m_anOfferIds[0], 400);
  EXPECT_EQ(card.m_anOfferIds[1], -1);
  EXPECT_EQ(card.m_anOfferIds[2], 501);
  EXPECT_EQ(card.m_anOfferPrices[2], 8);
  Sell(503, 5, 4);
  Sell(999, 5, 9);
  for (unsigned seed = 1; seed < 40; ++seed) {
    std::srand(seed);
    GLI_FillKillerCardFromGun(&card, nullptr);
    // The set merges equal ids, so a size of 3 proves that no offer was drawn twice. An empty
    // place would fail the id check that follows.
    const std::set<int32_t> picked(std::begin(card.m_anOfferIds), std::end(card.m_anOfferIds));
    EXPECT_EQ(picked.size(), 3u) << "seed " << seed;
    for (int32_t id : picked) EXPECT_TRUE(id == 400 || id == 501 || id == 503 || id == 999) << id;
  }
  Sell(400, 4, 0);
  Sell(501, 5, 0);
  Sell(503, 5, 0);
  Sell(999, 5, 0);
  GLI_FillKillerCardFromGun(&card, nullptr);
  for (int32_t id : card.m_anOfferIds) EXPECT_EQ(id, -1);
}

TEST_F(PlayerRecordPricesTest, TheCardShowsMyBagsGunOrAnotherPlayersGun) {
  Gun(12).m_nDamageUpgrades = 3;
  Gun(12).m_nROFUpgrades = 4;
  SKillerCardInfo card;
  GLI_FillKillerCardFromMyGun(&card);
  SGunAttribute rating;
  // The expected figures are built from the same saved gun, and the array below fixes the order in
  // which the card holds the seven attributes.
  BuildGunAttributeFromSave(&rating, &Gun(12), 0, &m_mng);
  EXPECT_EQ(card.m_nGunId, 101) << "the master gun, by its merchandise";
  EXPECT_EQ(card.m_anGunValues[0], 3);
  EXPECT_EQ(card.m_anGunValues[1], 4);
  const int32_t expected[] = {rating.m_nDamagePve,  rating.m_nDamagePvp,   rating.m_nRecoil,      rating.m_nAccuracy,
                              rating.m_nRateOfFire, rating.m_nTableValue9, rating.m_nTableValue71};
  for (int i = 0; i < SKillerCardInfo::kAttributeCount; ++i) EXPECT_EQ(card.m_anGunAttributes[i], expected[i]) << i;
  EXPECT_FALSE(card.m_bGunHasParts);
  // Without a master gun the slave gun; the other player's gun by its item.
  m_pMine->SetBag(0, 50, 900, 0, 0, 11, 0, 0, 0);
  GLI_FillKillerCardFromMyGun(&card);
  EXPECT_EQ(card.m_nGunId, 100);
  // This gun is not in my record. The card names it by its item, 10001, whereas my own guns appear
  // by merchandise, 100 or 101.
  SWebSaveGunInfo other = Made<SWebSaveGunInfo>(100, 70);
  // A current part in one slot is enough to mark the gun as having parts; no entry in the slot's
  // part list is needed.
  other.m_aSlots[1].m_nCurrentPart = 301;
  GLI_FillKillerCardFromGun(&card, &other);
  EXPECT_EQ(card.m_nGunId, 10001);
  EXPECT_TRUE(card.m_bGunHasParts);
  // No bag gun: one of my guns.
  m_pMine->SetBag(0, 50, 900, 0, 0, 0, 0, 0, 0);
  GLI_FillKillerCardFromMyGun(&card);
  // With both gun slots empty the choice falls on one of my three guns, so whichever is picked is
  // accepted.
  EXPECT_TRUE(card.m_nGunId == 100 || card.m_nGunId == 101 || card.m_nGunId == 103) << card.m_nGunId;
}

}  // namespace
