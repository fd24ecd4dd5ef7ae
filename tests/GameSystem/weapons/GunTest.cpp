// Guns built from the demo tables, held by a recording holder.
#include <gtest/gtest.h>

#include <memory>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/weapons/BaseEquip.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "GameSystem/weapons/RecordingWeaponHolder.h"

namespace {

// The Windows HRESULT E_INVALIDARG: the request itself is wrong, such as a null init or an id that
// is not a gun's. E_FAIL below answers a gun id that has no row.
constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);
constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
// The demo carbine: clip 30, reserve 90, three muzzles, draw time 0.6 s,
// reload 0.5 s, 600 rounds a minute, automatic.
constexpr uint32_t kCarbine = 10005;
constexpr int32_t kExtendedMagazine = 60011;  // 45 rounds

// The demo tables are loaded once and shared by all tests of the suite, none of which changes
// them. Holder, launcher and weapon are new for each test.
class GunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_pTables = new CTableMng();
    ASSERT_EQ(s_pTables->LoadAll(ZORVO_CONTENT_DIR "/"), 1);
  }
  static void TearDownTestSuite() {
    delete s_pTables;
    s_pTables = nullptr;
  }
  void SetUp() override {
    // The constants are global, and other tests in the same program change them.
    g_FormulaConstants = SFormulaConstants();
    SetRecordTables(s_pTables);
  }
  void TearDown() override {
    // The weapon goes before the tables are unregistered and before the holder and launcher it
    // points to are destroyed.
    DestroyEquip(&m_pEquip);
    SetRecordTables(nullptr);
  }

  // A magazine of -1 means no magazine part. Clip and reserve are left at their defaults, which
  // give a gun loaded to its capacities; tests that need other amounts set them afterwards.
  static SGunInit Carbine(int32_t magazine = -1) {
    SGunInit init;
    init.m_dwEquipID = kCarbine;
    init.m_Parts.m_anValues[1] = 600;  // its own rate
    init.m_Parts.SetPartById(1, magazine);
    return init;
  }
  // The gun is returned while it is still being drawn. Tests that fire or reload call RunUntilIdle
  // first.
  CGun* Build(const SGunInit& init) { return BuildGun(&m_pEquip, init, &m_holder, &m_launcher); }

  static CTableMng* s_pTables;
  CRecordingWeaponHolder m_holder;
  CRecordingLauncher m_launcher;
  CBaseEquip* m_pEquip = nullptr;
};

CTableMng* GunTest::s_pTables = nullptr;

TEST_F(GunTest, CapacitiesFollowTheMagazineAndTheHolder) {
  struct SCase {
    const char* what;
    int32_t magazine;
    float ammoFactor;
    int unlimitedClip;
    int unlimitedReserve;
    int32_t clip;
    int32_t reserve;
  };
  const SCase cases[] = {
      {"own magazine", -1, 1.0f, 0, 0, 30, 90},
      {"magazine part of 45", kExtendedMagazine, 1.0f, 0, 0, 45, 135},
      {"ammunition factor 1.33", -1, 1.33f, 0, 0, 30, 120},
      {"ammunition factor 1.5", -1, 1.5f, 0, 0, 30, 135},
      {"remote player", -1, 1.0f, 1, 0, -1, 90},
      {"bot", -1, 1.0f, 1, 1, 30, -1},
  };
  for (const SCase& c : cases) {
    m_holder.m_fAmmoFactor = c.ammoFactor;
    m_holder.m_bUnlimitedClip = c.unlimitedClip;
    m_holder.m_bUnlimitedReserve = c.unlimitedReserve;
    CGun* gun = Build(Carbine(c.magazine));
    ASSERT_NE(gun, nullptr) << c.what;
    EXPECT_EQ(gun->GetClipCapacity(), c.clip) << c.what;
    EXPECT_EQ(gun->GetReserveCapacity(), c.reserve) << c.what;
    EXPECT_EQ(gun->GetClip(), c.clip) << c.what;
    EXPECT_EQ(gun->GetReserve(), c.reserve) << c.what;
    DestroyEquip(&m_pEquip);
  }
}

