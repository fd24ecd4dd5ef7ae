// Gun part blocks and the attribute figures of guns and armour, over table
// rows written with the table writer.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/weapons/CExcelArmor.h"
#include "GameSystem/src/tables/weapons/CExcelGun.h"
#include "GameSystem/src/tables/weapons/CExcelGunParts.h"
#include "GameSystem/src/tables/goods/CExcelMerchandise.h"
#include "GameSystem/src/tables/weapons/SGunModifyDesc.h"
#include "GameSystem/src/weapons/EquipAttributes.h"
#include "GameSystem/src/weapons/IGunMeasures.h"
#include "GameSystem/src/weapons/SGunPartsInfo.h"
#include "GameSystem/tables/TableReaderTest.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

namespace {

// Fixed spread and recoil, as a weapon code would measure them.
class CFixedMeasures : public IGunMeasures {
 public:
  // Keeps the arguments of the last call so that a test can check which burst the attribute code
  // asked for.
  float GetSpreadAfterShots(const SGunDesc&, int32_t shots, float interval, bool) override {
    m_nShots = shots;
    m_fInterval = interval;
    return m_fSpread;
  }
  float GetRecoilPitchDelta(const SGunDesc&) override { return m_fRecoil; }
  float m_fSpread = 1000.0f;
  float m_fRecoil = 0.0f;
  int32_t m_nShots = 0;
  float m_fInterval = 0.0f;
};

// The tests pass merchandise ids, and these rows lead from them to the table rows: type 1 to a
// gun, 2 to a gun part, 3 to armour.
Cells Merch(int id, int type, int item) { return {{0, std::to_string(id)}, {4, std::to_string(type)}, {5, std::to_string(item)}}; }

// A gun row: type, first fire mode (rate, interval, kind), damages.
Cells Gun(int id, int type, const char* rate, const char* interval, int kind, int pve, int pvp) {
  return {{0, std::to_string(id)}, {8, std::to_string(type)}, {12, rate},  {13, interval},
          {15, std::to_string(kind)}, {28, "-1"}, {44, "-1"}, {203, std::to_string(pve)},
          {204, std::to_string(pvp)}, {237, "0"}};
}

class EquipAttributesTest : public TableReaderTest {
 protected:
  void SetUp() override {
    // The expected figures rest on the default constants, and a neighbour left by another test
    // would change accuracy and recoil, so both globals start fresh.
    g_FormulaConstants = SFormulaConstants();
    g_GameNeighbours = SGameNeighbours();
    LoadTable<CExcelMerchandise>("Merchandise.txt", 24,
                                 {{{0, "MerchID"}}, Merch(1, -1, -1), Merch(100, 1, 10055), Merch(101, 1, 10001),
                                  Merch(102, 1, 10002), Merch(300, 2, 40011), Merch(301, 2, 40012),
                                  Merch(200, 3, 20001)});
    // 10001 and 10002 differ only in the kind of their fire mode, 1 against 0; 10055 is the one
    // gun of type 55.
    LoadTable<CExcelGun>("GunData.txt", 252,
                         {{{0, "GunID"}}, Gun(1, 51, "600", "0", 0, 33, 33), Gun(10055, 55, "600", "0", 0, 40, 30),
                          Gun(10001, 51, "600", "0", 1, 40, 30), Gun(10002, 51, "600", "0", 0, 40, 30)});
    // Column 9 is the clip size, 11 the fire rate factor and 15 the damage factor. Part 40012
    // leaves column 15 empty, which counts as a factor of 1.
    LoadTable<CExcelGunParts>("GunParts.txt", 16,
                              {{{0, "PartID"}},
                               {{0, "0"}, {11, "1"}, {12, "1"}, {13, "1"}, {14, "1"}, {15, "1"}},
                               {{0, "40011"}, {11, "2"}, {14, "0.5"}, {15, "1.5"}},
                               {{0, "40012"}, {9, "45"}, {11, "1.5"}}});
    LoadTable<CExcelArmor>("Armor.txt", 22,
                           {{{0, "ArmorID"}}, {{0, "1"}, {9, "0"}},
                            {{0, "20001"}, {4, "1"}, {6, "7"}, {7, "50"}, {8, "10"}, {9, "0"}}});
    SetRecordTables(&m_mng);
  }
  void TearDown() override {
    // The record code holds a pointer to this fixture's table manager, so it is cleared before the
    // manager goes away.
    SetRecordTables(nullptr);
    // Some tests point gunMeasures at a local object that no longer exists by now.
    g_GameNeighbours = SGameNeighbours();
    g_FormulaConstants = SFormulaConstants();
  }
};

TEST_F(EquipAttributesTest, AType55GunShowsFixedAccuracyAndRecoilWhateverItsParts) {
  CFixedMeasures measures;
  g_GameNeighbours.gunMeasures = &measures;
  SGunAttribute figures;
  // The same measures give gun 102 an accuracy of 50 and a recoil of 100, so 70 and 47 can only
  // come from the gun's type.
  BuildGunAttribute(&figures, 100, 5, -1, -1, -1, 30, 90, 300, 301, -1);
  EXPECT_EQ(figures.m_nAccuracy, 70);
  EXPECT_EQ(figures.m_nRecoil, 47);
}

TEST_F(EquipAttributesTest, AMagazineSetsTheClipAndScalesTheReserveUnlessTheGunHasNoClip) {
  // The magazine 301 holds 45 rounds.
  const struct {
    // The reserve grows in the ratio of the new clip to the gun's own: 90 x 45 / 30 = 135, and 10
    // x 45 / 7 = 64.28, shown as 64. A gun clip of 0 allows no ratio, so the reserve stays 60
    // while the clip still becomes 45.
    int32_t clip, reserve, magazine, shownClip, shownReserve;
  } cases[] = {{30, 90, 301, 45, 135}, {30, 90, -1, 30, 90}, {0, 60, 301, 45, 60},
               {7, 10, 301, 45, 64}};
  for (const auto& c : cases) {
    SGunAttribute figures;
    BuildGunAttribute(&figures, 102, 1, -1, -1, -1, c.clip, c.reserve, -1, c.magazine, -1);
    EXPECT_EQ(figures.m_nTableValue9, c.shownClip) << c.clip << " " << c.magazine;
    EXPECT_EQ(figures.m_nTableValue71, c.shownReserve) << c.clip << " " << c.magazine;
  }
}

TEST_F(EquipAttributesTest, ASingleShotModeWithoutIntervalRatesNineNineNineNine) {
  SGunAttribute figures;
  // Gun 101 has fire mode kind 1 and an interval of 0, so its rate cannot be worked out from the
  // interval; the 600 in its row is not used.
  BuildGunAttribute(&figures, 101, 0, -1, -1, -1, 0, 0, -1, -1, -1);
  EXPECT_EQ(figures.m_nRateOfFire, 9999);
}

TEST_F(EquipAttributesTest, DamageTakesThePartsAndTheLevelFactor) {
  // 40 x 1.5 (part 40011) x (1 + 2 x 0.05) = 66; players 30 x 1.5 x 1.05 = 47.25.
  SGunAttribute figures;
  // Level 3 counts as two steps above level 1. The two damages grow at different speeds: those two
  // steps add 10 percent to m_nDamagePve but 5 percent to m_nDamagePvp.
  BuildGunAttribute(&figures, 102, 3, -1, -1, -1, 0, 0, 300, -1, -1);
  EXPECT_EQ(figures.m_nDamagePve, 66);
  EXPECT_EQ(figures.m_nDamagePvp, 47);
  // Rate 600 x 2 x (1 + 2 x 0.03).
  EXPECT_EQ(figures.m_nRateOfFire, 1272);
}

TEST_F(EquipAttributesTest, AccuracyAndRecoilComeFromTheGunsMeasures) {
  SGunAttribute figures;
  // SetUp left gunMeasures null, so this first build has nothing to measure with.
  BuildGunAttribute(&figures, 102, 1, -1, -1, -1, 0, 0, -1, -1, -1);
  EXPECT_EQ(figures.m_nAccuracy, 0) << "no measures: not rated";
  CFixedMeasures measures;
  g_GameNeighbours.gunMeasures = &measures;
  BuildGunAttribute(&figures, 102, 1, -1, -1, -1, 0, 0, -1, -1, -1);
  // 2000.1 - 1000 = 1000.1 of 2000.1; no recoil keeps the full 100.
  EXPECT_EQ(figures.m_nAccuracy, 50);
  EXPECT_EQ(figures.m_nRecoil, 100);
  EXPECT_EQ(measures.m_nShots, 2);
  // The interval follows from the gun's rate: 60 s / 600 rounds = 0.1 s.
  EXPECT_FLOAT_EQ(measures.m_fInterval, 0.1f);
}

TEST_F(EquipAttributesTest, RatiosAndLevelFactors) {
  EXPECT_FLOAT_EQ(GetGunAttrRatioA(100), 0.5f);
  // Large values stop at a full bar and negative ones at an empty bar, so the ratio can be used
  // directly as a fill.
  EXPECT_FLOAT_EQ(GetGunAttrRatioA(1600), 1.0f);
  EXPECT_FLOAT_EQ(GetGunAttrRatioA(-4), 0.0f);
  EXPECT_FLOAT_EQ(GetArmorAttrRatioA(25), 0.5f);
  EXPECT_FLOAT_EQ(GetPercentRatio(40), 0.4f);
  // Accuracy and recoil fill by the hundred, never past full nor below empty.
  for (auto [value, fill] : {std::pair{40, 0.4f}, {120, 1.0f}, {-30, 0.0f}, {100, 1.0f}}) {
    EXPECT_FLOAT_EQ(GetGunAttrRatioD(value), fill) << value;
    EXPECT_FLOAT_EQ(GetGunAttrRatioE(value), fill) << value;
  }
  // Level 0 gives the same factor as level 1: the formula 1 + (level - 1) x step would otherwise
  // give 0.5 here. Level 3 gives 1 + 2 x 0.5 = 2.
  EXPECT_FLOAT_EQ(EquipmentLevelFactor(0, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(EquipmentLevelFactor(3, 0.5f), 2.0f);
}

TEST_F(EquipAttributesTest, ArmourSetsOnlyItsOwnType) {
  SArmorAttribute figures;
  BuildArmorAttributeFromMerchandise(&figures, 200);
  // The armour row is of type 1, so only index 1 is filled and index 0 keeps its zero.
  EXPECT_EQ(figures.m_anDefence[0], 0);
  EXPECT_EQ(figures.m_anDefence[1], 50);
  EXPECT_EQ(figures.m_anAttribute[1], 7);
  // (1.1)^2 x 50.1 = 60.621.
  EXPECT_EQ(figures.m_nMobility, 61);
  // The same object is used again on purpose: an unknown merchandise id must clear the 50 left by
  // the previous build.
  BuildArmorAttributeFromMerchandise(&figures, 999);
  EXPECT_EQ(figures.m_anDefence[1], 0);
}

TEST_F(EquipAttributesTest, AFreePlaceInASlotIsNoPart) {
  SGunModifyDesc modify;
  modify.m_aSlots[1].m_anPartIDs[0] = 40011;
  // The method names count slots from 1 and the array from 0, so m_aSlots[1] is slot 2.
  EXPECT_TRUE(modify.HasPartInSlot2(40011));
  // -1 marks a free place, so a search for it must not report a part.
  EXPECT_FALSE(modify.HasPartInSlot2(-1));
  EXPECT_FALSE(modify.HasPartInSlot1(40011));
}

TEST_F(EquipAttributesTest, ThePartBlockRoundTripsItsEightIntegers) {
  SGunPartsInfo sent;
  // The setters take merchandise ids, but the block sends part table ids: 300 goes out as 40011
  // and 301 as 40012.
  sent.SetPart1(300);
  sent.SetPart2(301);
  sent.m_anValues[2] = 7;
  // Each multiplier is the product over the fitted parts: 2 x 1.5 = 3 for the fire rate, and 1.5 x
  // 1 for the damage.
  EXPECT_FLOAT_EQ(sent.GetPartMultiplier1(), 3.0f);
  EXPECT_FLOAT_EQ(sent.GetPartMultiplier5(), 1.5f);

  uint8_t storage[64];
  CCacheBuffer ring(sizeof storage, storage);
  CSerializer writer;
  writer.BeginWrite(&ring, false);
  sent.Serialize(writer);
  writer.EndWrite(false);
  ASSERT_EQ(ring.GetCount(), 32u);
  std::vector<uint8_t> bytes(32);
  ring.Read(bytes.data(), 32);
  const int32_t expected[8] = {0, 100, 7, 33, 33, 40011, 40012, -1};
  for (int i = 0; i < 8; ++i) {
    // Building the value byte by byte checks the little-endian layout whatever the host's order.
    // The top byte is widened to unsigned first, because shifting it as an int could run into the
    // sign bit.
    const int32_t value = static_cast<int32_t>(bytes[i * 4] | bytes[i * 4 + 1] << 8 | bytes[i * 4 + 2] << 16 |
                                               static_cast<uint32_t>(bytes[i * 4 + 3]) << 24);
    EXPECT_EQ(value, expected[i]) << i;
  }

  // The read above emptied the ring, so the same bytes go back in for the receiving side.
  ring.Write(bytes.data(), 32);
  SGunPartsInfo received;
  // A different part is placed in group 2 beforehand, to show that reading replaces it.
  received.SetPart2(300);
  CSerializer reader;
  reader.BeginRead(&ring, false);
  received.Serialize(reader);
  reader.EndRead(false);
  EXPECT_EQ(received.GetPart1Id(), 40011);
  EXPECT_EQ(received.GetPart2Id(), 40012);
  // The clip size is not among the eight integers; the receiver looks it up in its own part table
  // from the id 40012.
  EXPECT_EQ(received.m_aParts[1].m_nClipSize, 45);
  EXPECT_EQ(received.m_anValues[2], 7);
}

TEST_F(EquipAttributesTest, PartIdMinusOneResetsItsGroup) {
  // Five integers, then parts 40011, -1, -1.
  const int32_t wire[8] = {0, 100, 0, 33, 33, 40011, -1, -1};
  uint8_t storage[32];
  CCacheBuffer ring(sizeof storage, storage);
  ring.Write(wire, sizeof wire);  // the host is little-endian
  SGunPartsInfo received;
  // Fills group 2 first, since otherwise the reset by -1 could not be told from a group that was
  // never set.
  received.SetPart2(301);
  ASSERT_TRUE(received.HasPart2());
  CSerializer reader;
  reader.BeginRead(&ring, false);
  received.Serialize(reader);
  reader.EndRead(false);
  EXPECT_TRUE(received.HasPart1());
  EXPECT_FALSE(received.HasPart2());
  // The factor was 1.5 from part 40012; the reset brings it back to the neutral 1.
  EXPECT_FLOAT_EQ(received.m_aParts[1].m_fFireRateFactor, 1.0f);

  // A block cut after its integers counts the missing ids as -1.
  const int32_t cut[5] = {0, 100, 0, 33, 33};
  ring.Write(cut, sizeof cut);
  CSerializer again;
  again.BeginRead(&ring, false);
  // This object still holds part 40011 from the previous read, so the check below shows that the
  // short block cleared it.
  received.Serialize(again);
  again.EndRead(false);
  EXPECT_FALSE(received.HasAnyPart());
}

}  // namespace
