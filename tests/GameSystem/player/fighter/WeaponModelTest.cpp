// The first-person weapon model of a fighter on the depot map, loaded from
// the demo content: the model of the held gun and the knife of an empty
// hand, the laser beam and its end dot, and the load's refusals. The
// demo rifle RG5 is 10006 (holographic sight) and 10007 (the same with a
// laser sight).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/player/WithDemoTables.h"
#include "GameSystem/src/player/fighter/CActorWeapon.h"
#include "GameSystem/src/player/fighter/CPlayerControl.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/weapons/RecordingWeaponHolder.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);
constexpr uint32_t kHolographicRifle = 10006;
constexpr uint32_t kLaserRifle = 10007;

class WeaponModel : public WithDemoTables<PlayerOnDepot> {
 protected:

  // A fighter at (7, 0) metres holding the gun (none for id -1); session -1
  // is this device's own fighter.
  static SPlayerInit Armed(uint32_t gun, int32_t session = -1) {
    SPlayerInit init;
    init.m_nUid = 77;
    init.m_nSessionId = session;
    init.m_afRevivePosition[0] = 7.0f * kMetre;
    if (gun != 0xFFFFFFFFu) {
      SGunInit record;
      record.m_dwEquipID = gun;
      record.m_bUsable = 1;
      record.m_Parts.m_anValues[1] = 600;
      init.m_Equip.m_Guns.push_back(record);
      init.m_Equip.GetOrCreateBag(0)->m_abyWeaponIndex[0] = 0;
    }
    return init;
  }
  int32_t BuildFighter(const SPlayerInit& init) {
    m_player = std::make_unique<CActorPlayer>();
    int32_t status = 0;
    m_log = Quietly([&] { status = m_player->Build(&init); });
    CActorPlayer::SetLocalPlayer(m_player.get());
    return status;
  }
  bool Loaded(const std::string& file) const {
    return std::find(m_battle.m_Loads.begin(), m_battle.m_Loads.end(), file) != m_battle.m_Loads.end();
  }
};


// The offline fighter is blue and the rifle has a sight: its sights model
// is loaded and hung on the fighter, with the beam on its "laser" dummy.
// (Which parts it shows is drawn in the GL test of the depot level.)
TEST_F(WeaponModel, TheHeldRiflesSightsModelHangsOnTheFighter) {
  ASSERT_EQ(BuildFighter(Armed(kLaserRifle)), 0) << m_log;
  ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
  CActorWeapon* model = m_player->GetActorWeapon();
  ASSERT_NE(model, nullptr) << m_log;
  EXPECT_TRUE(Loaded("p_1st_blue_sights_rg5.actor"));
  EXPECT_EQ(model->GetOwner(), m_player.get());
  EXPECT_EQ(model->GetDesc(), static_cast<CGun*>(m_player->GetCurrentWeapon())->GetGunDesc());
  EXPECT_EQ(model->GetParentActor(), m_player.get());
  EXPECT_NE(model->GetDummyPoint(Engine::HashName("fire")), nullptr);
  ASSERT_NE(model->GetLaserLine(), nullptr);
  EXPECT_EQ(model->GetLaserLine()->GetParentActor(), model);
}

// An empty hand holds the knife; switching to the gun and back rebuilds the
// model each time the switch ends.
TEST_F(WeaponModel, AnEmptyHandHoldsTheKnifeAndSwitchesRebuildTheModel) {
  ASSERT_EQ(BuildFighter(Armed(0xFFFFFFFFu)), 0) << m_log;
  ASSERT_NE(m_player->GetActorWeapon(), nullptr);
  EXPECT_EQ(m_player->GetActorWeapon()->GetDesc(), nullptr);
  EXPECT_TRUE(Loaded("p_1st_blue_knife.actor"));
  EXPECT_EQ(m_player->GetActorWeapon()->GetLaserLine(), nullptr);
  m_player.reset();

  ASSERT_EQ(BuildFighter(Armed(kLaserRifle)), 0) << m_log;
  ASSERT_EQ(m_player->SwitchWeapon(0, -1), 0);
  Frames(30);
  ASSERT_EQ(m_player->GetCurrentWeapon(), nullptr);
  ASSERT_NE(m_player->GetActorWeapon(), nullptr);
  EXPECT_EQ(m_player->GetActorWeapon()->GetDesc(), nullptr) << "the knife";
  ASSERT_EQ(m_player->SwitchWeapon(0, 0), 0);
  Frames(30);
  ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
  ASSERT_NE(m_player->GetActorWeapon(), nullptr);
  EXPECT_NE(m_player->GetActorWeapon()->GetDesc(), nullptr);
}

