// The player equipment record in its wire form, over the demo tables.
#include <gtest/gtest.h>

#include "GameSystem/player/WireBytes.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"

namespace {

// The demo tables are loaded once for the suite and shared by its tests. Reading a record looks up
// skills and parts in them, so SetUp hands them to the record code before each test.
class EquipInfoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_pTables = new CTableMng();
    ASSERT_EQ(s_pTables->LoadAll(ZORVO_CONTENT_DIR "/"), 1);
  }
  static void TearDownTestSuite() {
    delete s_pTables;
    s_pTables = nullptr;
  }
  void SetUp() override { SetRecordTables(s_pTables); }
  // Takes the pointer back after each test, so none is left behind when the suite deletes the
  // tables.
  void TearDown() override { SetRecordTables(nullptr); }

  static SGunInit Gun(uint32_t id, int32_t second, int32_t clip, int32_t reserve, int32_t mode, int32_t bullet,
                      int32_t count, int32_t rate, int32_t part1, int32_t part2, int32_t part3) {
    SGunInit gun;
    gun.m_dwEquipID = id;
    gun.m_nSecondId = second;
    gun.m_nClipAmmo = clip;
    gun.m_nReserveAmmo = reserve;
    gun.m_nFireModeIndex = mode;
    gun.m_nBulletId = bullet;
    gun.m_nCount = count;
    // Replaces the second of five values that are sent in order; the others keep their defaults,
    // which appear as 0, 0, 33 and 33 in the expected bytes.
    gun.m_Parts.m_anValues[1] = rate;
    gun.m_Parts.SetPartById(0, part1);
    gun.m_Parts.SetPartById(1, part2);
    gun.m_Parts.SetPartById(2, part3);
    return gun;
  }
  // The skill of the first item of that type, as a receiving side fills it.
  static void GiveSkill(SPlayerEquipInfo* equip, int32_t type, int32_t count) {
    SItemDesc item;
    // ASSERT_EQ leaves the function on failure, which works only in one that returns void; Sample
    // returns a record and therefore uses EXPECT_EQ.
    ASSERT_EQ(FillItemDescBySkillType(s_pTables, type, &item), 0);
    equip->m_aSkills[type].Init(type, item.m_nPassiveSkillValue1, item.m_nPassiveSkillValue2, count);
  }
  // Two bags, three guns with parts (one of them 35001), two items, two
  // skills.
  static SPlayerEquipInfo Sample() {
    SPlayerEquipInfo equip;
    SPlayerBag* first = equip.GetOrCreateBag(0);
    SPlayerEquipInfo::SetBagWeaponIndex(first, 0, 0);
    SPlayerEquipInfo::SetBagWeaponIndex(first, 1, 1);
    first->m_anArmorIds[0] = 20001;
    first->m_anArmorIds[2] = 20003;
    // Bag 2 is created only further down, so this call must leave no trace: the expected bytes
    // contain no weapon index 9.
    equip.SetBagWeaponIndexById(2, 0, 9);  // no such bag
    // A bag has two weapon slots, 0 and 1, so slot 2 is refused with 0.
    EXPECT_EQ(equip.SetBagWeaponIndexById(0, 2, 1), 0);
    SPlayerBag* second = equip.GetOrCreateBag(2);
    SPlayerEquipInfo::SetBagWeaponIndex(second, 0, 2);
    equip.m_Guns.push_back(Gun(10002, -1, 30, 120, 1, 1, 3, 650, 60001, 60011, -1));
    equip.m_Guns.push_back(Gun(10004, -1, 5, 20, 0, 3, 1, 100, -1, 60012, -1));
    equip.m_Guns.push_back(Gun(35001, 7, 12, 48, 0, 4, 2, 100, -1, -1, 60021));
    // Moves the last three values away from their defaults 0, 33 and 33, so that a mix-up of their
    // order would show in the bytes.
    equip.m_Guns[1].m_Parts.m_anValues[2] = 1;
    equip.m_Guns[1].m_Parts.m_anValues[3] = 80;
    equip.m_Guns[1].m_Parts.m_anValues[4] = 60;
    equip.m_Items.push_back({20001, 1, 100, 10, 5, 5});
    equip.m_Items.push_back({20003, 2, 50, 0, 100, 100});
    GiveSkill(&equip, 1, 2);
    GiveSkill(&equip, 4, 1);
    return equip;
  }
  // The expected bytes of Sample, written out by hand so that a mistake shared by writer and
  // reader still shows. Lists of bags, guns, items and skills follow one another, each led by a
  // one-byte count.
  static std::vector<uint8_t> Golden() {
    CWireBytes w;
    w.U8(2);
    // A bag is its id, two weapon indexes and three armour ids. An empty weapon slot is sent as
    // 255 and an empty armour slot as -1.
    w.U8(0).U8(0).U8(1).I32(20001).I32(-1).I32(20003);
    w.U8(2).U8(2).U8(255).I32(-1).I32(-1).I32(-1);
    w.U8(3);
    w.U8(1).I32(10002).I32(-1).I32(30).I32(120).I32(1).I32(1).I32(3);
    // The five values come first, then the ids of the three parts, with -1 for an empty slot.
    w.I32(0).I32(650).I32(0).I32(33).I32(33).I32(60001).I32(60011).I32(-1);
    w.U8(1).I32(10004).I32(-1).I32(5).I32(20).I32(0).I32(3).I32(1);
    w.I32(0).I32(100).I32(1).I32(80).I32(60).I32(-1).I32(60012).I32(-1);
    w.U8(1).I32(35001).I32(7).I32(12).I32(48).I32(0).I32(4).I32(2);
    w.I32(0).I32(100).I32(0).I32(33).I32(33).I32(-1).I32(-1).I32(60021);
    w.U8(2);
    w.I32(20001).U8(1).I32(100).I32(10).I32(5).I32(5);
    w.I32(20003).U8(2).I32(50).I32(0).I32(100).I32(100);
    // A skill is sent as its type and count only; the receiving side has to get the two values
    // from the tables.
    w.U8(2).U8(1).I32(2).U8(4).I32(1);
    return w.Get();
  }

  static CTableMng* s_pTables;
};

