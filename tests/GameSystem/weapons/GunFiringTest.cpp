// Guns of fixture rows firing into a recording launcher: the damage of
// each pellet, the spread curve, heat and overheating, the recoil handed to
// the holder.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Actor/support/FixedRandom.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/weapons/CExcelBullet.h"
#include "GameSystem/src/tables/weapons/CExcelGun.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/weapons/BaseEquip.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "GameSystem/weapons/RecordingWeaponHolder.h"

namespace {

// The Windows HRESULT E_FAIL. The literal is above the largest int32_t, so it is cast to give the
// negative value that StartFire returns.
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);

// The rows below fill this struct by position, so the field order is part of every row: {10104, 1,
// 30, 0, 0, 0.0f, 150.0f} means bullet 1, damage 30, shotsPerPull 0, curve kind 0, minimum 0 and
// 150 of heat per shot. A new field belongs at the end, with a default.
struct SGunRow {
  int id;
  int bullet = 1;
  int damage = 50;
  int shotsPerPull = 1;
  int curveKind = 0;
  float curveMin = 0.0f;
  float heatPerShot = -1.0f;
  float curveC = 0.0f;
  const char* fireSound = "";
};

// The demo's standard round with the pellets of the row.
std::vector<std::string> BulletRow(int id, int pellets) {
  std::vector<std::string> cells;
  std::stringstream row(
      "1|Standard round|-1|-1||0|0|0|1||-1|100|45|-1|20|0|-1|-1|-1|1|100|-1|1|-1|-1|-1|1|10|0.08|0|-1|0|0|1|1.2|0.2|"
      "20|50|100|0|1|1|1|1|1|0.5|-1");
  // std::getline keeps the empty cells between two bars but yields none after a final bar.
  for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
  // Fixes the row at the 47 columns of its heading row, whatever the split gave, so that the
  // indexed writes below stay in range.
  cells.resize(47);
  cells[0] = std::to_string(id);
  cells[8] = std::to_string(pellets);
  return cells;
}

// Sets only the columns that these tests depend on. Damage goes into both 203 and 204, so the two
// always agree.
std::vector<std::string> GunRow(const SGunRow& gun) {
  Cells cells = {{0, std::to_string(gun.id)},
                       {8, "51"},
                       {9, "30"},
                       {11, std::to_string(gun.bullet)},
                       {12, "600"},
                       {13, "0"},
                       {15, std::to_string(gun.shotsPerPull)},
                       {16, gun.fireSound},
                       {20, std::to_string(gun.curveKind)},
                       {23, Num(gun.curveC)},
                       {26, Num(gun.curveMin)},
                       {27, "10000"},
                       {28, "-1"},
                       {44, "-1"},
                       {61, "400"},
                       {71, "90"},
                       {202, "2"},
                       {203, std::to_string(gun.damage)},
                       {204, std::to_string(gun.damage)},
                       {221, "100"},
                       {222, Num(gun.heatPerShot)},
                       {237, "0"}};
  // A neutral posture table: every scale 1, no offsets.
  for (int block : {106, 126}) {
    // Fills columns 107 to 115 and 127 to 135. With any other scale the spread would no longer
    // equal the accuracy, which the curve tests rely on.
    for (int i = 1; i <= 9; ++i) cells[block + i] = "1";
  }
  cells[147] = "1";
  return WideRow(252, cells);
}

