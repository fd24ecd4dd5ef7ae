// The fighter's guns on the depot map: switching, picked-up guns, coins and
// ammunition, and the shots reaching the battle's launcher. Guns are built
// from the demo tables (pistol 10001 class 10, rifle 10002 class 51,
// carbine 10005 class 51 with clip 30 and reserve 90).
#include <gtest/gtest.h>

#include <memory>

#include "Actor/src/world/DropItemMessages.h"
#include "Actor/src/world/SActorDropItemInit.h"
#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/player/WithDemoTables.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/hooks/IPlayerControl.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/weapons/CBulletManager.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/weapons/RecordingWeaponHolder.h"

namespace {

constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);
constexpr uint32_t kPistol = 10001;
constexpr uint32_t kRifle = 10002;
constexpr uint32_t kCarbine = 10005;

SGunInit Gun(uint32_t id, int32_t gunClass = -1) {
  SGunInit gun;
  gun.m_dwEquipID = id;
  gun.m_nGunType = gunClass;
  gun.m_bUsable = 1;
  gun.m_Parts.m_anValues[1] = 600;
  return gun;
}

// The carbine's row as a launcher's (class 54).
class CLauncherGun : public CGun {
 public:
  int32_t CreateDesc(uint32_t id, IWeaponHolder* holder) override {
    const int32_t status = CGun::CreateDesc(id, holder);
    if (status >= 0) m_pDesc->m_nItemType = 54;
    return status;
  }
};

class PlayerWeapons : public WithDemoTables<PlayerOnDepot> {
 protected:
  void TearDown() override {
    WithDemoTables::TearDown();
    CActorPlayer::SetShotLauncher(nullptr);
  }

  // A fighter whose pack 0 holds the guns given (255 none) at positions 0
  // and 1.
  int32_t BuildArmed(std::vector<SGunInit> guns, uint8_t primary, uint8_t secondary,
                     const std::vector<SPlayerItem>& skills = {}) {
    SPlayerInit init = PersonAt(7.0f, 0.0f);
    for (const SPlayerItem& skill : skills) init.m_Equip.m_aSkills[skill.m_nEffectType] = skill;
    GiveGuns(&init, std::move(guns), primary, secondary);
    return Build(init);
  }

};


TEST_F(PlayerWeapons, SwitchRefusesPacksAboveFiveAndUnknownPositions) {
  ASSERT_EQ(Build(7.0f, 0.0f), 0) << m_log;
  struct SCase {
    int pack, position;
    int32_t status;
  } const cases[] = {{6, 0, kInvalidArgument}, {0, 2, kInvalidArgument}, {0, -2, kInvalidArgument},
                     {5, -1, 0}, {0, 1, 0}};
  for (const SCase& c : cases) {
    EXPECT_EQ(m_player->SwitchWeapon(c.pack, c.position), c.status) << c.pack << ", " << c.position;
  }
}

// Armour ids are no weapons: the record is refused with its log line and
// the fighter goes on without that gun.
TEST_F(PlayerWeapons, AnArmourIdInTheGunListIsRefused) {
  ASSERT_EQ(BuildArmed({Gun(20001), Gun(kPistol)}, 0, 1), 0) << m_log;
  EXPECT_NE(m_log.find("Error: set a invalid equip id(=20001) to weapon position GameSystem/src/ActorPlayer_Weapon"),
            std::string::npos)
      << m_log;
  EXPECT_EQ(m_player->GetWeapon(0, 0), nullptr);
  EXPECT_EQ(m_player->BuildWeaponAt(0), kInvalidArgument);
  EXPECT_EQ(m_player->BuildWeaponAt(2), kInvalidArgument);
  EXPECT_EQ(m_player->BuildWeaponAt(-1), kInvalidArgument);
  EXPECT_EQ(m_player->BuildPickedWeapon(6, 0, &m_player->GetEquipInfo().m_Guns[1]), kInvalidArgument);
  EXPECT_EQ(m_player->BuildPickedWeapon(0, 0, nullptr), kInvalidArgument);
}

