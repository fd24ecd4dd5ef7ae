/*
 * Checks the bag functions against one seeded record: what a bag's summary says, how a bag's gun
 * or armour is changed, how the current bag is chosen, and what the look-ups over my equipment
 * return. Tests bring m_pMine into a state, call the GLI_ functions, then compare their answers,
 * the record itself and the server calls noted in m_calls. SetUp empties m_calls last, so a test
 * finds there what its own steps sent. Several tests log out at the end, because without a record
 * the functions have to give a neutral answer such as 0, -1 or a null pointer.
 */
#include <gtest/gtest.h>

#include "GameSystem/records/RecordFixture.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"

namespace {

// My record: guns 11 (merchandise 100, score value 1) and 12 (101, score
// value 1.2), 13 (102); vest 22 (201: defence 50, move speed 5, table
// value 7). Bags: 0 {11, 12}, 1 empty, 2 {13, 12}, 3 {-, 12}, 4 {13},
// 5 vest only; bag 0 in use.
class PlayerRecordBagsTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    // A row is a map from column number to cell text. The id, column 8 and column 235 vary from
    // gun to gun. The last is in hundredths above one: "20" goes with the score value 1.2, since 1
    // + 0.01 x 20 = 1.2.
    auto gun = [](int id, int type, const char* score) {
      return Cells{{0, std::to_string(id)}, {8, std::to_string(type)}, {12, "300"}, {15, "0"},
                   {28, "-1"},              {44, "-1"},               {203, "20"}, {204, "15"},
                   {235, score},            {237, "0"}};
    };
    RecordCatalogue::Add<CExcelGun>(&m_files, &m_mng, "GunData.txt",
                                    WideRows(252, {{{0, "GunID"}}, gun(1, 51, "0"), gun(10001, 51, "0"),
                                                   gun(10002, 20, "20"), gun(10003, 52, "0")}));
    m_pMine->AddGun(Made<SWebSaveGunInfo>(100, 11));
    m_pMine->AddGun(Made<SWebSaveGunInfo>(101, 12));
    m_pMine->AddGun(Made<SWebSaveGunInfo>(102, 13));
    m_pMine->AddArmor(Made<SWebSaveArmorInfo>(201, 22));
    const int32_t pieces[SWebSavePlayerData::kMaxBags][3] = {{11, 12, 0}, {0, 0, 0}, {13, 12, 0},
                                                             {0, 12, 0},  {13, 0, 0}, {0, 0, 22}};
    // A bag's key is its index in the table above, and 0 marks an empty slot there. The summaries
    // report such a slot as -1, so the two must not be mixed up.
    for (int32_t key = 0; key < SWebSavePlayerData::kMaxBags; ++key) {
      m_pMine->SetBag(0, 50 + key, 900, key, pieces[key][0], pieces[key][1], 0, pieces[key][2], 0);
    }
    m_pMine->m_nCurrentBagKey = 0;
    // Seeding may leave calls behind; without this the tests that expect an exact call list, or an
    // empty one, would depend on the set-up.
    m_calls.clear();
  }

  // Each call starts from a new summary, so nothing of a bag read earlier can show through in
  // fields that GLI_GetBagInfo leaves alone.
  SBagSummary Summary(int32_t bagId) {
    SBagSummary summary;
    GLI_GetBagInfo(bagId, &summary);
    return summary;
  }
};

