/*
 * Checks the bullet, dummy and drop tables: that cells land in the right fields with the right
 * units, and that drop rolls follow the weights and chances. The mapping tests fill a row with
 * cells that carry their own column number, so a field read from the wrong column gives itself
 * away. The roll tests replace chance with a queue of planned draws and compare both the id that
 * comes out and the number of draws used. The shared fixture starts the engine before any table is
 * loaded, and the drop fixture adds its table after that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "GameSystem/tables/TableReaderTest.h"
#include "GameSystem/src/tables/weapons/BulletRowReaders.h"
#include "GameSystem/src/tables/weapons/CExcelBullet.h"
#include "GameSystem/src/tables/levels/CExcelDropItem.h"
#include "GameSystem/src/tables/weapons/CExcelDummy.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/levels/DropRowReaders.h"
#include "GameSystem/src/tables/weapons/DummyRowReaders.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "GameSystem/src/tables/weapons/SBulletDesc.h"
#include "GameSystem/src/tables/levels/SDropItemDesc.h"
#include "GameSystem/src/tables/levels/SDropRollSettings.h"
#include "GameSystem/src/tables/weapons/SDummyDesc.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoLog.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Starts the engine for the tests and holds the helpers for numbered rows, which turn a wrong
// column into a wrong value.
class TableFixture : public TableReaderTest {
 protected:
  void SetUp() override { Engine::GetEngine()->Init(-1, 1, 1, 0, 16); }

  // A row whose every cell holds its column's number: c for integer
  // columns, c + 0.5 for float columns, "t<c>" for text columns.
  static Cells Numbered(int width, const std::vector<int>& floatColumns, const std::vector<int>& textColumns) {
    Cells cells;
    // The order matters: every cell first gets its plain number, then the float and text columns
    // are written over it, and the note column is emptied last.
    for (int c = 0; c < width; ++c) cells[c] = std::to_string(c);
    for (int c : floatColumns) cells[c] = std::to_string(c) + ".5";
    for (int c : textColumns) cells[c] = "t" + std::to_string(c);
    cells[1] = "";
    return cells;
  }

  struct SField {
    int col;
    double value;
    double scale;  // the record holds the cell times this
  };
  // Works out each expected value from the column number, so the lists below need no cell values.
  // Cells that a test has overwritten do not follow this rule and must be checked separately.
  static void ExpectFields(const std::vector<SField>& fields, const std::vector<int>& floatColumns) {
    for (const SField& f : fields) {
      bool isFloat = false;
      for (int c : floatColumns) isFloat |= c == f.col;
      const double cell = isFloat ? f.col + 0.5 : f.col;
      // The tolerance is a share of the expected value, since scaled values run from about 0.17
      // (9.5 degrees in radians) to 1888 (29.5 m in units).
      EXPECT_NEAR(f.value, cell * f.scale, 1e-4 * std::fabs(cell * f.scale)) << "column " << f.col;
    }
  }
};

// Both ends of a pair are included: {10, 15} gives six columns.
std::vector<int> Range(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<int> out;
  for (const auto& r : ranges) {
    for (int c = r.first; c <= r.second; ++c) out.push_back(c);
  }
  return out;
}

// The records hold name hashes as signed numbers, so the hash is cast before it is compared.
int32_t Hash(const char* text) { return static_cast<int32_t>(Engine::HashName(text)); }

using BulletTableTest = TableFixture;

TEST_F(BulletTableTest, EveryColumnLandsInItsField) {
  const std::vector<int> floats = Range({{10, 15}, {17, 22}, {25, 25}, {27, 28}, {33, 38}, {40, 45}});
  // Columns 0, 9 and 12 are then overwritten, because an id, an empty sound and an angle need
  // cells outside the numbering. They and the text in column 4 are checked one by one after the
  // list.
  Cells mapped = Numbered(47, floats, {4});
  mapped[0] = "7";
  mapped[9] = "";
  mapped[12] = "60";
  LoadTable<CExcelBullet>("Bullet.txt", 47, {{{0, "BulletID"}, {1, "Note"}}, {{0, "1"}}, mapped});

  SBulletDesc d;
  ASSERT_EQ(FillBulletDesc(&m_mng, 7, &d), kTableOk);
  std::vector<SField> fields = {
      {2, double(d.m_anIDs[0]), 1},       {3, double(d.m_anIDs[1]), 1},
      {13, d.m_fProjectileRange, 1},       {33, d.m_fGuidanceDelay, 1},        {34, d.m_fCorkscrewAmplitude, 1},
      {35, d.m_fCorkscrewNoise, 1},        {36, d.m_fCorkscrewPitch, 1},       {37, d.m_fCruiseSpeed, 1},
      {38, d.m_fCruiseAcceleration, 1},    {5, double(d.m_nGuidanceType), 1},  {14, d.m_fImpactForce, 1},
      {17, d.m_fBlastRadius, 1},           {18, d.m_fCol18, 1},                {19, d.m_fBlastValue, 1},
      {15, d.m_fBlastDamage, 1},           {16, double(d.m_nCol16), 1},        {20, d.m_fCol20, 1},
      {21, d.m_fCol21, 1},                 {22, d.m_fCol22, 1},                {23, double(d.m_nBlastEffectID), 1},
      {24, double(d.m_nCol24), 1},         {46, double(d.m_nTrapID), 1},       {25, d.m_fDetonationDistance, 1},
      {8, double(d.m_nPellets), 1},        {26, double(d.m_nBulletKind), 1},   {27, d.m_afCol27[0], 1},
      {28, d.m_afCol27[1], 1},             {30, double(d.m_nCol30), 1},        {10, d.m_fHomingTurnLimit, 1},
      {11, d.m_fHomingRange, 1},           {31, double(d.m_nCol31), 1},        {32, double(d.m_nGravity), 1},
      {39, double(d.m_nDamageKind), 1},    {6, double(d.m_nDamageBase), 1},    {7, double(d.m_nDamageSpread), 1},
  };
  // Columns 40 to 45 are the six material factors, in order.
  for (int i = 0; i < 6; ++i) fields.push_back({40 + i, d.m_afMaterialFactors[i], 1});
  ExpectFields(fields, floats);
  EXPECT_EQ(d.m_nBulletID, 7);
  // The cell holds 60 degrees and the record its cosine, 0.5.
  EXPECT_NEAR(d.m_fHomingCone, 0.5f, 1e-6);
  EXPECT_EQ(d.m_nNameHash4, Hash("t4"));
  // An empty sound cell gives -1 and not the hash of an empty name.
  EXPECT_EQ(d.m_nFlightSound, -1);
}

TEST_F(BulletTableTest, FillRefusesBadIdsMissingRowsAndMissingTable) {
  SBulletDesc d;
  // This call must come before the table is loaded, as it checks the failure without one.
  EXPECT_EQ(FillBulletDesc(&m_mng, 1, &d), kTableFail);
  LoadTable<CExcelBullet>("Bullet.txt", 47,
                          {{{0, "BulletID"}, {1, "Note"}}, {{0, "1"}, {8, "1"}}, {{0, "2"}, {8, "8"}}});
  EXPECT_EQ(FillBulletDesc(&m_mng, -1, &d), kTableInvalidArgument);
  EXPECT_EQ(FillBulletDesc(&m_mng, 3, &d), kTableFail);  // would read row 1 as bullet 3
  // None of the failed calls may have written the id.
  EXPECT_EQ(d.m_nBulletID, -1);
  ASSERT_EQ(FillBulletDesc(&m_mng, 2, &d), kTableOk);
  EXPECT_EQ(d.m_nPellets, 8);
}

using DummyTableTest = TableFixture;

TEST_F(DummyTableTest, EveryColumnLandsInItsFieldWithUnitsConverted) {
  const std::vector<int> floats = Range({{4, 13}, {18, 20}, {24, 25}, {27, 27}, {29, 29}});
  Cells mapped = Numbered(31, floats, {23, 28});
  mapped[0] = "9";
  // These cells leave the numbering on purpose: a size of 2 m, a combine mode that is not
  // accepted, one that is, and a text longer than its field.
  mapped[4] = "2";
  mapped[21] = "5";
  mapped[22] = "3";
  mapped[28] = std::string(300, 'x');
  LoadTable<CExcelDummy>("DummyData.txt", 31, {{{0, "DummyID"}, {1, "Note"}}, {{0, "1"}}, mapped});

  SDummyDesc d;
  ASSERT_EQ(FillDummyDesc(&m_mng, 9, &d), kTableOk);
  // Factors from table to record: metres to world units and degrees to radians. Column 5, for
  // example, holds 5.5 and must arrive as 352.
  const double metre = 64.0;
  const double radian = kPi / 180.0;
  std::vector<SField> fields = {
      {2, double(d.m_nStatic), 1},       {3, double(d.m_nShapeType), 1},
      {5, d.m_afSizes[1], metre},         {6, d.m_afSizes[2], metre},         {7, d.m_fDensity, 1},
      {8, d.m_fLaunchSpeedScale, metre},  {9, d.m_fPitchOffset, radian},      {10, d.m_fYawOffset, radian},
      {14, double(d.m_anCol14[0]), 1},    {16, double(d.m_anCol14[2]), 1},    {17, double(d.m_nDefaultMaterial), 1},
      {18, d.m_fDynamicFriction, 1},      {19, d.m_fStaticFriction, 1},       {20, d.m_fRestitution, 1},
      {24, d.m_fBlastRadius, metre},      {25, d.m_fFuseTime, 1},             {26, double(d.m_nBlastDamage), 1},
      {27, d.m_fFalloff, 1},              {29, d.m_fCol29, metre},            {30, double(d.m_nTrapID), 1},
  };
  // Columns 11 to 13 are degrees as well: 11.5 becomes about 0.2007.
  for (int i = 0; i < 3; ++i) fields.push_back({11 + i, d.m_afAngularVelocity[i], radian});
  ExpectFields(fields, floats);
  EXPECT_EQ(d.m_nDummyID, 9);
  EXPECT_FLOAT_EQ(d.m_afSizes[0], 128.0f);
  EXPECT_EQ(d.m_nFrictionCombine, 0);  // 5 is no combine mode
  EXPECT_EQ(d.m_nRestitutionCombine, 3);
  EXPECT_STREQ(d.m_szFileName, "t23");
  // The text of 300 characters is cut to the field size less one, which leaves room for the
  // closing zero.
  EXPECT_EQ(std::string(d.m_szCol28), std::string(SDummyDesc::kTextSize - 1, 'x'));

  SDummyDesc untouched;
  EXPECT_EQ(FillDummyDesc(&m_mng, -1, &untouched), kTableInvalidArgument);
  EXPECT_EQ(FillDummyDesc(&m_mng, 4, &untouched), kTableFail);
  EXPECT_EQ(untouched.m_nDummyID, -1);
  CTableMng empty;
  EXPECT_EQ(FillDummyDesc(&empty, 9, &untouched), kTableFail);
}

// Replays the queued draws; an unplanned draw gives 0 and is counted.
class CQueuedRandom : public Engine::IRandomSource {
 public:
  explicit CQueuedRandom(const std::vector<double>& fractions) {
    // Scales a fraction to the 31 bit range, so 0.5 becomes 1073741824. Fractions must stay below
    // 1, as 1.0 would not fit an int32_t.
    for (double f : fractions) m_Values.push_back(static_cast<int32_t>(f * 2147483648.0));
  }
  int32_t Next() override {
    if (m_Values.empty()) {
      ++m_nUnplanned;
      return 0;
    }
    int32_t value = m_Values.front();
    m_Values.pop_front();
    return value;
  }
  // Together with Unplanned this pins the exact number of draws: nothing left over and nothing
  // drawn beyond the queue.
  size_t Left() const { return m_Values.size(); }
  int Unplanned() const { return m_nUnplanned; }

 private:
  std::deque<int32_t> m_Values;
  int m_nUnplanned = 0;
};

SDropRollSettings Settings(int32_t coins, int32_t others, float big, float middle, float small) {
  SDropRollSettings s;
  s.m_nCoinsChance = coins;
  s.m_nOthersChance = others;
  s.m_fBigCoinPackRatio = big;
  s.m_fMiddleCoinPackRatio = middle;
  s.m_fSmallCoinPackRatio = small;
  return s;
}

class DropTableTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // Column 4 is the type, column 6 the weight and column 7 the alternative weight. Ids 1 to 3
    // are coins, 10 is of type one, 20 and 21 are other items, 30 is a weapon and 40 has a type
    // out of range. The row with id 0 supplies the defaults, such as the lifetime of 30.
    LoadTable<CExcelDropItem>("Drop.txt", 12,
                              {{{0, "DropID"}, {1, "Note"}},
                               {{0, "0"}, {3, "-1"}, {4, "-1"}, {5, "30"}, {6, "0"}, {7, "0"}},
                               {{0, "1"}, {4, "0"}, {6, "60"}, {7, "50"}},
                               {{0, "2"}, {4, "0"}, {6, "30"}, {7, "35"}},
                               {{0, "3"}, {4, "0"}, {6, "10"}, {7, "15"}},
                               {{0, "10"}, {4, "1"}, {6, "200"}},
                               {{0, "20"}, {4, "2"}, {6, "50"}, {7, "40"}},
                               {{0, "21"}, {4, "3"}, {6, "30"}, {7, "30"}},
                               {{0, "30"}, {4, "8"}, {6, "99"}},
                               {{0, "40"}, {2, "p_3rd_x.actor"}, {3, "555"}, {4, "10"}, {5, "12"}, {6, "7"}, {7, "8"},
                                {8, "81"}, {9, "91"}, {10, "101"}, {11, "111"}}});
  }
};

TEST_F(DropTableTest, FillCopiesTheRowAndRefusesAnInvalidType) {
  // Puts a known text into the log, so that the warning, or later its absence, can be told from
  // earlier messages.
  Engine::LogMessage("-");
  SDropItemDesc d;
  ASSERT_EQ(FillDropItemDesc(&m_mng, 40, &d), kTableOk);
  EXPECT_STREQ(Engine::GetLogText(), "Warning: FillDropItemDesc(dwID =40) read a invalid EXCEL_DROP_COL_nType = 10 \n");
  // Type 10 becomes -1 with a warning, but the rest of the row is still filled.
  EXPECT_EQ(d.m_nType, -1);
  EXPECT_EQ(d.m_nDropID, 40);
  EXPECT_EQ(d.m_nNameTextID, 555);
  EXPECT_STREQ(d.m_szFileName, "p_3rd_x.actor");
  EXPECT_EQ(d.m_nLifetime, 12);
  EXPECT_EQ(d.m_nWeight, 7);
  EXPECT_EQ(d.m_nAltWeight, 8);
  const int32_t tail[4] = {81, 91, 101, 111};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(d.m_anCol8[i], tail[i]);

  Engine::LogMessage("-");
  SDropItemDesc coins;
  ASSERT_EQ(FillDropItemDesc(&m_mng, 2, &coins), kTableOk);
  // The marker is still the last message, so a valid type logs nothing.
  EXPECT_STREQ(Engine::GetLogText(), "-");
  EXPECT_EQ(coins.m_nType, 0);
  EXPECT_EQ(coins.m_nLifetime, 30);  // an empty cell reads the defaults row
  EXPECT_EQ(coins.m_nNameTextID, -1);

  SDropItemDesc untouched;
  EXPECT_EQ(FillDropItemDesc(&m_mng, -1, &untouched), kTableInvalidArgument);
  // In this table an unknown id counts as an invalid argument too; a plain failure means that the
  // table is missing.
  EXPECT_EQ(FillDropItemDesc(&m_mng, 99, &untouched), kTableInvalidArgument);
  EXPECT_EQ(untouched.m_nDropID, -1);
  CTableMng empty;
  EXPECT_EQ(FillDropItemDesc(&empty, 2, &untouched), kTableFail);
}

// One planned roll: which weight column to use, the chances, the draws in the order they are
// taken, and the id to expect, where -1 means no drop.
struct SRollCase {
  const char* name;
  int alternative;
  SDropRollSettings settings;
  std::vector<double> draws;
  int32_t expected;
};

TEST_F(DropTableTest, WeightedCoinRollsPickByWeightThenRollTheChance) {
  // Totals 60, 90, 100 (alternative 50, 85, 100); a pick draws p in 0..100.
  const SDropRollSettings plain;
  // The first draw picks: 61.5 / 101 gives p = 61, past 60 and within 90, so id 2. The second is
  // the chance in thousandths: 0.07 gives 70, which passes at 100 but fails once the ratio halves
  // it to 50. Chances of 1000, of 0, or below 1 after the ratio (100 x 0.004 = 0.4) are settled
  // without a second draw, so those cases queue only one.
  const SRollCase cases[] = {
      {"lowest point", 0, plain, {0.0, 0.05}, 1},
      {"chance fails", 0, plain, {0.0, 0.5}, -1},
      {"middle pack", 0, plain, {61.5 / 101, 0.05}, 2},
      {"chance 1000 always drops", 0, Settings(1000, 50, 1, 1, 1), {100.5 / 101}, 3},
      {"chance 0 never drops", 0, Settings(0, 50, 1, 1, 1), {0.0}, -1},
      {"half ratio halves id 2", 0, Settings(100, 50, 1, 0.5f, 1), {61.5 / 101, 0.07}, -1},
      {"half ratio keeps id 1", 0, Settings(100, 50, 1, 0.5f, 1), {0.0, 0.07}, 1},
      {"ratio to below 1", 0, Settings(100, 50, 0.004f, 1, 1), {100.5 / 101}, -1},
      {"alternative weights", 1, plain, {60.5 / 101, 0.01}, 2},
  };
  for (const SRollCase& c : cases) {
    SCOPED_TRACE(c.name);
    CQueuedRandom random(c.draws);
    EXPECT_EQ(RollWeightedDrop(&m_mng, c.settings, &random, c.alternative), c.expected);
    // A roll that skipped or added a draw would fail here even if the id happened to be right.
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(random.Unplanned(), 0);
  }
}

TEST_F(DropTableTest, TypeOneAndOtherRolls) {
  struct SCase {
    const char* name;
    bool other;
    SRollCase roll;
  };
  const SDropRollSettings plain;  // other-item chance 50
  // Type one takes the weight of id 10 as its chance: 0.1 gives 100, under 200, and 0.3 gives 300,
  // over it. Its alternative weight is empty and reads 0, so nothing is drawn. Other items roll
  // the chance before the pick, the reverse of the coins: 0.04 gives 40, under 50, then 60.5 / 81
  // gives p = 60, past the 50 of id 20, so id 21. A failed chance ends the roll without a pick.
  const SCase cases[] = {
      {"type one passes", false, {"", 0, plain, {0.1}, 10}},
      {"type one fails", false, {"", 0, plain, {0.3}, -1}},
      {"type one without chance", false, {"", 1, plain, {}, -1}},
      {"other, first", true, {"", 0, plain, {0.04, 0.0}, 20}},
      {"other, second", true, {"", 0, plain, {0.04, 60.5 / 81}, 21}},
      {"other, chance fails", true, {"", 0, plain, {0.06}, -1}},
      {"other, chance 0", true, {"", 0, Settings(100, 0, 1, 1, 1), {}, -1}},
      {"other, chance 1000", true, {"", 1, Settings(100, 1000, 1, 1, 1), {50.5 / 71}, 21}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CQueuedRandom random(c.roll.draws);
    // The type one roll takes no settings, so those in its cases have no effect.
    const int32_t id = c.other ? RollOtherDrop(&m_mng, c.roll.settings, &random, c.roll.alternative)
                               : RollTypeOneDrop(&m_mng, &random, c.roll.alternative);
    EXPECT_EQ(id, c.roll.expected);
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(random.Unplanned(), 0);
  }
}

TEST_F(DropTableTest, RollsWithoutWeightsOrTableDropNothing) {
  // With both chances at 1000 only the missing table or the missing weights can stop a drop.
  const SDropRollSettings always = Settings(1000, 1000, 1, 1, 1);
  CTableMng empty;
  CQueuedRandom random({});
  EXPECT_EQ(RollWeightedDrop(&empty, always, &random, 0), -1);
  EXPECT_EQ(RollTypeOneDrop(&empty, &random, 0), -1);
  EXPECT_EQ(RollOtherDrop(&empty, always, &random, 0), -1);

  // Takes the place of the fixture's table: two coin rows with weight 0 and no other items at all.
  LoadTable<CExcelDropItem>(
      "Drop.txt", 12, {{{0, "DropID"}, {1, "Note"}}, {{0, "1"}, {4, "0"}, {6, "0"}}, {{0, "2"}, {4, "0"}, {6, "0"}}});
  // Tries the lowest draw and one near the top, so that neither end of the range picks a row
  // without weight.
  for (double draw : {0.0, 0.999}) {
    CQueuedRandom any({draw, draw});
    EXPECT_EQ(RollWeightedDrop(&m_mng, always, &any, 0), -1);
    EXPECT_EQ(RollOtherDrop(&m_mng, always, &any, 0), -1);
  }
}

TEST_F(DropTableTest, CollectDropIdsLeavesOutWeaponsAndEmptyIds) {
  std::vector<int32_t> ids = {123};
  CollectDropIds(&m_mng, &ids);
  // The 123 is gone, so the list is replaced and not extended. Id 0 and the type 8 row 30 are left
  // out, while 40 stays in spite of its invalid type.
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 10, 20, 21, 40}));

  LoadTable<CExcelDropItem>(
      "Drop.txt", 12,
      {{{0, "DropID"}, {1, "Note"}}, {{0, "5"}, {4, "0"}}, {{0, "6"}, {4, "8"}}, {{0, "7"}, {4, "3"}}});
  CollectDropIds(&m_mng, &ids);
  // The first row after the heading is listed like the others when its id is not 0; 6 is left out
  // for its type.
  EXPECT_EQ(ids, (std::vector<int32_t>{5, 7}));
  CTableMng empty;
  CollectDropIds(&empty, &ids);
  // Without a table the earlier ids are cleared as well.
  EXPECT_TRUE(ids.empty());
}

}  // namespace
