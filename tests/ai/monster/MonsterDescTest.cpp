// Monster rows as our table writer writes them, read into descriptions, the
// init record's stream form, and the demo content's monsters.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "GameSystem/src/tables/levels/CExcelMonsters.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/tables/TableReaderTest.h"
#include "VoEngine/src/core/VoHashName.h"
#include "ai/monster/MonsterDescReaders.h"
#include "ai/monster/SMonsterInit.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

namespace {

// Follows a monster's data from a text row to an SMonsterDesc in two settings: small tables
// written in SetUp, with single cells pushed out of range, and the built demo content, with whole
// rows compared to expected numbers. FillMonsterDesc is the common entry; it turns degrees into
// radians and metres into units of 1/64 metre, clamps, and leaves the caller's fields alone when
// it fails. Between the two settings stand the compound id split and SMonsterInit's 53-byte form,
// which need no table.
constexpr int kWidth = 86;
constexpr float kPi = 3.14159265358979f;

class MonsterDescTest : public TableReaderTest {
 protected:
  // Rows are sparse: a column not listed is an empty cell and reads the defaults row. Rows 101 to
  // 106 change one cell each, so whatever else a test sees in them comes from the defaults, and
  // changing a default moves the expected numbers of several tests.
  void SetUp() override {
    // Row 1 holds what empty cells read.
    Cells defaults = {{0, "1"},  {8, "3"},   {9, "360"}, {11, "1.8"}, {12, "90"}, {62, "30"},
                      {66, "1"}, {67, "64"}, {68, "90"}, {69, "0.2"}, {70, "1.5"}};
    LoadTable<CExcelMonsters>(
        "Monsters.txt", kWidth,
        {{{0, "MonsterID"}},
         defaults,
         {{0, "101"}, {9, "0"}},
         {{0, "102"}, {11, "-3"}},
         {{0, "103"}, {68, "720"}},
         {{0, "104"}, {68, "0"}},
         {{0, "105"}, {62, "150"}},
         {{0, "106"}, {62, "-5"}},
         {{0, "2001"}, {2, "m_melee.actor"}, {4, "101"}, {5, "250"},   {8, "0"},  {33, "die_a"}, {34, "3"},
          {36, "0"},   {37, "hit"},          {38, "5"},  {40, "idle"}, {41, "2"}, {49, "groan"}, {50, "4.5"},
          {51, "7"},   {55, "12"},           {66, "0"},  {67, "0"},    {78, "2"}, {46, "walk"}}});
  }
};

// The bounds shown: a view angle of 720 degrees becomes 360 and one of 0 becomes 0.001; a
// retaliation chance of 150 becomes 100 and -5 becomes 0. A turn rate of 0 is kept and means the
// monster cannot turn.
TEST_F(MonsterDescTest, CellsAreClampedIntoRange) {
  struct SCase {
    int32_t id;
    float turnRate, range, rangeSq, viewAngle;
    int32_t retaliate;
    bool canTurn;
  };
  const float tenth = 360.0f * kPi / 180.0f;  // the defaults row's turn rate
  const float cone = kPi / 2.0f;
  // 1.8 metres are 115.2 units, and the squared range expected beside it is 13271.04.
  const float range = 1.8f * 64.0f;
  // Row 102's range of -3 gives -1 in both range fields. Squaring the -1 would give 1, which a
  // distance comparison would take for a real reach.
  const SCase cases[] = {
      {101, 0.0f, range, range * range, cone, 30, false},
      {102, tenth, -1.0f, -1.0f, cone, 30, true},
      {103, tenth, range, range * range, 2.0f * kPi, 30, true},
      {104, tenth, range, range * range, 0.001f * kPi / 180.0f, 30, true},
      {105, tenth, range, range * range, cone, 100, true},
      {106, tenth, range, range * range, cone, 0, true},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.id);
    SMonsterDesc desc;
    ASSERT_EQ(FillMonsterDesc(&m_mng, c.id, &desc), kTableOk);
    EXPECT_EQ(desc.m_nId, c.id);
    EXPECT_FLOAT_EQ(desc.m_fTurnRate, c.turnRate);
    EXPECT_EQ(desc.CanTurn(), c.canTurn);
    EXPECT_FLOAT_EQ(desc.m_Melee.m_fRange, c.range);
    EXPECT_FLOAT_EQ(desc.m_Melee.m_fRangeSq, c.rangeSq);
    EXPECT_FLOAT_EQ(desc.m_Sight.m_fViewAngle, c.viewAngle);
    EXPECT_EQ(desc.m_nRetaliateChance, c.retaliate);
  }
}