TEST_F(PlayerWeapons, PacksChangeOnlyToAnotherOneOfTheSix) {
  ASSERT_EQ(Build(7.0f, 0.0f), 0) << m_log;
  struct SCase {
    int pack, result, after;
  } const cases[] = {{0, 0, 0}, {6, 0, 0}, {-1, 0, 0}, {5, 1, 5}, {2, 1, 2}};
  for (const SCase& c : cases) {
    EXPECT_EQ(m_player->SetPack(c.pack), c.result) << c.pack;
    EXPECT_EQ(m_player->GetPack(), c.after) << c.pack;
  }
}

// Fire is refused while disabled; with the fire back the gun fires, and
// infinite ammunition keeps the clip full.
TEST_F(PlayerWeapons, FireNeedsTheFireEnabled) {
  CRecordingLauncher launcher;
  CActorPlayer::SetShotLauncher(&launcher);
  ASSERT_EQ(BuildArmed({Gun(kCarbine)}, 0, 255), 0) << m_log;
  Frames(20);
  m_player->SetFireEnabled(false);
  EXPECT_EQ(m_player->StartFire(), static_cast<int32_t>(0x80004005u));
  EXPECT_EQ(m_player->IsFireHeld(), 0);
  m_player->SetFireEnabled(true);
  m_player->SetInfiniteAmmo(true);
  EXPECT_EQ(m_player->StartFire(), 0);
  Frames(10);
  m_player->StopFire();
  EXPECT_FALSE(launcher.m_Shots.empty());
  EXPECT_EQ(m_player->GetCurrentWeapon()->GetClip(), 30);
}

TEST_F(PlayerWeapons, AnEmptyHandedSwitchTakesAQuarterSecond) {
  ASSERT_EQ(Build(7.0f, 0.0f), 0) << m_log;
  ASSERT_EQ(m_player->GetCurrentWeapon(), nullptr);
  ASSERT_EQ(m_player->SwitchWeapon(0, 0), 0);
  EXPECT_FLOAT_EQ(m_player->GetSwitchTimer(), 0.25f);
  Frames(7);  // 0.233 s
  EXPECT_EQ(m_player->GetPendingPack(), 0);
  Frame();  // 0.267 s
  EXPECT_EQ(m_player->GetPendingPack(), -1);
  EXPECT_EQ(m_player->GetPendingPosition(), -2);
  // Action 4, value -1, pack 0, position 0, to every other player.
  ASSERT_EQ(m_room.m_Messages.size(), 1u);
  EXPECT_EQ(m_room.m_Messages[0].id, 1);
  EXPECT_EQ(m_room.m_Messages[0].target, -1);
  const std::vector<uint8_t> body = {4, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0};
  EXPECT_EQ(m_room.m_Messages[0].body, body);
}

// The carbine's draw time is 0.6 s: half of it puts it away.
TEST_F(PlayerWeapons, AFighterEntersWithItsPrimaryAndSwitchesToItsSecondary) {
  ASSERT_EQ(BuildArmed({Gun(kCarbine), Gun(kPistol)}, 0, 1), 0) << m_log;
  ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
  EXPECT_EQ(m_player->GetCurrentWeapon()->GetEquipId(), kCarbine);
  EXPECT_EQ(m_player->GetPosition(), 0);
  Frames(20);  // on the ground, drawn
  EXPECT_EQ(m_player->ToggleWeapon(true), 0);
  EXPECT_FLOAT_EQ(m_player->GetSwitchTimer(), 0.3f);
  EXPECT_EQ(m_player->GetCurrentWeapon()->GetEquipId(), kCarbine);
  Frames(8);  // 0.267 s
  EXPECT_EQ(m_player->GetCurrentWeapon()->GetEquipId(), kCarbine);
  Frames(2);
  ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
  EXPECT_EQ(m_player->GetCurrentWeapon()->GetEquipId(), kPistol);
  EXPECT_EQ(m_player->GetCurrentWeapon()->GetState(), CBaseWeapon::kStateDrawing);
}

