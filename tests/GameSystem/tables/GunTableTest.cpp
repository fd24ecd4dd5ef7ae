/*
 * Checks how rows of the gun, gun-modify and gun-parts tables become description records. The
 * fixtures write small tables with known cells and load them into the table manager, on which the
 * tests then call the fill functions and the single-cell getters. One wide gun row carries its own
 * column numbers, so a field filled from a wrong column shows up by its value. Other rows leave
 * cells empty to reach the defaults row, or hold values that steer a count, a cut or a refusal.
 * The last test runs the same fills over the built content tables.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "GameSystem/tables/TableReaderTest.h"
#include "GameSystem/src/tables/weapons/BulletRowReaders.h"
#include "GameSystem/src/tables/weapons/CExcelGun.h"
#include "GameSystem/src/tables/weapons/CExcelGunModify.h"
#include "GameSystem/src/tables/weapons/CExcelGunParts.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SBulletDesc.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/tables/weapons/SGunModifyDesc.h"
#include "GameSystem/src/tables/weapons/SGunPartsDesc.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

constexpr int kGunColumns = 252;

// Expected hashes come from the engine's own function, so the tests check which text was hashed
// and not the hash algorithm.
int32_t Hash(const char* text) { return static_cast<int32_t>(Engine::HashName(text)); }

// Column types of "GunData.txt" that hold floats.
bool IsGunFloatColumn(int c) {
  // Both ends are inclusive, so a single column is a pair such as {7, 7}. The list decides what
  // MappingRow writes as well as what Mapped expects, so a column that changes between integer and
  // float is changed here once.
  static const int kFloatRanges[][2] = {{7, 7},     {10, 10},   {12, 13},   {21, 29},   {37, 45},   {53, 65},
                                        {67, 68},   {70, 70},   {72, 72},   {74, 85},   {97, 105},  {107, 115},
                                        {117, 125}, {127, 135}, {137, 145}, {147, 201}, {205, 208}, {217, 219},
                                        {221, 222}, {232, 234}};
  for (const auto& range : kFloatRanges) {
    if (c >= range[0] && c <= range[1]) return true;
  }
  return false;
}
bool IsGunTextColumn(int c) {
  // The three runs of four are the sounds of the three fire modes, 16 columns apart.
  return c == 6 || (c >= 16 && c <= 19) || (c >= 32 && c <= 35) || (c >= 48 && c <= 51) || c == 90 || c == 215;
}

// Value written into column c of the mapping row: c for integers, c + 0.5 for floats.
double Mapped(int c) { return IsGunFloatColumn(c) ? c + 0.5 : c; }

// Builds the gun table anew for each test: a header, the defaults row, the mapping row and three
// rows for special cases.
class GunTableTest : public TableReaderTest {
 protected:
  static constexpr int kMappedGun = 10007;

  void SetUp() override {
    // An empty cell of a gun is read from the defaults row, so 10001 gets type 51 and rate 600
    // though its own row names neither. The -1 in columns 28 and 44 means no second and no third
    // fire mode unless a gun sets them.
    const TableRows rows = {
        WideRow(kGunColumns, {{0, "GunID"}, {1, "Note"}}),
        // Row 1: the defaults every empty cell reads.
        WideRow(kGunColumns,
                {{0, "1"}, {5, "9"}, {8, "51"}, {9, "30"}, {12, "600"}, {15, "0"}, {28, "-1"}, {44, "-1"}}),
        MappingRow(),
        WideRow(kGunColumns, {{0, "10001"}, {6, "p9"}, {28, "-1"}, {237, "0"}}),
        WideRow(kGunColumns, {{0, "10002"}, {6, ""}, {28, "0"}, {237, "5"}}),
        WideRow(kGunColumns,
                {{0, "10003"}, {6, std::string(100, 'm')}, {28, "700"}, {44, "0"}, {237, "1"}, {238, "33"}}),
    };
    LoadTable<CExcelGun>("GunData.txt", rows);
  }

  // Every column holds its own number (texts a name of it), except the
  // counts, skills and flags that steer the fill.
  static std::vector<std::string> MappingRow() {
    Cells cells;
    for (int c = 0; c < kGunColumns; ++c) {
      if (IsGunTextColumn(c))
        cells[c] = "t" + std::to_string(c);
      else
        cells[c] = IsGunFloatColumn(c) ? std::to_string(c) + ".5" : std::to_string(c);
    }
    // These cells overwrite the loop's numbers and must be set after it. The generic comparison
    // would fail for them, so each needs an expectation of its own in the test.
    cells[0] = std::to_string(kMappedGun);
    cells[1] = "";
    cells[17] = "";  // fire-end sound of mode 1
    cells[73] = "6";  // more points than the row holds
    cells[86] = "0";  // flag bit 5 off
    cells[232] = "2";
    cells[235] = "25";
    // Two skills of three cells each: an id with two values from 238, and the next from 241.
    cells[237] = "2";
    cells[238] = "40";
    cells[241] = "3";
    return WideRow(kGunColumns, cells);
  }
};

// Pairs of column and value are gathered first and compared in one loop at the end, so a single
// run reports every column that went astray.
TEST_F(GunTableTest, EveryColumnLandsInItsField) {
  SGunDesc d;
  ASSERT_EQ(FillGunDesc(&m_mng, kMappedGun, &d), kTableOk);

  struct SField {
    int col;
    double value;
  };
  std::vector<SField> fields;
  // Integers and halves such as 7.5 are exact in both float and double, so the strict comparison
  // at the end loses nothing to the widening.
  auto add = [&fields](int col, double value) { fields.push_back({col, value}); };
  for (int i = 0; i < 3; ++i) add(2 + i, d.m_anIdentity[i]);
  add(5, d.m_nIconID);
  add(7, d.m_fIdentityValue);
  add(8, d.m_nGunType);
  add(9, d.m_nClipCapacity);
  add(10, d.m_fIdentityValue2);
  add(11, d.m_nBulletID);
  add(66, d.m_nCol66);
  add(69, d.m_nCol69);
  add(70, d.m_fCol70);
  add(71, d.m_nReserveCapacity);
  add(72, d.m_fCol72);
  add(96, d.m_nCol96);
  add(146, d.m_nCol146);
  add(150, d.m_fCol150);
  add(176, d.m_afCol176[0]);
  add(177, d.m_afCol176[1]);
  add(202, d.m_nCol202);
  add(203, d.m_nDamagePVE);
  add(204, d.m_nDamagePVP);
  add(214, d.m_nCol214);
  add(220, d.m_nCol220);
  // Distance cells are multiplied by 64 on reading, so the value is divided back: 233.5 in the
  // cell is 14944 in the record.
  add(233, d.m_afDistance232[1] / 64.0);
  add(234, d.m_fCol234);
  add(236, d.m_nCol236);
  add(236, d.m_nCol236Copy);
  add(250, d.m_nCol250);
  auto addRun = [&add](int first, int count, auto get) {
    for (int i = 0; i < count; ++i) add(first + i, get(i));
  };
  addRun(60, 6, [&](int i) { return d.m_afCol60[i]; });
  addRun(67, 2, [&](int i) { return d.m_afCol67[i]; });
  addRun(97, 9, [&](int i) { return d.m_afCol97[i]; });
  // The last column of this run, 150, also feeds m_fCol150, so one cell has to reach both fields.
  addRun(147, 4, [&](int i) { return d.m_afCol147[i]; });
  addRun(205, 4, [&](int i) { return d.m_afCol205[i]; });
  addRun(209, 4, [&](int i) { return d.m_anCol209[i]; });
  addRun(217, 3, [&](int i) { return d.m_afCol217[i]; });
  addRun(221, 2, [&](int i) { return d.m_afCol221[i]; });
  addRun(223, 9, [&](int i) { return d.m_anCol223[i]; });
  // Only every second column lands in this array: 91, 93 and 95.
  for (int i = 0; i < 3; ++i) add(91 + 2 * i, d.m_anCol91[i]);
  for (int b = 0; b < 4; ++b) {
    // A block spans ten columns: its kind, four values, then five. Block 1 has its kind in 116,
    // the four in 117 to 120 and the five in 121 to 125.
    const SGunValueBlock& block = d.m_aBlocks[b];
    add(106 + 10 * b, block.m_nKind);
    addRun(107 + 10 * b, 4, [&](int i) { return block.m_afFirst[i]; });
    addRun(111 + 10 * b, 5, [&](int i) { return block.m_afSecond[i]; });
  }
  for (int g = 0; g < 5; ++g) {
    addRun(151 + 5 * g, 5, [&](int i) { return d.m_aafCol151[g][i]; });
    addRun(151 + 5 * g, 5, [&](int i) { return d.m_aafCol151Copy[g][i]; });
  }
  for (int g = 0; g < 6; ++g) {
    addRun(178 + 4 * g, 4, [&](int i) { return d.m_aafCol178[g][i]; });
    // The companion repeats the last value of its group: group 0 reads 178 to 181, and its
    // companion reads 181 again.
    add(181 + 4 * g, d.m_afCol178Companion[g]);
  }
  // Columns 28 and 44 hold 28.5 and 44.5 here, so both optional modes exist. A wrong count must
  // stop the test, as the loop indexes the vector.
  ASSERT_EQ(d.m_FireModes.size(), 3u);
  for (int m = 0; m < 3; ++m) {
    const SGunFireMode& mode = d.m_FireModes[static_cast<size_t>(m)];
    // Modes start at columns 12, 28 and 44. For mode 1 the rate is in 28, the sounds in 32 to 35
    // and the curve in 37 to 43.
    const int b = 12 + 16 * m;
    add(b, mode.m_fRate);
    add(b + 1, mode.m_fInterval);
    add(b + 2, mode.m_nDamageBonus);
    add(b + 3, mode.m_nModeType);
    add(b + 8, mode.m_nCurveKind);
    addRun(b + 9, 7, [&](int i) { return mode.m_afCurve[i]; });
    for (int s = 0; s < 4; ++s) {
      const int col = b + 4 + s;
      // Column 17 is empty in the defaults row too, and an absent sound must read -1 instead of
      // the hash of an empty text.
      EXPECT_EQ(mode.m_anSounds[s], col == 17 ? -1 : Hash(("t" + std::to_string(col)).c_str())) << col;
    }
  }
  for (const SField& field : fields) EXPECT_DOUBLE_EQ(field.value, Mapped(field.col)) << "column " << field.col;

  EXPECT_EQ(d.m_nGunID, kMappedGun);
  EXPECT_STREQ(d.m_szModelName, "t6");
  ASSERT_EQ(d.m_Ints.size(), 1u);
  EXPECT_EQ(d.m_Ints[0], Hash("t90"));
  EXPECT_EQ(d.m_nNameHash215, Hash("t215"));
  EXPECT_FLOAT_EQ(d.m_afDistance232[0], 128.0f);
  // Column 235 is a percentage on top of one: 25 gives 1 + 25 / 100.
  EXPECT_FLOAT_EQ(d.m_fMoveSpeedFactor, 1.25f);

  // The count asks for six points; only the four the row holds are read.
  ASSERT_EQ(d.m_Points.size(), 4u);
  // A point takes three columns, x first and z last: point 3 has x in 83 and z in 85.
  for (int p = 0; p < 4; ++p) {
    EXPECT_FLOAT_EQ(d.m_Points[p].x, Mapped(74 + 3 * p));
    EXPECT_FLOAT_EQ(d.m_Points[p].z, Mapped(76 + 3 * p));
  }

  // Flags: every on/off column but 86 is set.
  const uint8_t expectedFlags[4] = {0xDF, 0xC0, 0x00, 0x00};
  // 0xDF is 1101 1111, so bit 5 of the first byte belongs to column 86. Comparing all four bytes
  // also catches a flag set where none belongs.
  EXPECT_EQ(std::memcmp(d.m_abyFlags, expectedFlags, 4), 0)
      << int(d.m_abyFlags[0]) << " " << int(d.m_abyFlags[1]) << " " << int(d.m_abyFlags[2]);

  // Skill ids 40 and 3: the first is unknown and stays empty.
  ASSERT_EQ(d.m_Skills.size(), 2u);
  // An unknown skill keeps its place in the list, so the second one is still at index 1. Its value
  // cells are ignored: the first value is 0 although column 239 holds 239.
  EXPECT_EQ(d.m_Skills[0].m_nID, -1);
  EXPECT_EQ(d.m_Skills[0].m_nValue1, 0);
  EXPECT_EQ(d.m_Skills[1].m_nID, 3);
  EXPECT_EQ(d.m_Skills[1].m_nValue1, 242);
  EXPECT_EQ(d.m_Skills[1].m_nValue2, 243);
}

// A rate of -1 means the mode is absent, while 0 still counts as a mode. Gun 10002 has 0 in column
// 28 and the defaults' -1 in column 44, which gives two modes, the last with rate 0.
TEST_F(GunTableTest, ModesModelNameAndSkillsFollowTheirColumns) {
  struct SCase {
    int32_t id;
    size_t modes;
    float lastRate;
    const char* model;
    size_t skills;
    const char* line;  // null: the fill prints nothing
  };
  // The row's name has 100 letters; the record keeps what fits before the terminator.
  const std::string longName(SGunDesc::kModelNameSize - 1, 'm');
  const SCase cases[] = {
      {10001, 1, 600.0f, "p9", 0, nullptr},
      {10002, 2, 0.0f, "unknown", 0, "Error: CExcelGun(), read a invalid nNumOfSkills(=5) for ItemID(=10002)\n"},
      {10003, 3, 0.0f, longName.c_str(), 1, nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.id);
    CRecordingConsole console;
    SGunDesc d;
    d.m_Skills.resize(3);  // a reused record keeps nothing of the old skills
    ASSERT_EQ(FillGunDesc(&m_mng, c.id, &d, &console), kTableOk);
    ASSERT_EQ(d.m_FireModes.size(), c.modes);
    EXPECT_FLOAT_EQ(d.m_FireModes.back().m_fRate, c.lastRate);
    EXPECT_STREQ(d.m_szModelName, c.model);
    ASSERT_EQ(d.m_Skills.size(), c.skills);
    for (const SGunSkill& skill : d.m_Skills) EXPECT_EQ(skill.m_nID, -1);
    // A count of 5 is not cut down to a usable one: the gun gets no skills and one console line,
    // yet the fill still returns kTableOk.
    EXPECT_EQ(console.m_Lines, c.line != nullptr ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    // Empty cells read the defaults row.
    EXPECT_EQ(d.m_nGunType, 51);
    EXPECT_EQ(d.m_FireModes[0].m_anSounds[0], -1);
  }
}

TEST_F(GunTableTest, FillsRefuseBadIdsMissingRowsAndMissingTables) {
  SGunDesc d;
  // A marker value, to show that a refused fill leaves the record as it was.
  d.m_nClipCapacity = 77;
  EXPECT_EQ(FillGunDesc(&m_mng, -1, &d), kTableInvalidArgument);
  // Without a row of its own the id would read the defaults row.
  EXPECT_EQ(FillGunDesc(&m_mng, 12345, &d), kTableFail);
  EXPECT_EQ(d.m_nClipCapacity, 77);
  EXPECT_EQ(GetGunDescById(&m_mng, 9999, &d), kTableFail);
  EXPECT_EQ(GetGunDescById(&m_mng, 20000, &d), kTableFail);
  EXPECT_EQ(GetGunDescById(&m_mng, 10001, &d), kTableOk);
  EXPECT_EQ(d.m_nGunID, 10001);

  CTableMng empty;
  EXPECT_EQ(FillGunDesc(&empty, 10001, &d), kTableFail);
  EXPECT_EQ(FillGunDesc(nullptr, 10001, &d), kTableFail);
  SGunModifyDesc modify;
  EXPECT_EQ(FillGunModifyDesc(&empty, 10001, &modify), kTableFail);
  // The id is checked before the table is looked up, so -1 is an invalid argument even where no
  // table is loaded.
  EXPECT_EQ(FillGunModifyDesc(&empty, -1, &modify), kTableInvalidArgument);
  SGunPartsDesc parts;
  EXPECT_EQ(FillGunPartsDesc(&empty, 40001, &parts), kTableFail);
}

TEST_F(GunTableTest, CellGettersFallBackForNullIdAndMissingTable) {
  CTableMng empty;
  struct SCase {
    // Each getter has its own fallback, -1 for some and 0 for others, and gives no status with it.
    int32_t (*get)(const CTableMng*, int32_t);
    int32_t mapped;    // the mapping row's value
    int32_t fallback;  // id -1 or no table
  };
  const SCase cases[] = {
      {&GetGunIconID, 5, 0},  {&GetGunType, 8, -1},     {&GetGunColumn2, 2, -1},
      {&GetGunColumn9, 9, 0}, {&GetGunColumn71, 71, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.mapped);
    EXPECT_EQ(c.get(&m_mng, kMappedGun), c.mapped);
    EXPECT_EQ(c.get(&m_mng, -1), c.fallback);
    EXPECT_EQ(c.get(&empty, kMappedGun), c.fallback);
  }
  EXPECT_EQ(GetGunIconID(&m_mng, 10001), 9);  // an empty cell reads the defaults row
}

// Mode type 1 derives the rate from the interval, cut to an integer: 60 / 0.7 is 85.7 and gives
// 85. An interval as tiny as 0.00005 is not divided by; the rate column is used, as for the other
// mode types.
TEST(GunDescTest, RateOfFireComesFromTheFirstMode) {
  struct SCase {
    int32_t modeType;
    float interval;
    float rate;
    int32_t rof;
  };
  const SCase cases[] = {
      {1, 0.125f, 400.0f, 480},  // 60 / 0.125
      {1, 0.7f, 400.0f, 85},
      {1, 0.00005f, 450.7f, 450},
      {0, 0.5f, 650.9f, 650},
      {3, 0.2f, 800.0f, 800},
  };
  for (const SCase& c : cases) {
    SGunDesc d;
    SGunFireMode mode;
    mode.m_nModeType = c.modeType;
    mode.m_fInterval = c.interval;
    mode.m_fRate = c.rate;
    d.m_FireModes.push_back(mode);
    // A second, default mode makes a reader of the wrong entry fail.
    d.m_FireModes.push_back(SGunFireMode());
    EXPECT_EQ(d.GetROF(), c.rof) << c.modeType << " " << c.interval;
  }
  EXPECT_EQ(SGunDesc().GetROF(), 0);
}

class GunPartTablesTest : public TableReaderTest {
 protected:
  void SetUp() override {
    // Columns 2, 7 and 12 open the three slots; the four part ids of a slot follow its flag.
    LoadTable<CExcelGunModify>(
        "GunModify.txt", 17,
        {{{0, "GunID"}, {1, "Note"}},
         {{0, "0"}, {2, "0"}, {3, "-1"}, {4, "-1"}, {5, "-1"}, {6, "-1"}, {7, "0"}, {12, "0"}},
         {{0, "10002"}, {2, "1"}, {3, "40001"}, {4, "40002"}, {5, "-1"}, {6, "-1"}, {7, "1"}, {8, "40011"},
          {12, "0"}, {16, "40021"}}});
    LoadTable<CExcelGunParts>(
        "GunParts.txt", 16,
        {{{0, "PartID"}, {1, "Note"}},
         {{0, "0"}, {2, "-1"}, {3, "0"}, {5, "0"}, {8, "-1"}, {9, "-1"}, {10, "0"}, {11, "1"}, {12, "1"}, {13, "1"},
          {14, "1"}, {15, "1"}},
         {{0, "40011"}, {2, "2"}, {3, "1"}, {4, "4"}, {5, "3"}, {6, "6"}, {7, "7"}, {8, "1.5"}, {9, "45"},
          {10, "10"}, {11, "1.1"}, {12, "0.9"}, {13, "0.95"}, {14, "0.8"}, {15, "1.2"}},
         {{0, "40099"}, {3, "7"}, {5, "-2"}}});
  }
};

TEST_F(GunPartTablesTest, ModifyRowGivesThreeSlots) {
  SGunModifyDesc d;
  ASSERT_EQ(FillGunModifyDesc(&m_mng, 10002, &d), kTableOk);
  EXPECT_EQ(d.m_nGunID, 10002);
  EXPECT_TRUE(d.IsSlot1Open());
  EXPECT_TRUE(d.IsSlot2Open());
  EXPECT_FALSE(d.IsSlot3Open());
  // A closed slot still gets its ids: slot 3 is shut by column 12 but keeps 40021 from column 16.
  const int32_t ids[3][4] = {{40001, 40002, -1, -1}, {40011, 0, 0, 0}, {0, 0, 0, 40021}};
  for (int s = 0; s < 3; ++s) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.m_aSlots[s].m_anPartIDs[i], ids[s][i]) << s << " " << i;
  }
  // A gun without a row of its own gets the defaults row: every slot closed.
  SGunModifyDesc other;
  ASSERT_EQ(FillGunModifyDesc(&m_mng, 10001, &other), kTableOk);
  EXPECT_FALSE(other.IsSlot1Open() || other.IsSlot2Open() || other.IsSlot3Open());
}

// Unlike a gun-modify id, a part id without a row is refused, and so is 0, the id of the defaults
// row.
TEST_F(GunPartTablesTest, PartRowsKeepOutOfRangeKinds) {
  struct SCase {
    int32_t id;
    int32_t status;
    int32_t partKind;
    int32_t slotKind;
    int32_t clip;
    float damage;
  };
  const SCase cases[] = {
      {40011, kTableOk, 1, 3, 45, 1.2f},
      {40099, kTableOk, 5, 6, -1, 1.0f},  // kinds 7 and -2 leave the record's values
      {40012, kTableInvalidArgument, 5, 6, 99, 9.0f},
      {0, kTableInvalidArgument, 5, 6, 99, 9.0f},
      {-1, kTableInvalidArgument, 5, 6, 99, 9.0f},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.id);
    SGunPartsDesc d;
    // Presets that differ from the table's values tell a field left alone from one that was
    // filled. For 40099 both kinds survive, while the clip size and damage come from the defaults
    // row.
    d.m_nPartKind = 5;
    d.m_nSlotKind = 6;
    d.m_nClipSize = 99;
    d.m_fDamageFactor = 9.0f;
    EXPECT_EQ(FillGunPartsDesc(&m_mng, c.id, &d), c.status);
    EXPECT_EQ(d.m_nPartKind, c.partKind);
    EXPECT_EQ(d.m_nSlotKind, c.slotKind);
    EXPECT_EQ(d.m_nClipSize, c.clip);
    EXPECT_FLOAT_EQ(d.m_fDamageFactor, c.damage);
  }
  SGunPartsDesc d;
  ASSERT_EQ(FillGunPartsDesc(&m_mng, 40011, &d), kTableOk);
  EXPECT_EQ(d.m_nCol2, 2);
  EXPECT_EQ(d.m_nCol7, 7);
  EXPECT_FLOAT_EQ(d.m_fCol8, 1.5f);
  EXPECT_EQ(d.m_nCol10, 10);
  EXPECT_FLOAT_EQ(d.m_fFireRateFactor, 1.1f);
  EXPECT_FLOAT_EQ(d.m_fRecoilFactor, 0.9f);
  EXPECT_FLOAT_EQ(d.m_fMoveSpeedFactor, 0.95f);
  EXPECT_FLOAT_EQ(d.m_fSpreadFactor, 0.8f);
}

TEST(GunContentTest, DemoTablesLoadAndFillAGun) {
  CTableMng mng;
  ASSERT_EQ(mng.LoadAll(ZORVO_CONTENT_DIR "/"), 1);
  for (const char* name : {"GunData.txt", "GunModify.txt", "GunParts.txt", "Bullet.txt", "Drop.txt", "DummyData.txt"}) {
    // A missing table has to end the test here, as the next line reads through the pointer.
    ASSERT_NE(mng.GetTable(name), nullptr) << name;
    EXPECT_GT(mng.GetTable(name)->GetRowCount(), 2) << name;
  }
  SGunDesc rifle;
  ASSERT_EQ(GetGunDescById(&mng, 10002, &rifle), kTableOk);
  EXPECT_STREQ(rifle.m_szModelName, "ar7");
  EXPECT_EQ(rifle.m_nClipCapacity, 30);
  EXPECT_EQ(rifle.m_nReserveCapacity, 120);
  ASSERT_EQ(rifle.m_FireModes.size(), 2u);
  EXPECT_EQ(rifle.GetROF(), 650);
  EXPECT_EQ(rifle.m_FireModes[0].m_anSounds[0], Hash("w_ar7_fire.ogg"));
  EXPECT_EQ(rifle.m_Skills.size(), 2u);
  EXPECT_GE(rifle.m_nGunType, 50);  // a primary gun

  SBulletDesc bullet;
  EXPECT_EQ(FillBulletDesc(&mng, rifle.m_nBulletID, &bullet), kTableOk);
  SGunModifyDesc modify;
  ASSERT_EQ(FillGunModifyDesc(&mng, 10002, &modify), kTableOk);
  ASSERT_TRUE(modify.IsSlot2Open());
  SGunPartsDesc magazine;
  // The chain under test is gun, then its modify row, then the first part id of slot 2, then that
  // part's own row.
  ASSERT_EQ(FillGunPartsDesc(&mng, modify.m_aSlots[1].m_anPartIDs[0], &magazine), kTableOk);
  EXPECT_GT(magazine.m_nClipSize, rifle.m_nClipCapacity);

  // Every demo gun fills, has a bullet of its own row and a single-shot pistol rate.
  for (int32_t id : {10001, 10003, 10004}) {
    SGunDesc gun;
    ASSERT_EQ(FillGunDesc(&mng, id, &gun), kTableOk) << id;
    EXPECT_EQ(FillBulletDesc(&mng, gun.m_nBulletID, &bullet), kTableOk) << id;
    EXPECT_FALSE(gun.m_Points.empty()) << id;
  }
  EXPECT_EQ(GetGunType(&mng, 10001), 10);  // the pistol is a secondary gun
}

}  // namespace