TEST_F(MonsterDescTest, MissingRowsFailAndLeaveTheRecordAlone) {
  SMonsterDesc desc;
  desc.m_nKillScore = 77;
  desc.m_strActorFile = "kept";
  // 999 is a plausible id without a row, while 0 and -4 are not positive; all take the same
  // failure path. The record is reused, so anything one failed call writes would show in the next
  // turn too.
  for (int32_t id : {0, -4, 999}) {
    EXPECT_EQ(FillMonsterDesc(&m_mng, id, &desc), kTableFail) << id;
    EXPECT_EQ(desc.m_nId, -1);
    EXPECT_EQ(desc.m_nKillScore, 77);
    EXPECT_EQ(desc.m_strActorFile, "kept");
  }
  EXPECT_EQ(FillMonsterDesc(nullptr, 2001, &desc), kTableFail);
  // The two lookups fall back differently: an unknown monster has type -1 but score 0, so adding
  // its score changes no total.
  EXPECT_EQ(GetMonsterTypeById(&m_mng, 999), -1);
  EXPECT_EQ(GetMonsterTypeById(&m_mng, 0), -1);
  EXPECT_EQ(GetMonsterScore(&m_mng, 999), 0);
}

TEST_F(MonsterDescTest, AFullRowReadsUnitsListsAndLookUps) {
  SMonsterDesc desc;
  ASSERT_EQ(FillMonsterDesc(&m_mng, 2001, &desc), kTableOk);
  EXPECT_EQ(desc.m_strActorFile, "m_melee.actor");
  EXPECT_EQ(desc.m_nMonsterType, 101);
  EXPECT_FLOAT_EQ(desc.m_fHP, 250.0f);
  // Column 8 holds a written 0, which wins over the default of 3; only an empty cell falls back.
  EXPECT_FLOAT_EQ(desc.m_fRunSpeed, 0.0f);
  EXPECT_FALSE(desc.CanMove());
  // Columns 69 and 70 are empty in this row, so the defaults of 0.2 and 1.5 metres give 12.8 and
  // 96 units.
  EXPECT_FLOAT_EQ(desc.m_fCapsuleRadius, 0.2f * 64.0f);
  EXPECT_FLOAT_EQ(desc.m_fCapsuleHeight, 1.5f * 64.0f);
  // Column 78 holds 2 metres, 128 units, kept squared as 16384.
  EXPECT_FLOAT_EQ(desc.m_fStrollRadiusSq, 128.0f * 128.0f);
  // A near distance of 0 is raised to 0.0001, the far one to the near one.
  EXPECT_FLOAT_EQ(desc.m_Sight.m_fNearDistance, 0.0001f);
  EXPECT_FLOAT_EQ(desc.m_Sight.m_fFarDistance, 0.0001f);
  EXPECT_EQ(desc.m_uWalkAnimation, Engine::HashName("walk"));
  EXPECT_EQ(desc.m_uRunAnimation, SMonsterDesc::kNoName);
  // The second death pair is kept with its empty name, the third has a name.
  ASSERT_EQ(desc.m_DeathAnimations.size(), 3u);
  EXPECT_EQ(desc.m_DeathAnimations[0].m_uName, Engine::HashName("die_a"));
  EXPECT_EQ(desc.m_DeathAnimations[0].m_nWeight, 3);
  EXPECT_EQ(desc.m_DeathAnimations[1].m_uName, Engine::HashName(""));
  EXPECT_EQ(desc.m_DeathAnimations[2].m_uName, Engine::HashName("hit"));
  EXPECT_EQ(desc.m_DeathAnimations[2].m_nWeight, 5);
  ASSERT_EQ(desc.m_IdleAnimations.size(), 1u);
  EXPECT_EQ(desc.m_IdleAnimations[0].m_nWeight, 2);
  // An ambient sound takes three columns, here 49 to 51: name, interval and weight.
  ASSERT_EQ(desc.m_AmbientSounds.size(), 1u);
  EXPECT_EQ(desc.m_AmbientSounds[0].m_strName, "groan");
  EXPECT_FLOAT_EQ(desc.m_AmbientSounds[0].m_fInterval, 4.5f);
  EXPECT_EQ(desc.m_AmbientSounds[0].m_nWeight, 7);
  EXPECT_EQ(GetMonsterTypeById(&m_mng, 2001), 101);
  EXPECT_EQ(GetMonsterScore(&m_mng, 2001), 12);
}