class GunFiringTest : public GameSystemTest {
 protected:
  // The order matters: the battle is in place before the process's game system is taken up, and
  // the fixture tables are added once LoadAll has run. The tables are registered last, when they
  // are complete, and before any test builds a gun.
  void SetUp() override {
    GameSystemTest::SetUp();
    g_GameNeighbours.battle = &m_battle;
    UseProcessGameSystem();
    WriteTones(m_sounds, {"ui_error.ogg", "w_demo_fire.ogg"});
    ASSERT_EQ(m_tables.LoadAll(ZORVO_CONTENT_DIR "/"), 1);
    // The first row is the heading. Guns 10101 and 10102 fire bullet 7, which has seven pellets;
    // the others fire bullet 1 with a single one. 10106 and 10107 differ only in shotsPerPull, 1
    // against 0, so a difference in their sounds comes from that alone.
    const TableRows guns = {WideRow(252, {{0, "GunID"}}),
                            GunRow({10101, 7, 50}),
                            GunRow({10102, 7, 2}),
                            GunRow({10103, 1, 30, 1, 0, 12.0f}),
                            GunRow({10104, 1, 30, 0, 0, 0.0f, 150.0f}),
                            GunRow({10105, 1, 30, 1, 0, 2.0f, -1.0f, 1.0f}),
                            GunRow({10106, 1, 30, 1, 0, 0.0f, -1.0f, 0.0f, "w_demo_fire.ogg"}),
                            GunRow({10107, 1, 30, 0, 0, 0.0f, -1.0f, 0.0f, "w_demo_fire.ogg"})};
    ASSERT_EQ(m_tables.AddTable("GunData.txt", new CExcelGun(0, m_files.WriteRows("GunData.txt", guns).c_str(),
                                                              nullptr)),
              1);
    const TableRows bullets = {WideRow(47, {{0, "BulletID"}}), BulletRow(1, 1), BulletRow(7, 7)};
    ASSERT_EQ(m_tables.AddTable("Bullet.txt", new CExcelBullet(0, m_files.WriteRows("Bullet.txt", bullets).c_str(),
                                                                nullptr)),
              1);
    SetRecordTables(&m_tables);
  }
  // Undoes SetUp backwards. The gun goes first, while the tables, the game system, the holder and
  // the launcher it was built with still exist.
  void TearDown() override {
    DestroyEquip(&m_pEquip);
    SetRecordTables(nullptr);
    LeaveProcessGameSystem();
    GameSystemTest::TearDown();
  }
  // Returns a gun that has finished drawing. The recorded rate of 600 equals column 12 of the row,
  // so the gun keeps its own pace of one shot per 0.1 s. There is one slot for the weapon: a test
  // that builds several destroys each before the next.
  CGun* Build(uint32_t id) {
    SGunInit init;
    init.m_dwEquipID = id;
    init.m_nClipAmmo = 30;
    init.m_nReserveAmmo = 90;
    init.m_Parts.m_anValues[1] = 600;
    CGun* gun = BuildGun(&m_pEquip, init, &m_holder, &m_launcher);
    RunUntilIdle(gun, 0.05f, 40);
    return gun;
  }

  TempFolder m_sounds{"sounds"};
  TableTestFiles m_files;
  CTableMng m_tables;
  CRecordingWeaponHolder m_holder;
  CRecordingLauncher m_launcher;
  // Owned by the fixture. A test may destroy the weapon itself; TearDown then calls DestroyEquip
  // on the same pointer again.
  CBaseEquip* m_pEquip = nullptr;
};

}  // namespace

// Damage is divided by the seven pellets, rounded to the nearest whole number and raised to at
// least 1: 50 / 7 = 7.14 gives 7, 2 / 7 = 0.29 gives 1, and 1000 / 7 = 142.86 gives 143, where
// cutting off would give 142. An override of 0 leaves the row's damage in force.
TEST_F(GunFiringTest, PelletsShareTheDamageAndAtLeastOneEach) {
  const struct {
    uint32_t gun;
    int32_t damageScaleOverride;
    int32_t perPellet;
  } cases[] = {{10101, 0, 7}, {10102, 0, 1}, {10102, 1000, 143}};
  for (const auto& c : cases) {
    // The launcher lives through all cases, so its list is emptied to make entry 0 the shot of
    // this case.
    m_launcher.m_Shots.clear();
    m_holder.m_nDamageOverride = c.damageScaleOverride;
    CGun* gun = Build(c.gun);
    const float muzzle[3] = {64.0f, 128.0f, 640.0f};
    ASSERT_EQ(gun->Shoot(muzzle), 0);
    ASSERT_EQ(m_launcher.m_Shots.size(), 1u);
    const SGunShot& shot = m_launcher.m_Shots[0];
    ASSERT_EQ(shot.m_Pellets.size(), 7u);
    for (const SShotPellet& pellet : shot.m_Pellets) {
      EXPECT_EQ(pellet.m_nDamage, c.perPellet) << "gun " << c.gun;
      EXPECT_EQ(pellet.m_nPenetrations, 2);
    }
    EXPECT_EQ(shot.m_nOwnerId, 7);
    EXPECT_EQ(shot.m_nWeaponId, int32_t(c.gun));
    DestroyEquip(&m_pEquip);
  }
}