// A gun its record marks unusable is shown full and greyed, not held.
TEST_F(PlayerWeapons, AnUnusableGunIsShownButNotHeld) {
  SGunInit locked = Gun(kCarbine);
  locked.m_bUsable = 0;
  ASSERT_EQ(BuildArmed({locked}, 0, 255), 0) << m_log;
  EXPECT_EQ(m_player->GetCurrentWeapon(), nullptr);
  EXPECT_EQ(m_player->GetPosition(), -1);
  const CActorPlayer::SHudWeapon& hud = m_player->GetHudWeapon();
  EXPECT_EQ(hud.m_nEquipId, static_cast<int32_t>(kCarbine));
  EXPECT_EQ(hud.m_nClip, 30);
  EXPECT_EQ(hud.m_nReserve, 90);
  EXPECT_EQ(hud.m_bValid, 0);
}

TEST_F(PlayerWeapons, APickedGunTakesThePositionOfItsClass) {
  struct SCase {
    int32_t gunClass;
    int position;  // -1 refused
    int kind;
  } const cases[] = {{0, 1, IPlayerControl::kPickWeaponSwap},
                     {49, 1, IPlayerControl::kPickWeaponSwap},
                     {50, 0, IPlayerControl::kPickWeaponSwap},
                     {99, 0, IPlayerControl::kPickWeaponSwap},
                     {100, -1, IPlayerControl::kPickWeaponFree}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.gunClass);
    // The loadout lists the pistol first.
    ASSERT_EQ(BuildArmed({Gun(kPistol), Gun(kRifle)}, 1, 0), 0) << m_log;
    // Planted weapons carry only the gun's row id.
    SGunInit carbine = Gun(kCarbine, c.gunClass);
    carbine.m_dwEquipID = 0xFFFFFFFFu;
    carbine.m_nGunId = static_cast<int32_t>(kCarbine);
    CActorPlayer::SPickUpDrop drop;
    drop.m_nKind = 8;
    drop.SetGun(carbine);
    EXPECT_TRUE(m_player->CanPickUp(drop));
    EXPECT_EQ(m_player->GetPickUpKind(&drop), c.kind);
    int taken = -1;
    const std::string log = Quietly([&] { taken = m_player->PickUpWeapon(drop); });
    if (c.position < 0) {
      EXPECT_EQ(taken, 0);
      EXPECT_NE(log.find("The picking weapon[10005] is neither primary nor secondary!!!"), std::string::npos) << log;
      EXPECT_EQ(m_player->GetWeapon(0, 0)->GetEquipId(), kRifle);
      EXPECT_EQ(m_player->GetWeapon(0, 1)->GetEquipId(), kPistol);
      EXPECT_EQ(m_player->CountPickedWeapons(), 0);
      continue;
    }
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(m_player->GetWeapon(0, c.position)->GetEquipId(), kCarbine);
    EXPECT_EQ(m_player->GetWeapon(0, 1 - c.position)->GetEquipId(), c.position == 0 ? kPistol : kRifle);
    EXPECT_EQ(m_player->CountPickedWeapons(), 1);
    // The same gun again is ammunition for it, or nothing while it is full.
    EXPECT_TRUE(m_player->HoldsEquipId(kCarbine));
    EXPECT_EQ(m_player->PickUpWeapon(drop), 0);
    // Then it goes into the fighter's hand.
    Frames(15);
    ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
    EXPECT_EQ(m_player->GetCurrentWeapon()->GetEquipId(), kCarbine);
    // A respawn gives back the loadout's guns only.
    m_player->ResetForRespawn();
    EXPECT_EQ(m_player->CountPickedWeapons(), 0);
    EXPECT_EQ(m_player->GetWeapon(0, c.position)->GetEquipId(), c.position == 0 ? kRifle : kPistol);
    ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
    EXPECT_EQ(m_player->GetCurrentWeapon()->GetEquipId(), kRifle);
  }
}