// The last decimal digit is the sub-level: 20013 / 10 is 2001 and the remainder is 3.
TEST(MonsterIdTest, CompoundIdsSplitIntoKindAndSubLevel) {
  int32_t id = 0, sub = 0;
  ASSERT_TRUE(SplitMonsterId(20013, &id, &sub));
  EXPECT_EQ(id, 2001);
  EXPECT_EQ(sub, 3);
  EXPECT_FALSE(SplitMonsterId(-13, &id, &sub));
  // A refused split leaves its outputs alone, so this is still the result of the first call.
  EXPECT_EQ(id, 2001);
}

// The values set here all differ, so two fields swapped on the way through the stream would show.
SMonsterInit SampleInit() {
  SMonsterInit init;
  init.m_fHP = 80.0f;
  init.m_fMaxHP = 120.0f;
  init.SetAIOwner(7);
  init.m_vStartPoint[0] = 1.5f;
  init.m_vStartPoint[1] = -2.0f;
  init.m_vStartPoint[2] = 640.0f;
  init.m_fYaw = 1.25f;
  init.m_nMonsterId = 2001;
  init.m_nSubLevel = 4;
  init.m_nOwnerPlayerId = 3;
  return init;
}

// The layout is 8 words, the sub-level byte and 20 more bytes: 32 + 1 + 20 = 53. Writing the
// record that was read must give the same bytes again, which also covers what is not compared
// field by field.
TEST(MonsterInitTest, FiftyThreeBytesReadBack) {
  const std::vector<uint8_t> bytes = WriteMonsterInit(SampleInit());
  ASSERT_EQ(bytes.size(), 53u);
  EXPECT_EQ(bytes[32], 4);  // the sub-level byte after 8 words
  SMonsterInit back;
  ASSERT_TRUE(ReadMonsterInit(bytes.data(), uint32_t(bytes.size()), &back));
  EXPECT_FLOAT_EQ(back.m_fHP, 80.0f);
  EXPECT_FLOAT_EQ(back.m_fMaxHP, 120.0f);
  EXPECT_EQ(back.GetAIOwner(), 7);
  EXPECT_FLOAT_EQ(back.m_vStartPoint[2], 640.0f);
  EXPECT_FLOAT_EQ(back.m_fYaw, 1.25f);
  EXPECT_EQ(back.m_nMonsterId, 2001);
  EXPECT_EQ(back.m_nSubLevel, 4);
  EXPECT_EQ(back.m_nOwnerPlayerId, 3);
  EXPECT_EQ(WriteMonsterInit(back), bytes);
}

TEST(MonsterInitTest, BadBodiesAreRefused) {
  const std::vector<uint8_t> good = WriteMonsterInit(SampleInit());
  SMonsterInit out;
  // A marker that must survive each refusal: the reader may not leave a half-read record behind.
  out.m_nMonsterId = 55;
  // Cut, too long, a sub-level above 9, a non-finite HP, copies of the
  // position unlike, no description.
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  std::vector<uint8_t> subLevel = good;
  // A compound id has one decimal digit for the sub-level. With 10, monster 2001 would become
  // 20020, which splits into monster 2002 at sub-level 0.
  subLevel[32] = 10;
  std::vector<uint8_t> nan = good;
  // HP is the first word, low byte first. 80 is 0x42A00000; 7F and C0 in its two top bytes make it
  // 0x7FC00000, a quiet NaN.
  nan[3] = 0x7F;
  nan[2] = 0xC0;
  std::vector<uint8_t> unlike = good;
  // This is the top byte of that y: C0 becomes C1, so the second copy reads -8 while the first
  // still reads -2.
  unlike[40] ^= 1;  // the second copy of y
  SMonsterInit none = SampleInit();
  // The writer puts out the -1 unchecked; the refusal comes from the reader.
  none.m_nMonsterId = -1;
  const std::vector<std::vector<uint8_t>> bodies = {
      std::vector<uint8_t>(good.begin(), good.end() - 1), longer, subLevel, nan, unlike, WriteMonsterInit(none)};
  for (const auto& body : bodies) {
    EXPECT_FALSE(ReadMonsterInit(body.data(), uint32_t(body.size()), &out));
    EXPECT_EQ(out.m_nMonsterId, 55);
  }
  // The size is right here, so the null pointer alone must cause the refusal.
  EXPECT_FALSE(ReadMonsterInit(nullptr, 53, &out));
}