CTableMng* EquipInfoTest::s_pTables = nullptr;

TEST_F(EquipInfoTest, WritesTheGoldenBytesAndReadsThemBack) {
  SPlayerEquipInfo sent = Sample();
  const std::vector<uint8_t> bytes = WriteRecord(sent);
  EXPECT_EQ(bytes, Golden());
  SPlayerEquipInfo received;
  ASSERT_TRUE(ReadRecord(bytes, &received));
  EXPECT_TRUE(received == sent);
  EXPECT_EQ(received.m_aSkills[1].m_nValue1, 25) << "from the item of the skill";
  EXPECT_EQ(received.m_aSkills[7].m_nEffectType, 7) << "an unsent entry keeps its type";
  EXPECT_EQ(received.m_aSkills[7].m_nCount, 0);
  // Only the id 60011 travels in the bytes, so the clip size of 45 can come only from the tables
  // set in SetUp.
  EXPECT_EQ(received.m_Guns[0].m_Parts.m_aParts[1].m_nClipSize, 45) << "parts are installed from their rows";
  EXPECT_EQ(WriteRecord(received), bytes);
}

TEST_F(EquipInfoTest, ArmourAndEmptyIdsCarryNoAmmunition) {
  SPlayerEquipInfo equip;
  equip.m_Guns.push_back(Gun(20001, 5, 1, 2, 0, 3, 1, 100, -1, -1, -1));
  SGunInit none;
  equip.m_Guns.push_back(none);
  CWireBytes w;
  w.U8(0).U8(2);
  // The reserve of 2 and the bullet id of 3 given above leave no trace here; the record goes on
  // with the five values and the parts.
  w.U8(1).I32(20001).I32(5).I32(1);
  w.I32(0).I32(100).I32(0).I32(33).I32(33).I32(-1).I32(-1).I32(-1);
  // An entry without an id is shorter still: its -1 is followed directly by the 1.
  w.U8(1).I32(-1).I32(1);
  w.I32(0).I32(100).I32(0).I32(33).I32(33).I32(-1).I32(-1).I32(-1);
  w.U8(0).U8(0);
  EXPECT_EQ(WriteRecord(equip), w.Get());
}