// The local fighter's beam ends where it meets the map, with the dot
// there; another fighter's model has no dot and a beam of full length.
TEST_F(WeaponModel, OnlyTheLocalFightersBeamStopsAtTheWallWithItsDot) {
  ASSERT_EQ(BuildFighter(Armed(kLaserRifle)), 0) << m_log;
  CActorWeapon* model = m_player->GetActorWeapon();
  ASSERT_NE(model, nullptr);
  ASSERT_NE(model->GetLaserLine(), nullptr);
  ASSERT_NE(model->GetLaserEnd(), nullptr);
  EXPECT_TRUE(Loaded(CActorWeapon::kLaserLineFile));
  EXPECT_TRUE(Loaded(CActorWeapon::kLaserEndFile));
  Frames(3);
  const float length = model->GetLaserLength();
  EXPECT_GT(length, 0.0f);
  EXPECT_LT(length, CActorWeapon::kLaserReach) << "a wall of the first room";
  float start[3];
  ASSERT_EQ(model->GetDummyWorldPosition(Engine::HashName("laser"), start), 1);
  const float* dot = model->GetLaserEnd()->GetPositionRef();
  const float reached = std::sqrt((dot[0] - start[0]) * (dot[0] - start[0]) + (dot[1] - start[1]) * (dot[1] - start[1]) +
                                  (dot[2] - start[2]) * (dot[2] - start[2]));
  EXPECT_NEAR(reached, length, 2.0f);
  float scale[3];
  ASSERT_EQ(model->GetLaserLine()->GetWorldScale(scale), 1);
  EXPECT_NEAR(scale[2], length * 1.5f, length * 0.01f) << "the line stretched to the beam";

  CActorPlayer* local = m_player.release();
  ASSERT_EQ(BuildFighter(Armed(kLaserRifle, 5)), 0) << m_log;
  EXPECT_EQ(m_player->GetActorWeapon(), nullptr) << "only the local fighter has a model";
  CActorWeapon remote;
  ASSERT_EQ(remote.Load(static_cast<CGun*>(m_player->GetCurrentWeapon())->GetGunDesc(), m_player.get(), true, true),
            0);
  EXPECT_EQ(remote.GetLaserEnd(), nullptr);
  m_player->Update(kFrame);
  EXPECT_EQ(remote.GetLaserLength(), CActorWeapon::kLaserReach);
  remote.Release();
  delete local;
}

TEST_F(WeaponModel, ALoadWithoutOwnerOrFileIsRefused) {
  ASSERT_EQ(BuildFighter(Armed(kHolographicRifle)), 0) << m_log;
  const SGunWeaponDesc* desc = static_cast<CGun*>(m_player->GetCurrentWeapon())->GetGunDesc();
  CActorWeapon model;
  EXPECT_EQ(model.Load(desc, nullptr, true, true), kInvalidArgument);
  // There is no plain (sightless) model of the demo rifle.
  EXPECT_EQ(model.Load(desc, m_player.get(), false, true), kFail);
  EXPECT_EQ(model.GetOwner(), nullptr);
  m_battle.m_bActorFiles = false;
  EXPECT_EQ(m_player->BuildWeaponModels(), kFail);
  EXPECT_EQ(m_player->GetActorWeapon(), nullptr);
}

// The battle reaches the local fighter through the player control: it
// knows the drop of the rifle he carries, fires it, and places him keeping
// his look.
using PlayerControl = WeaponModel;

TEST_F(PlayerControl, TheControlDrivesTheFightersPickUpsFireAndPlace) {
  ASSERT_EQ(BuildFighter(Armed(kLaserRifle)), 0) << m_log;
  CPlayerControl control;
  EXPECT_FALSE(control.HoldsDrop(31)) << "bound to nobody";
  control.Bind(m_player.get());
  struct SCase {
    int32_t drop;
    bool held;
  } const cases[] = {{31, true}, {30, false}, {10, false}, {-1, false}, {999, false}};
  for (const SCase& c : cases) EXPECT_EQ(control.HoldsDrop(c.drop), c.held) << c.drop;
  EXPECT_FALSE(control.IsJumping());
  EXPECT_EQ(control.GetPickUpKind(nullptr), IPlayerControl::kPickNone);

  CRecordingLauncher launcher;
  CActorPlayer::SetShotLauncher(&launcher);
  Frames(20);
  auto* gun = static_cast<CGun*>(m_player->GetCurrentWeapon());
  const int32_t clip = gun->GetClip();
  control.StartFire();
  Frames(5);
  control.StopFire();
  CActorPlayer::SetShotLauncher(nullptr);
  EXPECT_LT(gun->GetClip(), clip);
  EXPECT_FALSE(launcher.m_Shots.empty());

  control.AddViewAngles(0.0f, 0.5f);
  float pitch = 0.0f;
  float yaw = 0.0f;
  m_player->GetLookAngles(&pitch, &yaw);
  const float to[3] = {5.0f * kMetre, 0.0f, 1.0f * kMetre};
  control.SetPosition(to);
  float after = 0.0f;
  m_player->GetLookAngles(&pitch, &after);
  EXPECT_FLOAT_EQ(after, yaw);
  EXPECT_NEAR(m_player->GetPositionRef()[0], to[0], 1.0f);
  EXPECT_NEAR(m_player->GetPositionRef()[2], to[2], 1.0f);
  control.SetMoveCapture(true);
  EXPECT_TRUE(m_battle.Printed("no input capture yet"));
}

}  // namespace