TEST_F(GunTest, OnlyGunIdsWithARowAreBuilt) {
  struct SCase {
    uint32_t id;
    int32_t result;
  };
  const SCase cases[] = {
      {20001, kInvalidArgument}, {35001, kInvalidArgument}, {40001, kInvalidArgument}, {19999, kFail}, {kCarbine, 0}};
  for (const SCase& c : cases) {
    SGunInit init = Carbine();
    init.m_dwEquipID = c.id;
    CBaseEquip* equip = nullptr;
    EXPECT_EQ(CreateEquip(&equip, &init, &m_holder), c.result) << c.id;
    // The output pointer stays null exactly when creation fails, and DestroyEquip accepts it
    // either way.
    EXPECT_EQ(equip == nullptr, c.result != 0) << c.id;
    DestroyEquip(&equip);
  }
  CBaseEquip* equip = nullptr;
  EXPECT_EQ(CreateEquip(&equip, nullptr, &m_holder), kInvalidArgument);
  SGunInit badMode = Carbine();
  // A negative mode is refused outright, whereas one beyond the gun's last falls back to mode 0,
  // as FireModesSwitchInTurn shows.
  badMode.m_nFireModeIndex = -1;
  EXPECT_EQ(CreateEquip(&equip, &badMode, &m_holder), kInvalidArgument);
}

TEST_F(GunTest, DrawingTakesHalfTheDrawTime) {
  CGun* gun = Build(Carbine());
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->GetState(), CBaseWeapon::kStateDrawing);
  ASSERT_FALSE(m_holder.m_Animations.empty());
  EXPECT_EQ(m_holder.m_Animations.back().m_nId, kWeaponAnimDraw);
  // Half of the 0.6 s draw time. The two updates below stop at 0.29 s and 0.31 s, on either side
  // of it.
  EXPECT_FLOAT_EQ(m_holder.m_Animations.back().m_fDuration, 0.3f);
  gun->Update(0.29f);
  EXPECT_EQ(gun->GetState(), CBaseWeapon::kStateDrawing);
  gun->Update(0.02f);
  EXPECT_EQ(gun->GetState(), CBaseWeapon::kStateIdle);
}

TEST_F(GunTest, ThreeMuzzlesTakeTurns) {
  CGun* gun = Build(Carbine());
  ASSERT_NE(gun, nullptr);
  const float position[3] = {0.0f, 0.0f, 0.0f};
  const float forward[3] = {0.0f, 0.0f, 1.0f};
  gun->SetTransform(position, forward);
  RunUntilIdle(gun);
  ASSERT_EQ(gun->StartFire(0), 0);
  // At 600 rounds a minute a shot is due every 0.1 s. The step is slightly longer, so each update
  // releases one shot in spite of float rounding.
  for (int i = 0; i < 4; ++i) gun->Update(0.1001f);
  ASSERT_EQ(m_launcher.m_Points.size(), 4u);
  const float expectedX[4] = {-4.0f, 0.0f, 4.0f, -4.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(m_launcher.m_Points[i][0], expectedX[i]) << "shot " << i;
    EXPECT_FLOAT_EQ(m_launcher.m_Points[i][2], 40.0f) << "shot " << i;
  }
  // The fourth shot came from muzzle 0 again, so muzzle 1 is next.
  EXPECT_EQ(gun->GetMuzzleIndex(), 1);
  EXPECT_EQ(gun->GetClip(), 26);
  EXPECT_EQ(m_holder.m_nShots, 4);
  EXPECT_EQ(gun->StopFire(0), 1);
  EXPECT_EQ(gun->GetState(), CBaseWeapon::kStateCooldown);
}

TEST_F(GunTest, AReloadTakesExactlyTheMissingRounds) {
  struct SCase {
    int32_t clip;
    int32_t reserve;
    int32_t clipAfter;
    int32_t reserveAfter;
  };
  // The clip takes the smaller of what it lacks and what the reserve holds: 30 - 23 = 7 leaves 90
  // - 7 = 83, while a reserve of 4 gives 23 + 4 = 27 and is used up.
  const SCase cases[] = {{23, 90, 30, 83}, {23, 4, 27, 0}, {0, 90, 30, 60}};
  for (const SCase& c : cases) {
    SGunInit init = Carbine();
    init.m_nClipAmmo = c.clip;
    init.m_nReserveAmmo = c.reserve;
    CGun* gun = Build(init);
    ASSERT_NE(gun, nullptr);
    RunUntilIdle(gun);
    ASSERT_EQ(gun->Reload(0, 1.0f), 0) << c.clip << "/" << c.reserve;
    EXPECT_EQ(gun->GetState(), CBaseWeapon::kStateReloading);
    EXPECT_FLOAT_EQ(gun->GetRemainingReloadTime(), 0.5f);
    gun->Update(0.45f);
    EXPECT_EQ(gun->GetClip(), c.clip) << "not before the reload time";
    gun->Update(0.1f);
    EXPECT_EQ(gun->GetClip(), c.clipAfter);
    EXPECT_EQ(gun->GetReserve(), c.reserveAfter);
    EXPECT_EQ(gun->GetState(), CBaseWeapon::kStateIdle);
    EXPECT_EQ(gun->Reload(0, 1.0f), 1) << "a full clip or an empty reserve refuses";
    DestroyEquip(&m_pEquip);
  }
}