TEST_F(GunFiringTest, AShotStartsAtTheWeaponInPhysicsUnitsAndSpreadsItsPellets) {
  CGun* gun = Build(10101);
  const float position[3] = {64.0f, 128.0f, -640.0f};
  const float forward[3] = {0.0f, 0.0f, 1.0f};
  gun->SetTransform(position, forward);
  const float muzzle[3] = {70.0f, 130.0f, -600.0f};
  ASSERT_EQ(gun->Shoot(muzzle), 0);
  const SGunShot& shot = m_launcher.m_Shots.back();
  // One physics unit is 64 game units: 64, 128 and -640 become 1, 2 and -10. The start comes from
  // SetTransform and not from the muzzle passed to Shoot, whose x of 70 would give about 1.09.
  EXPECT_FLOAT_EQ(shot.m_vStart[0], 1.0f);
  EXPECT_FLOAT_EQ(shot.m_vStart[1], 2.0f);
  EXPECT_FLOAT_EQ(shot.m_vStart[2], -10.0f);
  // A gun whose spread is 0 sends every pellet straight ahead.
  for (const SShotPellet& pellet : shot.m_Pellets) {
    EXPECT_NEAR(pellet.m_vDirection[0], 0.0f, 1e-6f);
    EXPECT_NEAR(pellet.m_vDirection[2], 1.0f, 1e-6f);
  }
  // The holder's punch turns the shot by twice its angle.
  m_holder.m_fPunchYaw = 0.1f;
  ASSERT_EQ(gun->Shoot(muzzle), 0);
  // The new shot is fetched with back(), because the reference above was taken for the first one.
  EXPECT_NEAR(m_launcher.m_Shots.back().m_Pellets[0].m_vDirection[0], std::sin(0.2f), 1e-5f);
}

TEST_F(GunFiringTest, AKindZeroCurveWithoutCoefficientsStaysAtItsMinimum) {
  CGun* gun = Build(10103);
  const float muzzle[3] = {0.0f, 0.0f, 0.0f};
  for (int shot = 0; shot < 12; ++shot) {
    // Shoot and AfterShot are called directly, without the trigger or any Update, so no time
    // passes and nothing decays between the shots.
    ASSERT_EQ(gun->Shoot(muzzle), 0);
    gun->AfterShot(0);
    EXPECT_FLOAT_EQ(gun->GetAccuracy(), 12.0f) << "shot " << shot;
  }
  EXPECT_EQ(gun->GetShotsInSequence(), 12);
  // The posture table is neutral: the spread is the accuracy, the crosshair
  // its ten-thousandth.
  EXPECT_FLOAT_EQ(gun->GetSpread(), 12.0f);
  EXPECT_FLOAT_EQ(gun->GetCrosshairSize(), 0.0012f);
}

