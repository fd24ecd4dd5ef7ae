#pragma once
// The battle HUD on the depot level's running battle: the HUD registry
// builds its elements from the built layout, the UI kit of the tests finds
// its pictures in the given folder, and the fighter holds the laser rifle
// that lies at his feet when the battle starts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "Actor/src/world/CDropItemSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "UI/src/hud/CBattleHud.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/input/CPickWeaponUI.h"
#include "VoEngine/src/core/VoHashName.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/CMonster.h"
#include "ai/monster/CMonsterBattle.h"
#include "ai/points/CBattleServices.h"
#include "ai/room/CPlayerLifeServices.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/support/CTestUIKit.h"

class HudOnDepotBattle : public DepotBattleTest {
 protected:
  static constexpr int32_t kDroppedRifle = 30;
  static constexpr int32_t kDroppedLaserRifle = 31;
  static constexpr uint32_t kRifle = 10002;
  static constexpr uint32_t kLaserRifle = 10007;

  HudOnDepotBattle(int width, int height, const std::string& pictures)
      : DepotBattleTest(width, height), m_kit(pictures) {}
  void BeforeLoad() override {
    SetUIKit(&m_kit);
    g_GameNeighbours.hud = &m_hud;
    g_PlayerNeighbours.services = &m_services;
  }
  void SetUp() override {
    DepotBattleTest::SetUp();
    if (HasFatalFailure()) return;
    // The fire button takes touches only without automatic fire.
    g_GameOption.SetAutoFire(0);
    m_pFighter = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pFighter, nullptr);
    ASSERT_NE(m_hud.GetRegistry(), nullptr);
    // The laser rifle at his feet is his within a second.
    ASSERT_GT(FramesUntil(30, [&] { return m_pFighter->GetCurrentWeapon() != nullptr; }), 0);
    Frames(30);
  }
  void TearDown() override {
    DepotBattleTest::TearDown();
    SetUIKit(nullptr);
  }
  template <class Test>
  int FramesUntil(int n, Test test) {
    for (int i = 1; i <= n; ++i) {
      Frames(1);
      if (test()) return i;
    }
    return -1;
  }
  CBaseUI* Element(const char* name) const { return m_hud.GetRegistry()->FindUI(name); }
  const CVirtualInput::SVirtualKey* Key(const char* name) {
    return m_hud.GetInput().FindKey(Engine::HashName(name));
  }
  uint32_t HeldGun() const {
    const CBaseWeapon* weapon = m_pFighter->GetCurrentWeapon();
    return weapon != nullptr ? weapon->GetEquipId() : 0;
  }
  // A dropped gun spawned at his feet: he holds another, so it is offered
  // for a swap once the drops have scanned.
  void DropAtHisFeet(int32_t dropId, uint32_t gun) {
    SActorDropItemInit init;
    init.m_nDropID = dropId;
    for (int k = 0; k < 3; ++k) init.m_vPos[k] = m_pFighter->GetPositionRef()[k];
    init.m_GunInit.m_dwEquipID = gun;
    init.m_GunInit.m_bUsable = 1;
    CDropItemSystem* drops = CDropItemSystem::GetSingleton();
    ASSERT_NE(drops, nullptr);
    int spawned = 0;
    Quietly([&] { spawned = drops->Spawn(init, kNoCRID); });
    ASSERT_EQ(spawned, 1);
    ASSERT_GT(FramesUntil(60, [] { return IsWeaponPickable(); }), 0);
  }

  CTestUIKit m_kit;
  CBattleHud m_hud;
  CBattleServices m_services{&m_room};
  CActorPlayer* m_pFighter = nullptr;
};

// The same with the monsters' battle and the fighters' life services
// installed before the level loads: the AI manager's monsters tell the
// battle of their deaths, and the campaign's kills pay.
class HudOnDepotMonsterBattle : public HudOnDepotBattle {
 protected:
  using HudOnDepotBattle::HudOnDepotBattle;
  void BeforeLoad() override {
    HudOnDepotBattle::BeforeLoad();
    SetMonsterBattle(&m_monsters);
    g_PlayerNeighbours.life = &m_life;
  }
  void TearDown() override {
    HudOnDepotBattle::TearDown();
    SetMonsterBattle(nullptr);
  }
  // A monster of the content's demo melee row the distance ahead of the
  // fighter, along his view on the floor.
  CMonster* MonsterAhead(float metres) {
    constexpr float kMetre = 64.0f;
    float look[3];
    m_pFighter->GetViewDirection(look);
    const float* at = m_pFighter->GetPositionRef();
    const float flat = std::sqrt(look[0] * look[0] + look[2] * look[2]);
    const float ahead = flat > 0.001f ? metres * kMetre / flat : 0.0f;
    const float point[3] = {at[0] + look[0] * ahead, at[1], at[2] + look[2] * ahead};
    CAIManager* monsters = CAIManager::GetSingleton();
    if (monsters == nullptr) return nullptr;
    return dynamic_cast<CMonster*>(monsters->CreateMonster(point, 0.0f, kDemoMeleeCompound, GetLocalPSID(), 0, -1));
  }

  static constexpr int32_t kDemoMeleeCompound = 3010;
  CMonsterBattle m_monsters{&m_room};
  CPlayerLifeServices m_life{&m_room};
};