TEST_F(GunTest, ARemotePlayersGunReloadsWithoutChecks) {
  m_holder.m_bLocal = 0;
  m_holder.m_bUnlimitedClip = 1;
  CGun* gun = Build(Carbine());
  ASSERT_NE(gun, nullptr);
  RunUntilIdle(gun);
  EXPECT_EQ(gun->GetClip(), -1);
  ASSERT_EQ(gun->StartFire(0), 0);
  gun->Update(0.01f);
  EXPECT_EQ(m_launcher.m_Points.size(), 1u);
  EXPECT_EQ(gun->GetClip(), -1) << "no clip, nothing used";
  gun->StopFire(0);
  m_holder.m_fReloadFactor = 0.8f;
  // The reload is accepted although an uncounted clip lacks nothing. It takes the holder's share
  // of the normal time, 0.5 * 0.8 = 0.4 s.
  ASSERT_EQ(gun->Reload(0, 1.0f), 0);
  EXPECT_FLOAT_EQ(gun->GetStateTimer(), 0.4f);
  RunUntilIdle(gun);
  // The reload replaces the -1 of the uncounted clip with 999.
  EXPECT_EQ(gun->GetClip(), 999);
}

// The demo shotgun loads round by round (0.5 s, then 0.3 s a round), keeps
// one round chambered besides its 8 and works its pump after each shot.
TEST_F(GunTest, ARoundByRoundReloadFillsToTheFullLoad) {
  SGunInit init = Carbine();
  init.m_dwEquipID = 10003;
  init.m_nClipAmmo = 3;
  init.m_nReserveAmmo = 32;
  CGun* gun = Build(init);
  ASSERT_NE(gun, nullptr);
  RunUntilIdle(gun);
  EXPECT_EQ(gun->HasChamberedRound(), 1);
  EXPECT_EQ(gun->GetFullLoad(), 9);
  ASSERT_EQ(gun->Reload(0, 1.0f), 0);
  EXPECT_EQ(m_holder.m_Animations.back().m_nId, kWeaponAnimReloadRounds);
  // Six rounds are missing, 9 - 3, so the estimate is 0.5 + 1.8 + 0.3 = 2.6 s: the start, the six
  // rounds and the finish.
  EXPECT_NEAR(gun->GetRemainingReloadTime(), 0.5f + 6 * 0.3f + 0.3f, 1e-4);
  gun->Update(0.51f);
  EXPECT_EQ(gun->GetClip(), 4);
  EXPECT_EQ(m_holder.m_Animations.back().m_nId, kWeaponAnimLoadRound);
  // The first round went in at the end of the 0.5 s start; five more steps take the clip from 4 to
  // 9 and the reserve from 32 to 26.
  for (int i = 0; i < 5; ++i) gun->Update(0.301f);
  EXPECT_EQ(gun->GetClip(), 9);
  EXPECT_EQ(gun->GetReserve(), 26);
  gun->Update(0.301f);
  EXPECT_EQ(gun->GetState(), CBaseWeapon::kStateReloadFinish);
  EXPECT_EQ(m_holder.m_nReloaded, 1) << "told once, not per round";
  RunUntilIdle(gun);

  // Firing cuts a reload short once a round is in.
  gun->SetClip(2);
  ASSERT_EQ(gun->Reload(0, 1.0f), 0);
  gun->Update(0.51f);
  EXPECT_EQ(gun->GetClip(), 3);
  // StartFire only ends the reload here. The shot comes after the 0.3 s finish, with the holder
  // still reporting the trigger as held.
  m_holder.m_bFireHeld = 1;
  ASSERT_EQ(gun->StartFire(0), 0);
  EXPECT_EQ(gun->GetState(), CBaseWeapon::kStateReloadFinish);
  gun->Update(0.31f);
  gun->Update(0.01f);
  EXPECT_EQ(m_launcher.m_Points.size(), 1u);
  // Three rounds were in and one was fired; the rest of the reload was given up.
  EXPECT_EQ(gun->GetClip(), 2);
}