// A default-constructed serializer has no buffer. Serialize must then return without marking it
// failed and without writing over the record.
TEST(MonsterInitTest, ADetachedSerializerDoesNothing) {
  SMonsterInit init = SampleInit();
  CSerializer detached;
  init.Serialize(detached);
  EXPECT_FALSE(detached.IsFailed());
  EXPECT_EQ(init.m_nSubLevel, 4);
}


// The demo content's monsters, read from the built "Monsters.txt".
class MonsterContentTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(m_mng.LoadAll(ZORVO_CONTENT_DIR "/"), 1); }
  // EXPECT is used because ASSERT macros compile only in functions returning void. After a failed
  // read the test goes on with the record as constructed.
  SMonsterDesc Read(int32_t id) {
    SMonsterDesc desc;
    EXPECT_EQ(FillMonsterDesc(&m_mng, id, &desc), kTableOk);
    return desc;
  }
  CTableMng m_mng;
};

TEST_F(MonsterContentTest, TheMeleeAndShootingMonstersReadAsWritten) {
  struct SCase {
    int32_t id;
    const char* actor;
    float hp, walk, run, turnDegrees;
    float meleeRange, meleeHalfDegrees;
    int32_t meleeDamage, attackAnimations, weapon, weaponDamage;
    bool fireAnimation;
    int32_t accuracy, retaliate, headShot, strafe, killScore;
    float nearMetres, farMetres;
  };
  // Row 301 has a melee reach and no weapon, row 302 the reverse; -1 stands for the missing range,
  // angle or weapon.
  const SCase cases[] = {
      {301, "m_demo_melee.actor", 120.0f, 96.0f, 3.5f, 270.0f, 1.6f, 45.0f, 15, 2, -1, 0, false, 100, 30, 0, 0, 2,
       3.0f, 30.0f},
      {302, "m_demo_shooter.actor", 80.0f, 96.0f, 3.0f, 180.0f, -1.0f, -1.0f, 0, 0, 10001, 6, true, 60, 60, 20, 1, 3,
       4.0f, 40.0f},
  };
  const float metre = 64.0f;
  const float radian = kPi / 180.0f;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.id);
    const SMonsterDesc desc = Read(c.id);
    EXPECT_EQ(desc.m_nId, c.id);
    EXPECT_EQ(desc.m_strActorFile, c.actor);
    EXPECT_EQ(desc.m_nMonsterType, 100);
    EXPECT_EQ(GetMonsterTypeById(&m_mng, c.id), 100);
    EXPECT_FLOAT_EQ(desc.m_fHP, c.hp);
    EXPECT_EQ(desc.m_nMovementKind, 0);
    // Walk speed is already in units while run speed is in metres: 96 stays 96, but 3.5 becomes
    // 224.
    EXPECT_FLOAT_EQ(desc.m_fWalkSpeed, c.walk);
    EXPECT_FLOAT_EQ(desc.m_fRunSpeed, c.run * metre);
    EXPECT_FLOAT_EQ(desc.m_fTurnRate, c.turnDegrees * radian);
    EXPECT_TRUE(desc.CanMove());
    EXPECT_TRUE(desc.CanTurn());
    // The condition keeps -1 from being scaled to -64, whose square would be a positive 4096. For
    // row 301, 1.6 metres give 102.4 units.
    const float range = c.meleeRange > 0.0f ? c.meleeRange * metre : -1.0f;
    EXPECT_FLOAT_EQ(desc.m_Melee.m_fRange, range);
    EXPECT_FLOAT_EQ(desc.m_Melee.m_fRangeSq, c.meleeRange > 0.0f ? range * range : -1.0f);
    EXPECT_FLOAT_EQ(desc.m_Melee.m_fHalfAngle, c.meleeHalfDegrees > 0.0f ? c.meleeHalfDegrees * radian : -1.0f);
    EXPECT_EQ(desc.m_Melee.m_nDamage, c.meleeDamage);
    EXPECT_EQ(desc.m_Melee.m_nKind, 0);
    EXPECT_EQ(desc.m_Melee.m_Animations.size(), static_cast<size_t>(c.attackAnimations));
    EXPECT_EQ(desc.m_nWeaponEquipId, c.weapon);
    EXPECT_EQ(desc.m_nWeaponDamage, c.weaponDamage);
    EXPECT_EQ(desc.m_uFireAnimation, c.fireAnimation ? Engine::HashName("fire") : SMonsterDesc::kNoName);
    EXPECT_EQ(desc.m_nAccuracy, c.accuracy);
    EXPECT_EQ(desc.m_nRetaliateChance, c.retaliate);
    EXPECT_EQ(desc.m_nHeadShotChance, c.headShot);
    EXPECT_EQ(desc.m_nStrafeSwitch, c.strafe);
    EXPECT_EQ(desc.m_nKillScore, c.killScore);
    EXPECT_EQ(GetMonsterScore(&m_mng, c.id), c.killScore);
    EXPECT_EQ(desc.m_Sight.m_nMode, 1);
    EXPECT_FLOAT_EQ(desc.m_Sight.m_fNearDistance, c.nearMetres * metre);
    EXPECT_FLOAT_EQ(desc.m_Sight.m_fFarDistance, c.farMetres * metre);
    EXPECT_FLOAT_EQ(desc.m_Sight.m_fViewAngle, 120.0f * radian);
    EXPECT_FLOAT_EQ(desc.m_fCapsuleRadius, 0.4f * metre);
    EXPECT_FLOAT_EQ(desc.m_fCapsuleHeight, 1.8f * metre);
    EXPECT_EQ(desc.m_uWalkAnimation, Engine::HashName("walk"));
    EXPECT_EQ(desc.m_uRunAnimation, Engine::HashName("run"));
    EXPECT_EQ(desc.m_uHeadShotDeathAnimation, Engine::HashName("die_head"));
    EXPECT_EQ(desc.m_DeathAnimations.size(), 2u);
    EXPECT_EQ(desc.m_IdleAnimations.size(), 2u);
    EXPECT_TRUE(desc.m_AmbientSounds.empty());
    EXPECT_TRUE(desc.m_strSpawnSound.empty());
    EXPECT_FLOAT_EQ(desc.m_fLifetime, -1.0f);
    EXPECT_EQ(desc.m_nDropSwitch, 1);
    // The actor file is in the content, the shooter's gun in "GunData.txt".
    EXPECT_TRUE(std::ifstream(std::string(ZORVO_CONTENT_DIR "/") + c.actor).good());
    if (c.weapon > 0) {
      // The lookup asks for the row's own key, so getting the id back proves that the gun's row
      // exists.
      EXPECT_EQ(m_mng.GetIntByKey("GunData.txt", 0, static_cast<uint32_t>(c.weapon), 0), c.weapon);
    }
  }
}