// The rifle has a dropped form (drop 30): a device that is not the host
// asks the host to drop it where the fighter stands.
TEST_F(PlayerWeapons, AReplacedGunIsDroppedThroughTheHost) {
  CRecordingBattle battle(&m_calls);
  g_GameNeighbours.battle = &battle;
  m_room.m_bHost = false;
  ASSERT_EQ(BuildArmed({Gun(kRifle)}, 0, 255), 0) << m_log;
  battle.m_pLocalPlayer = m_player.get();
  CActorPlayer::SPickUpDrop drop;
  drop.m_nKind = 8;
  drop.SetGun(Gun(kCarbine, 51));
  m_room.m_Messages.clear();
  ASSERT_EQ(m_player->PickUpWeapon(drop), 1);
  ASSERT_EQ(m_room.m_Messages.size(), 2u);  // the switch, then the drop
  EXPECT_EQ(m_room.m_Messages[1].id, 302);
  SActorDropItemInit replaced;
  ASSERT_TRUE(ReadDropItemRecordBody(m_room.m_Messages[1].body.data(),
                                     static_cast<uint32_t>(m_room.m_Messages[1].body.size()), &replaced));
  EXPECT_EQ(replaced.m_nDropID, 30);
  EXPECT_EQ(replaced.m_GunInit.m_nGunId, static_cast<int32_t>(kRifle));
  EXPECT_FLOAT_EQ(replaced.m_vPos[0], 7.0f * kMetre);
  EXPECT_FLOAT_EQ(replaced.m_fReSpawnTime, g_GameSettings.f_Default_PlayerDropWeapon_KeepTime);
  g_GameNeighbours.battle = nullptr;
}

// Skills 4, 14, 16, 17 and 20 at +50 strengthen the fighter's guns.
TEST_F(PlayerWeapons, PassiveSkillsStrengthenTheGuns) {
  std::vector<SPlayerItem> skills;
  for (int32_t type : {4, 14, 16, 17, 20}) {
    SPlayerItem skill;
    skill.Init(type, 50, 0, 1);
    skills.push_back(skill);
  }
  ASSERT_EQ(BuildArmed({Gun(kCarbine)}, 0, 255, skills), 0) << m_log;
  EXPECT_FLOAT_EQ(m_player->GetDamageScale(), 1.5f);
  // Bullet time multiplies in the rage damage factor.
  CRecordingBattle battle(&m_calls);
  battle.m_bBulletTime = true;
  g_GameNeighbours.battle = &battle;
  g_GameSettings.f_Fd = 2.0f;
  EXPECT_FLOAT_EQ(m_player->GetDamageScale(), 3.0f);
  g_GameNeighbours.battle = nullptr;
  EXPECT_FLOAT_EQ(m_player->GetReloadTimeFactor(), 1.0f / 1.5f);
  EXPECT_FLOAT_EQ(m_player->GetPelletFactor(), 1.5f);
  EXPECT_FLOAT_EQ(m_player->GetBlastFactor(), 1.5f);
  ASSERT_NE(m_player->GetCurrentWeapon(), nullptr);
  EXPECT_EQ(m_player->GetCurrentWeapon()->GetReserveCapacity(), 135);
}

TEST_F(PlayerWeapons, CoinsAreTakenOnlyWhenTheDropHasSome) {
  ASSERT_EQ(Build(7.0f, 0.0f), 0) << m_log;
  CActorPlayer::SPickUpDrop coins;
  coins.m_nKind = 0;
  EXPECT_FALSE(m_player->CanPickUp(coins));
  EXPECT_EQ(m_player->PickUp(coins), 0);
  EXPECT_TRUE(m_battle.m_Sounds.empty());
  coins.m_nCount = 10;
  EXPECT_TRUE(m_player->CanPickUp(coins));
  EXPECT_EQ(m_player->GetPickUpKind(&coins), IPlayerControl::kPickItem);
  EXPECT_EQ(m_player->PickUp(coins), 1);
  EXPECT_EQ(m_player->GetBattleCoins(), 10);
  ASSERT_EQ(m_battle.m_Sounds.size(), 1u);
  EXPECT_EQ(m_battle.m_Sounds[0], "ui_pickup.ogg");
  EXPECT_EQ(m_player->GetPickUpKind(nullptr), IPlayerControl::kPickNone);
}