TEST_F(GunFiringTest, TheSeventhHotShotOverheatsTheGunUntilItCools) {
  CGun* gun = Build(10104);
  ASSERT_EQ(g_FormulaConstants.f_OverheatTemp, 1000.0f);
  ASSERT_EQ(gun->StartFire(0), 0);
  // Stops at the first overheated frame. The bound of 100 frames, one second, ends the loop even
  // if the gun never overheats.
  for (int frame = 0; frame < 100 && !gun->IsOverheated(); ++frame) gun->Update(0.01f);
  EXPECT_EQ(gun->IsOverheated(), 1);
  EXPECT_EQ(m_launcher.m_Shots.size(), 7u);
  // Six shots of 150 make 900 and the seventh 1050, which passes the limit of 1000. The heat is
  // then held just above the limit instead of at 1050.
  EXPECT_FLOAT_EQ(gun->GetHeat(), 1000.1f);
  // This gun's row names no fire sound, so the single voice counted after the refused StartFire is
  // the error sound.
  EXPECT_EQ(PlayingVoices(), 0);
  EXPECT_EQ(gun->StartFire(0), kFail);
  EXPECT_EQ(PlayingVoices(), 1) << "ui_error.ogg";
  // Heat loss 100 a second: below "f_RecoverTemp" (600) after a little over 4 s.
  for (int frame = 0; frame < 39; ++frame) gun->Update(0.1f);
  EXPECT_EQ(gun->IsOverheated(), 1);
  for (int frame = 0; frame < 3; ++frame) gun->Update(0.1f);
  EXPECT_EQ(gun->IsOverheated(), 0);
  EXPECT_EQ(gun->StartFire(0), 0);
}

TEST_F(GunFiringTest, TheSpreadGrowsWithTheShotsAndDecaysAfterThem) {
  // The battle clock stands still here: without delays one shot decays per
  // update.
  g_FormulaConstants.f_DecreaseShotsFirstDelay = 0.0f;
  g_FormulaConstants.f_DecreaseShotsInterval = 0.0f;
  CGun* gun = Build(10105);
  const float muzzle[3] = {0.0f, 0.0f, 0.0f};
  for (int shot = 0; shot < 5; ++shot) {
    ASSERT_EQ(gun->Shoot(muzzle), 0);
    gun->AfterShot(0);
  }
  EXPECT_FLOAT_EQ(gun->GetAccuracy(), 2.0f + 5.0f) << "minimum + c n";
  // One shot is forgotten, so n falls from 5 to 4 and the accuracy to 2 + 4 = 6.
  gun->Update(0.05f);
  EXPECT_EQ(gun->GetShotsInSequence(), 4);
  EXPECT_FLOAT_EQ(gun->GetAccuracy(), 6.0f);
  // Ten updates for the four shots left: the count stops at 0 and the accuracy at its minimum.
  for (int i = 0; i < 10; ++i) gun->Update(0.05f);
  EXPECT_EQ(gun->GetShotsInSequence(), 0);
  EXPECT_FLOAT_EQ(gun->GetAccuracy(), 2.0f);
  // A reload starts from the worst accuracy: "f_MaxShotsFired" (15) shots.
  gun->SetClip(10);
  ASSERT_EQ(gun->Reload(0, 0.0f), 0);
  // A step of no time lets the gun update without bringing the reload any nearer to its end.
  gun->Update(0.0f);
  EXPECT_EQ(gun->GetState(), CBaseWeapon::kStateReloading);
  // The value is the maximum from column 27 of the row, not the 2 + 15 = 17 that fifteen shots
  // would give on the curve.
  EXPECT_FLOAT_EQ(gun->GetSpread(), 10000.0f) << "reloading: the curve's maximum";
  // The constants are global and outlive this test, so the zero delays are replaced by the
  // defaults.
  g_FormulaConstants = SFormulaConstants();
}

TEST_F(GunFiringTest, ASingleShotModeSoundsEveryShotAnAutomaticOneLoopsOnce) {
  const struct {
    uint32_t gun;
    int voices;
  } cases[] = {{10106, 3}, {10107, 1}};
  for (const auto& c : cases) {
    CGun* gun = Build(c.gun);
    // Voices of the previous case may still be playing, so only the increase is compared.
    const int before = PlayingVoices();
    const float muzzle[3] = {0.0f, 0.0f, 0.0f};
    for (int shot = 0; shot < 3; ++shot) {
      ASSERT_EQ(gun->Shoot(muzzle), 0);
      gun->AfterShot(1);
    }
    EXPECT_EQ(PlayingVoices() - before, c.voices) << "gun " << c.gun;
    EXPECT_EQ(m_holder.m_Animations.back().m_nId, kWeaponAnimShot);
    EXPECT_FLOAT_EQ(m_holder.m_Animations.back().m_fDuration, gun->GetFireInterval());
    DestroyEquip(&m_pEquip);
  }
}