// The expected powers are trunc(score x score x 50.1 + 0.5). An empty bag has score 1, which gives
// 50.6 and so 50; a slave gun at 1.2 gives 72.644 and so 72.
TEST_F(PlayerRecordBagsTest, TheCombatPowerComesFromTheRatedGunAndTheArmour) {
  EXPECT_EQ(GLI_GetBagCount(), 6);
  const SBagSummary empty = Summary(1);
  EXPECT_EQ(empty.m_nState, SBagSummary::kOtherBag);
  EXPECT_EQ(empty.m_nCombatPower, 50) << "trunc(50.1 + 0.5)";
  EXPECT_EQ(empty.m_anUserItemId[0], -1);
  EXPECT_EQ(empty.m_anMerchandiseId[4], -1);

  const SBagSummary slaveOnly = Summary(3);
  EXPECT_EQ(slaveOnly.m_anUserItemId[1], 12);
  EXPECT_EQ(slaveOnly.m_anMerchandiseId[1], 101);
  EXPECT_GT(slaveOnly.m_anSlaveGunValue[0], 0);
  EXPECT_EQ(slaveOnly.m_nCombatPower, 72) << "the slave gun's 1.2: trunc(1.44 x 50.1 + 0.5)";

  // Bag 0 holds both guns. The slave gun's 1.2 would give 72, so 50 proves that it counts only
  // while the master slot is empty.
  const SBagSummary both = Summary(0);
  EXPECT_EQ(both.m_nState, SBagSummary::kCurrentBag);
  EXPECT_EQ(both.m_anUserItemId[0], 11);
  EXPECT_EQ(both.m_nCombatPower, 50) << "the master gun rates the bag";

  const SBagSummary vest = Summary(5);
  // Item slots begin with the two guns, while the armour arrays begin with the first armour piece.
  // The vest is therefore item slot 3 but armour index 1.
  EXPECT_EQ(vest.m_anUserItemId[3], 22);
  EXPECT_EQ(vest.m_anArmorDefence[1], m_pMine->FindArmor(22)->GetDefence());
  EXPECT_EQ(vest.m_anArmorTableValue[1], 7);
  EXPECT_EQ(vest.m_nCombatPower, 55) << "1 + 0.01 x 5: trunc(1.1025 x 50.1 + 0.5)";
}

TEST_F(PlayerRecordBagsTest, ABagTellsItsMerchandiseAndABagILackTheRowThatSellsIt) {
  // Row 900 is the pack of key 3; no row has key 4.
  m_pMine->m_Bags.erase(3);
  m_pMine->m_Bags.erase(4);
  const struct {
    int32_t bag;
    int32_t merchandise;
  } cases[] = {{3, 900}, {4, -1}};
  for (const auto& c : cases) {
    SBagSummary lacked;
    // The 7 is a marker: a lacked bag may fill in its merchandise id, but its state must come back
    // as it went in.
    lacked.m_nState = 7;
    GLI_GetBagInfo(c.bag, &lacked);
    EXPECT_EQ(lacked.m_nBagMerchandiseId, c.merchandise) << c.bag;
    EXPECT_EQ(lacked.m_nState, 7) << "nothing else of bag " << c.bag;
  }
  // Once the bag is mine, the id comes from the bag itself and no longer from the catalogue, whose
  // row says 900.
  m_pMine->m_Bags[1].m_nMerchandiseId = 901;
  EXPECT_EQ(Summary(1).m_nBagMerchandiseId, 901) << "a bag of mine: its own row";
  // The shown pairs: a base of 0 and the pieces' figures.
  const SBagSummary vest = Summary(5);
  EXPECT_EQ(vest.GetShownAttribute(SBagSummary::kBodyDefence), vest.m_anArmorDefence[1]);
  EXPECT_EQ(vest.GetShownAttribute(SBagSummary::kMoveSpeed), 55);
  EXPECT_EQ(vest.GetShownAttribute(SBagSummary::kBodyArmour), 7);
  EXPECT_EQ(vest.GetShownAttribute(SBagSummary::kLegArmour), 0);
  EXPECT_EQ(vest.GetShownAttribute(SBagSummary::kShownAttributes), 0);
}

// Bag 6 lies past the last key, 5, and bag 4 is erased from the record. A caller who reuses a
// summary has to call GLI_ResetBagInfo itself, as a failed look-up keeps the old state.
TEST_F(PlayerRecordBagsTest, AnUnknownOrMissingBagLeavesTheSummaryUntouched) {
  SBagSummary summary;
  summary.m_nState = 7;
  GLI_GetBagInfo(6, &summary);
  m_pMine->m_Bags.erase(4);
  GLI_GetBagInfo(4, &summary);
  EXPECT_EQ(summary.m_nState, 7);
  GLI_ResetBagInfo(&summary);
  EXPECT_EQ(summary.m_nState, SBagSummary::kNotFound);
}