TEST_F(GunTest, AnUnlimitedReserveRefillsAndTakesNoPickUps) {
  m_holder.m_bLocal = 0;
  m_holder.m_bUnlimitedReserve = 1;
  SGunInit init = Carbine();
  init.m_nClipAmmo = 3;
  CGun* gun = Build(init);
  ASSERT_NE(gun, nullptr);
  RunUntilIdle(gun);
  // AddReserveAmmo returns the number of rounds taken, which is 0 when the reserve is not counted.
  EXPECT_EQ(gun->AddReserveAmmo(30), 0);
  EXPECT_FALSE(gun->CanTakeAmmo());
  ASSERT_EQ(gun->Reload(0, 1.0f), 0);
  RunUntilIdle(gun);
  EXPECT_EQ(gun->GetClip(), 30);
  EXPECT_EQ(gun->GetReserve(), -1);
}

TEST_F(GunTest, PickedUpAmmunitionStopsAtTheCapacity) {
  SGunInit init = Carbine();
  init.m_nReserveAmmo = 80;
  CGun* gun = Build(init);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->AddReserveAmmo(30), 10);
  EXPECT_EQ(gun->GetReserve(), 90);
  EXPECT_EQ(gun->AddReserveAmmo(5), 0);
  // A negative amount is ignored and does not drain the reserve.
  EXPECT_EQ(gun->AddReserveAmmo(-5), 0);
}

TEST_F(GunTest, TheRateOfFireFollowsTheRecordedRate) {
  SGunInit init = Carbine();
  init.m_Parts.m_anValues[1] = 300;  // half the gun's own
  CGun* gun = Build(init);
  ASSERT_NE(gun, nullptr);
  // The ratio is the recorded rate over the gun's own, 300 / 600. The interval is divided by it:
  // 0.1 / 0.5 = 0.2 s.
  EXPECT_FLOAT_EQ(gun->GetRateRatio(), 0.5f);
  EXPECT_FLOAT_EQ(gun->GetFireInterval(), 0.2f);
  // Zero must not reach that division, so it counts as no change.
  init.m_Parts.m_anValues[1] = 0;  // a factor of nothing leaves the gun's pace
  DestroyEquip(&m_pEquip);
  gun = Build(init);
  ASSERT_NE(gun, nullptr);
  EXPECT_FLOAT_EQ(gun->GetFireInterval(), 0.1f);
}

TEST_F(GunTest, AWeaponWithoutAShotLauncherFiresNothing) {
  CGun* gun = Build(Carbine());
  ASSERT_NE(gun, nullptr);
  gun->SetShotLauncher(nullptr);
  RunUntilIdle(gun);
  // The trigger pull is still accepted. Without a launcher no round is used and the holder is told
  // of no shot.
  ASSERT_EQ(gun->StartFire(0), 0);
  gun->Update(0.1f);
  EXPECT_EQ(gun->GetClip(), 30);
  EXPECT_EQ(m_holder.m_nShots, 0);
}

TEST_F(GunTest, ModelNamesAreBoundedAndCarryTheTeamColour) {
  CGun* gun = Build(Carbine());
  ASSERT_NE(gun, nullptr);
  const SBaseWeaponDesc* desc = gun->GetWeaponDesc();
  EXPECT_EQ(desc->GetFirstPersonModel(1, false), "p_1st_red_c30.actor");
  EXPECT_EQ(desc->GetFirstPersonModel(2, true), "p_1st_blue_sights_c30.actor");
  EXPECT_EQ(desc->GetThirdPersonPlayerModel(2), "p_3rd_player_c30_blue.actor");
  EXPECT_EQ(desc->GetDroppedModel(), "p_3rd_c30.actor");
  SBaseWeaponDesc longName;
  longName.m_ModelName.assign(4000, 'x');
  // The name is cut to the limit before it is wrapped; the other 12 characters are "p_3rd_" and
  // ".actor".
  EXPECT_EQ(longName.GetDroppedModel().size(), SBaseWeaponDesc::kMaxModelName + 12);
}