TEST_F(EquipInfoTest, ACutRecordIsRefusedWhole) {
  SPlayerEquipInfo sent = Sample();
  const std::vector<uint8_t> bytes = WriteRecord(sent);
  const SPlayerEquipInfo fresh;
  for (size_t length = 0; length < bytes.size(); ++length) {
    // Starts from a filled record, so the comparison with a fresh one proves that a failed read
    // clears the target and does not leave old or half-read content. The loop cuts the bytes at
    // every length from 0 to one short of the whole.
    SPlayerEquipInfo received = Sample();
    EXPECT_FALSE(ReadRecord(std::vector<uint8_t>(bytes.begin(), bytes.begin() + length), &received)) << length;
    EXPECT_TRUE(received == fresh) << length;
  }
}

TEST_F(EquipInfoTest, AtMost255GunsAreWritten) {
  SPlayerEquipInfo equip;
  // The number of guns is sent as one byte. 300 would wrap to 44 there, so the writer has to stop
  // at 255 for the count and the entries to agree.
  equip.m_Guns.assign(300, Gun(10002, -1, 30, 120, 0, 1, 1, 100, -1, -1, -1));
  SPlayerEquipInfo received;
  ASSERT_TRUE(ReadRecord(WriteRecord(equip), &received));
  EXPECT_EQ(received.m_Guns.size(), 255u);
}

TEST_F(EquipInfoTest, SkillsWithoutAnItemAreDropped) {
  CWireBytes w;
  // Three skills: 26 four times, 200 once and 1 three times. The valid one comes last, so the
  // reader must step over the dropped entries and still accept the record.
  w.U8(0).U8(0).U8(0).U8(3).U8(26).I32(4).U8(200).I32(1).U8(1).I32(3);
  SPlayerEquipInfo received;
  ASSERT_TRUE(ReadRecord(w.Get(), &received));
  EXPECT_EQ(received.m_aSkills[26].m_nCount, 0) << "no item grants skill 26";
  EXPECT_EQ(received.m_aSkills[1].m_nCount, 3);
}

TEST_F(EquipInfoTest, BagLookUps) {
  SPlayerEquipInfo equip;
  EXPECT_EQ(equip.FindBag(3), nullptr);
  SPlayerBag* bag = equip.GetOrCreateBag(3);
  // Asking again for the same id returns the existing bag and does not add a second one.
  EXPECT_EQ(equip.GetOrCreateBag(3), bag);
  EXPECT_EQ(bag->m_byBagId, 3);
  EXPECT_EQ(bag->m_abyWeaponIndex[0], SPlayerBag::kNoWeapon);
  EXPECT_EQ(SPlayerEquipInfo::SetBagWeaponIndex(bag, 2, 0), 0);
  EXPECT_NE(SPlayerEquipInfo::GetBagRuntimePair(bag, 1), nullptr);
  EXPECT_EQ(SPlayerEquipInfo::GetBagRuntimePair(bag, 2), nullptr);
  // This is the number of units in one use, the same 100 that consuming type 18 counts down from.
  EXPECT_EQ(equip.m_aSkills[18].m_nFlag, 100) << "types 18 and 19 are used by the hundred";
  EXPECT_EQ(equip.m_aSkills[5].m_nFlag, 1);
}

}  // namespace