// A refused change gives back the bag number it was called with, here 6, 0 and 1, while an
// accepted one gives 1. For bag 1 the two look alike, so the empty call list is what tells them
// apart.
TEST_F(PlayerRecordBagsTest, ABagGunChangeRefusesBadSlotsAndSavesTheBag) {
  EXPECT_EQ(GLI_SetBagGun(6, 0, 13), 6);
  EXPECT_EQ(GLI_SetBagGun(0, 2, 13), 0);
  EXPECT_EQ(GLI_SetBagArmor(1, 3, 22), 1);
  EXPECT_EQ(m_pMine->GetBag(0)->m_nMasterGun, 11);
  EXPECT_TRUE(m_calls.empty()) << "refused changes send nothing";

  EXPECT_EQ(GLI_SetBagGun(2, 0, 999), 1) << "a gun I do not own";
  EXPECT_EQ(m_pMine->GetBag(2)->m_nMasterGun, 0);
  EXPECT_EQ(m_pMine->FindGun(13)->GetBagFlag(2), 0) << "the old gun left bag 2";
  EXPECT_EQ(m_pMine->FindGun(13)->GetBagFlag(4), 1);
  EXPECT_EQ(GLI_SetBagGun(2, 1, 11), 1);
  EXPECT_EQ(m_pMine->GetBag(2)->m_nSlaveGun, 11);
  EXPECT_EQ(m_pMine->FindGun(11)->GetBagFlag(2), 1);
  EXPECT_EQ(GLI_SetBagArmor(1, 1, 22), 1);
  EXPECT_EQ(m_pMine->GetBag(1)->m_nVest, 22);
  // One save goes out for each accepted change, the one that emptied a slot included.
  EXPECT_EQ(m_calls, (CallList{"server SaveBag 2", "server SaveBag 2", "server SaveBag 1"}));

  m_calls.clear();
  m_store.LogOut();
  // Without a record the answer is 0, not the bag number that a refusal gives.
  EXPECT_EQ(GLI_SetBagGun(2, 0, 11), 0);
  EXPECT_EQ(GLI_SetCurrentBag(2), 0);
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(PlayerRecordBagsTest, TheCurrentBagAnswersForItsGunsAndArmour) {
  EXPECT_EQ(GLI_GetCurrentBagGun(), 11);
  EXPECT_EQ(GLI_GetIdleBagArmor(), -1);
  EXPECT_EQ(GLI_SetCurrentBag(7), 7) << "refused";
  EXPECT_EQ(GLI_SetCurrentBag(-1), -1) << "refused";
  EXPECT_TRUE(m_calls.empty());
  EXPECT_EQ(GLI_SetCurrentBag(3), 1);
  EXPECT_EQ(m_calls, (CallList{"server SavePlayerState"}));
  EXPECT_EQ(GLI_GetCurrentBagGun(), 12) << "an empty master slot";
  GLI_SetCurrentBag(1);
  EXPECT_EQ(GLI_GetCurrentBagGun(), -1);
  EXPECT_EQ(GLI_GetIdleBagGun(), -1);

  GLI_SetCurrentBag(2);
  // Idle means that no timer is running: a permanent gun qualifies and so does an expired one.
  // With 600 seconds left on gun 13 the search moves on to the slave gun.
  m_pMine->FindGun(13)->m_nExpiryTime = static_cast<int32_t>(m_clock.m_nNow + 600);
  EXPECT_EQ(GLI_GetIdleBagGun(), 12) << "the master gun's time still runs";
  EXPECT_EQ(GLI_GetCurrentBagPermanentGun(), 12);
  m_pMine->FindGun(13)->m_nExpiryTime = static_cast<int32_t>(m_clock.m_nNow - 1);
  EXPECT_EQ(GLI_GetIdleBagGun(), 13) << "expired counts as idle";
  GLI_SetCurrentBag(5);
  EXPECT_EQ(GLI_GetIdleBagArmor(), 22);
  EXPECT_EQ(GLI_GetDefaultAddLvlArmor(), 22);
  // The two armour look-ups part ways here: an expired vest still counts as idle, but it cannot be
  // levelled up.
  m_pMine->FindArmor(22)->m_nExpiryTime = static_cast<int32_t>(m_clock.m_nNow - 1);
  EXPECT_EQ(GLI_GetIdleBagArmor(), 22);
  EXPECT_EQ(GLI_GetDefaultAddLvlArmor(), -1) << "an expired piece is no level-up target";
}

TEST_F(PlayerRecordBagsTest, TheShortcutGunsAreTheFirstOwnedGunOfTheCurrentBar) {
  // Bag 4 becomes {99 not mine, 11}.
  m_pMine->SetBag(0, 54, 900, 4, 99, 11, 0, 0, 0);
  struct SShortcutRow {
    int32_t bag;
    int32_t modify;
    int32_t upgrade;
  };
  const SShortcutRow rows[] = {
      {0, 11, 11},  // the master gun's row opens slots
      {1, -1, -1},  // no guns
      {2, -1, 13},  // neither gun has a row of its own
      {3, -1, 12},  // the master slot empty
      {4, 11, 11},  // a gun I do not own is passed over
      {5, -1, -1},  // armour only
  };
  // The key is written straight into the record, so walking through the bags sends no saves.
  for (const SShortcutRow& row : rows) {
    m_pMine->m_nCurrentBagKey = row.bag;
    EXPECT_EQ(GLI_GetBagGunForModify(), row.modify) << "bag " << row.bag;
    EXPECT_EQ(GLI_GetBagGunForUpgrade(), row.upgrade) << "bag " << row.bag;
  }
  m_store.LogOut();
  EXPECT_EQ(GLI_GetBagGunForModify(), -1);
  EXPECT_EQ(GLI_GetBagGunForUpgrade(), -1);
}

// The second text and the sound both equal what is stored already, so the first call alone leads
// to a save.
TEST_F(PlayerRecordBagsTest, AChangedKillSignatureSavesThePlayerState) {
  GLI_SetKillSignText(600);
  GLI_SetKillSignText(600);
  GLI_SetKillSignSound(m_pMine->m_nSpecialSound);
  EXPECT_EQ(m_pMine->m_nSpecialText, 600);
  EXPECT_EQ(m_calls, (CallList{"server SavePlayerState"})) << "only a change is saved";
}

TEST_F(PlayerRecordBagsTest, TheEquipmentLookUpsReadMyRecord) {
  EXPECT_EQ(GLI_GetPlayerSave(), m_pMine);
  EXPECT_EQ(GLI_FindPlayerEquip(22), m_pMine->FindArmor(22));
  EXPECT_EQ(GLI_FindPlayerGunByMerch(101), m_pMine->FindGun(12));
  EXPECT_TRUE(GLI_HasArmorByMerch(201));
  EXPECT_FALSE(GLI_HasGunByMerch(103));
  EXPECT_TRUE(GLI_IsModifiableGun(100)) << "GunModify row 100 opens slots 1 and 2";
  EXPECT_FALSE(GLI_IsModifiableGun(101)) << "no row of its own";
  // An effective time that lies ahead is what makes gun 11 count as in time; the vest has none
  // set, hence the null below.
  m_pMine->FindGun(11)->m_nEffectiveTime = static_cast<int32_t>(m_clock.m_nNow + 60);
  EXPECT_EQ(GLI_FindGunInTimeByMerch(100), m_pMine->FindGun(11));
  EXPECT_EQ(GLI_FindArmorInTimeByMerch(201), nullptr);
  // The row keyed -1 leaves column 11 blank, so a level without its own row gets the flag 0.
  RecordCatalogue::Add<CExcelVIP>(&m_files, &m_mng, "vip.txt",
                                  WideRows(25, {{{0, "VIP"}}, {{0, "1"}, {11, "1"}}, {{0, "-1"}}}));
  m_pMine->m_Role.m_nVIPLevel = 1;
  EXPECT_EQ(GLI_GetVIPUpgradeFlag(), 1);
  m_pMine->m_Role.m_nVIPLevel = 5;
  EXPECT_EQ(GLI_GetVIPUpgradeFlag(), 0) << "no row of its own";
  EXPECT_EQ(GLI_GetPlayerTotalInfo(), &m_pMine->m_Stats);
  // A counter below zero must be reported as 0, not as a negative number of broadcasts.
  m_pMine->m_Role.m_anDaily[SWebSaveRoleInfo::kGlobalChats] = -2;
  EXPECT_EQ(GLI_GetFreeBroadcastCount(), 0);
  GLI_RemovePlayerEquip(22);
  EXPECT_EQ(GLI_FindPlayerArmor(22), nullptr);
  m_store.LogOut();
  EXPECT_EQ(GLI_GetPlayerAttrInfo(), nullptr);
  EXPECT_EQ(GLI_FindPlayerGun(11), nullptr);
  EXPECT_FALSE(GLI_IsPermanentGun(100));
}

}  // namespace