TEST_F(GunTest, ABurstStoppedEarlyEndsAfterItsCooldown) {
  SGunInit init = Carbine();
  init.m_dwEquipID = 10002;  // the rifle: automatic, or bursts of three
  init.m_nFireModeIndex = 1;
  init.m_Parts.m_anValues[1] = 650;
  CGun* gun = Build(init);
  ASSERT_NE(gun, nullptr);
  ASSERT_EQ(gun->GetFireModeKind(), 3);
  RunUntilIdle(gun);
  ASSERT_EQ(gun->StartFire(0), 0);
  gun->Update(0.01f);
  // Unlike in automatic fire, where StopFire returns 1, a burst under way is finished first.
  EXPECT_EQ(gun->StopFire(0), 0) << "the burst goes on";
  // Three shots 0.075 s apart, then a cooldown of 0.3 s.
  for (int i = 0; i < 14; ++i) gun->Update(0.05f);
  EXPECT_EQ(m_launcher.m_Points.size(), 3u);
  EXPECT_EQ(gun->GetState(), CBaseWeapon::kStateIdle);
  EXPECT_FALSE(gun->IsTriggerHeld());
  for (int i = 0; i < 10; ++i) gun->Update(0.05f);
  EXPECT_EQ(m_launcher.m_Points.size(), 3u) << "no second burst";

  ASSERT_EQ(gun->StartFire(0), 0);
  // In 1.5 s a held trigger has time for at least two full bursts, which with the three earlier
  // shots make 9.
  for (int i = 0; i < 30; ++i) gun->Update(0.05f);
  EXPECT_GE(m_launcher.m_Points.size(), 9u) << "a held trigger fires burst after burst";
}

TEST_F(GunTest, FireModesSwitchInTurn) {
  SGunInit init = Carbine();
  init.m_dwEquipID = 10002;
  CGun* gun = Build(init);
  ASSERT_NE(gun, nullptr);
  RunUntilIdle(gun);
  EXPECT_EQ(gun->GetFireModeKind(), 0);
  EXPECT_EQ(gun->SwitchFireMode(1), 0);
  EXPECT_EQ(gun->GetFireModeIndex(), 1);
  EXPECT_EQ(m_holder.m_Animations.back().m_nId, kWeaponAnimSwitchMode);
  EXPECT_EQ(gun->SwitchFireMode(1), 0);
  EXPECT_EQ(gun->GetFireModeIndex(), 0);
  // The argument is not the index of the wanted mode: 0 leads from mode 0 to mode 1, and 1 leads
  // back from mode 1 to mode 0. With two modes, each call ends on the other one.
  EXPECT_EQ(gun->SwitchFireMode(0), 0);
  EXPECT_EQ(gun->GetFireModeIndex(), 1);
  init.m_nFireModeIndex = 5;
  DestroyEquip(&m_pEquip);
  gun = Build(init);
  EXPECT_EQ(gun->GetFireModeIndex(), 0) << "a mode the gun lacks";
  DestroyEquip(&m_pEquip);
  gun = Build(Carbine());
  EXPECT_EQ(gun->SwitchFireMode(1), 1) << "one mode only";
}

TEST_F(GunTest, TheLocalPlayersWeaponActionsGoToEveryPlayer) {
  CallList calls;
  CRecordingRoom room(&calls);
  g_GameNeighbours.room = &room;
  SGunInit init = Carbine();
  // Leaves room in the clip, since a reload with a full clip is refused and would send nothing.
  init.m_nClipAmmo = 10;
  CGun* gun = Build(init);
  ASSERT_NE(gun, nullptr);
  RunUntilIdle(gun);
  gun->StartFire(1);
  gun->Update(0.01f);
  gun->StopFire(0);
  RunUntilIdle(gun);
  gun->Reload(0, 1.0f);
  // From here on the holder is not the local player, so the StopFire below adds no fourth message.
  m_holder.m_bLocal = 0;
  gun->StopFire(0);
  // The room is a local object, so the global pointer is cleared before an ASSERT below can leave
  // the test.
  g_GameNeighbours.room = nullptr;
  ASSERT_EQ(room.m_Messages.size(), 3u);
  const uint8_t actions[3] = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(room.m_Messages[i].id, 1);
    EXPECT_EQ(room.m_Messages[i].target, -1);
    // The byte after the action starts the gun's id as four bytes, lowest first: 0x2715 is 10005,
    // the carbine.
    const std::vector<uint8_t> body = {actions[i], 0x15, 0x27, 0, 0, 255, 0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(room.m_Messages[i].body, body) << i;
  }
}

}  // namespace