TEST_F(MonsterContentTest, TheDefaultsRowIsSaneAndNeverStandsInForAMissingRow) {
  // Empty cells of other rows read the defaults row: it names no actor,
  // animation or sound and is an ordinary monster.
  const SMonsterDesc defaults = Read(1);
  EXPECT_EQ(defaults.m_nMonsterType, 100);
  EXPECT_FLOAT_EQ(defaults.m_fHP, 100.0f);
  EXPECT_TRUE(defaults.m_strActorFile.empty());
  EXPECT_TRUE(defaults.m_strSpawnSound.empty());
  EXPECT_TRUE(defaults.m_strTurretActorFile.empty());
  EXPECT_TRUE(defaults.m_AmbientSounds.empty());
  EXPECT_TRUE(defaults.m_Melee.m_Animations.empty());
  EXPECT_TRUE(defaults.m_IdleAnimations.empty());
  EXPECT_EQ(defaults.m_uWalkAnimation, SMonsterDesc::kNoName);
  EXPECT_EQ(defaults.m_nWeaponEquipId, -1);
  EXPECT_TRUE(defaults.CanMove());
  // A compound id (kind × 10 + sub-level) is not a row: refused, untouched.
  for (int32_t id : {3010, 3020, 303, 0}) {
    SMonsterDesc desc;
    // Differs from the defaults row's 100, so a fallback to that row would be noticed.
    desc.m_fHP = 7.0f;
    EXPECT_EQ(FillMonsterDesc(&m_mng, id, &desc), kTableFail) << id;
    EXPECT_FLOAT_EQ(desc.m_fHP, 7.0f);
    EXPECT_EQ(GetMonsterTypeById(&m_mng, id), -1) << id;
  }
}

TEST_F(MonsterContentTest, TheMeleeBossNamesItsTextAndIconInTheLastColumns) {
  // The boss bar's name and portrait of the depot brute (columns 84, 85).
  const SMonsterDesc melee = Read(301);
  EXPECT_EQ(melee.GetNameTextId(), 30101);
  EXPECT_EQ(melee.GetIconId(), 801);
  char file[64];
  EXPECT_EQ(MakeIconFilename(&m_mng, file, sizeof file, melee.GetIconId()), kTableOk);
  EXPECT_STREQ(file, "FightUI_boss_depot_brute.png");
}

}  // namespace