TEST_F(PlayerWeapons, HeldGunAmmunitionIsRefusedForLaunchers) {
  CRecordingWeaponHolder holder;
  CLauncherGun launcher;
  CGun carbine;
  const SGunInit init = Gun(kCarbine);
  ASSERT_EQ(launcher.Build(&init, &holder), 0);
  ASSERT_EQ(carbine.Build(&init, &holder), 0);
  EXPECT_FALSE(CActorPlayer::AcceptsAmmoDrop(launcher, 1));
  EXPECT_TRUE(CActorPlayer::AcceptsAmmoDrop(launcher, 9));
  EXPECT_TRUE(CActorPlayer::AcceptsAmmoDrop(carbine, 1));
  EXPECT_FALSE(CActorPlayer::AcceptsAmmoDrop(carbine, 2));
  g_GameSettings.n_FilterWeaponPickupAmmo_M134 = static_cast<int32_t>(kCarbine);
  EXPECT_FALSE(CActorPlayer::AcceptsAmmoDrop(carbine, 1));
  launcher.Release();
  carbine.Release();
}

// A box of ammunition is one clip per count for each gun that takes it.
TEST_F(PlayerWeapons, AmmunitionFillsTheReserveByClips) {
  ASSERT_EQ(BuildArmed({Gun(kCarbine)}, 0, 255), 0) << m_log;
  CBaseWeapon* gun = m_player->GetCurrentWeapon();
  ASSERT_NE(gun, nullptr);
  CActorPlayer::SPickUpDrop ammo;
  ammo.m_nKind = 1;
  ammo.m_nCount = 1;
  EXPECT_FALSE(m_player->CanPickUp(ammo));  // full
  gun->SetReserve(10);
  EXPECT_TRUE(m_player->CanPickUp(ammo));
  EXPECT_EQ(m_player->PickUp(ammo), 1);
  EXPECT_EQ(gun->GetReserve(), 40);
  // Pack 0, position 0, 30 rounds.
  ASSERT_EQ(m_room.m_Messages.size(), 1u);
  EXPECT_EQ(m_room.m_Messages[0].id, 8);
  const std::vector<uint8_t> body = {0, 0, 0, 0, 0, 30, 0, 0, 0};
  EXPECT_EQ(m_room.m_Messages[0].body, body);
}

TEST_F(PlayerWeapons, ShotsGoToTheBattlesBulletPool) {
  CBulletManager pool;
  ASSERT_EQ(BuildArmed({Gun(kCarbine)}, 0, 255), 0) << m_log;
  EXPECT_EQ(CActorPlayer::GetShotLauncher(), &pool);
  CRecordingLauncher launcher;
  CActorPlayer::SetShotLauncher(&launcher);
  Frames(20);  // drawn
  EXPECT_EQ(m_player->StartFire(), 0);
  Frames(10);
  EXPECT_EQ(m_player->StopFire(), 0);
  ASSERT_FALSE(launcher.m_Shots.empty());
  // From the fighter's hands (7 m along x, above its feet), along its look.
  const SGunShot& shot = launcher.m_Shots[0];
  EXPECT_NEAR(shot.m_vMuzzleWorld[0], 7.0f * kMetre, 1.0f * kMetre);
  EXPECT_GT(shot.m_vMuzzleWorld[1], 0.5f * kMetre);
  float muzzle[3];
  m_player->GetMuzzlePosition(muzzle);
  EXPECT_NEAR(muzzle[0], 7.0f * kMetre, 1.0f * kMetre);
  EXPECT_GE(m_player->Reload(), 0);
}

}  // namespace
