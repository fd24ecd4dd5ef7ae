// The depot level through the game system: the fighter who dies and
// respawns carries the loadout his player record holds then (a gun put in
// his bag during the battle comes with the next life), not the one he
// entered the battle with.
#include <gtest/gtest.h>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem_gl/system/DepotBattleTest.h"

namespace {

constexpr int32_t kRifleMerchandise = 100002;
constexpr uint32_t kRifle = 10002;
constexpr int32_t kRifleItem = 7702;

class DepotRespawnLoadoutTest : public DepotBattleTest {
 protected:
  DepotRespawnLoadoutTest() : DepotBattleTest(64, 48) {}
};

TEST_F(DepotRespawnLoadoutTest, ARespawnedFighterCarriesHisRecordsLoadoutAsItIsThen) {
  CActorPlayer* fighter = CActorPlayer::GetLocalPlayer();
  ASSERT_NE(fighter, nullptr);
  Frames(5);
  CWebSaveSystem* store = m_battle->System().GetWebSaveSystem();
  ASSERT_NE(store, nullptr);
  SWebSavePlayerData* mine = store->GetPlayerDataPtr(static_cast<int64_t>(fighter->GetPlayerInfo().m_uUserId));
  ASSERT_NE(mine, nullptr);
  for (int position = 0; position < 2; ++position) {
    const CBaseWeapon* held = fighter->GetWeapon(fighter->GetPack(), position);
    ASSERT_TRUE(held == nullptr || held->GetEquipId() != kRifle);
  }

  // A rifle is bought into the bag in use while he fights.
  SWebSaveGunInfo rifle;
  rifle.m_nUserItemId = kRifleItem;
  ASSERT_GE(rifle.InitFromMerchandise(kRifleMerchandise), 0);
  mine->AddGun(rifle);
  const int32_t bagKey = mine->m_nCurrentBagKey;
  mine->SetBag(0, mine->GetBagId(bagKey), 0, bagKey, kRifleItem, 0, 0, 0, 0);

  SDamagePara hit;
  hit.m_fDamage = 1.0e6f;
  hit.m_nHitPart = SDamagePara::kHitTrunk;
  hit.m_nAttackerLevel = 1;
  fighter->TakeDamage(hit);
  ASSERT_EQ(fighter->GetLifeState(), CActorPlayer::kDead);
  ASSERT_EQ(fighter->RespawnAndRevive(true), 1);
  Frames(5);
  EXPECT_EQ(fighter->GetLifeState(), CActorPlayer::kAlive);
  EXPECT_EQ(fighter->GetPack(), bagKey);
  const CBaseWeapon* first = fighter->GetWeapon(fighter->GetPack(), 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetEquipId(), kRifle);
  ASSERT_NE(fighter->GetCurrentWeapon(), nullptr);
  EXPECT_EQ(fighter->GetCurrentWeapon()->GetEquipId(), kRifle);
}

}  // namespace
