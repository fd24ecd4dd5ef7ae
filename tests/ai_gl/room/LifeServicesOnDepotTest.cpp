// The fighters' life services on the depot battle, as the program installs
// them: a kill in the arena reaches the room's kill feed with the gun's
// silhouette, the fighters' records give their kill signatures, the arena's
// difficulty switches the hostile bots' brains (and only theirs), and a
// death in arena versus makes the revive-now offer.
#include <gtest/gtest.h>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/fighter/ReviveNowOffer.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "ai/brain/CAIBase.h"
#include "ai/player/CAIActorPlayer.h"
#include "ai/room/CPlayerLifeServices.h"

namespace {

constexpr int32_t kBotSeat = 40;
constexpr int64_t kBotUid = 4040;
constexpr int32_t kLaserRifle = 10007;

class LifeServicesOnDepotTest : public DepotBattleTest {
 protected:
  LifeServicesOnDepotTest() : DepotBattleTest(64, 48) {}
  void SetUp() override {
    DepotBattleTest::SetUp();
    if (HasFatalFailure()) return;
    g_PlayerNeighbours.life = &m_life;
    m_pFighter = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pFighter, nullptr);
  }
  void TearDown() override {
    DepotBattleTest::TearDown();
    ClearReviveNowOffer();
  }

  // A bot of the team the metres ahead of the fighter, another seat and
  // user for each.
  CAIActorPlayer* Bot(int index, int32_t team, float metres) {
    CAIActorPlayer* bot = m_neighbours.CreateAIPlayer(kBotSeat + index, InitAhead(kBotUid + index, metres));
    if (bot != nullptr) bot->SetTeam(team);
    return bot;
  }
  // The fighter dies of one shot of the bot's gun.
  void ShotBy(CActorPlayer* bot) {
    SDamagePara hit;
    hit.m_fDamage = 1.0e6f;
    hit.m_nHitPart = SDamagePara::kHitTrunk;
    hit.m_nWeaponID = kLaserRifle;
    hit.m_AttackerCRID = static_cast<int32_t>(bot->GetCRID());
    hit.m_OwnerCRID = hit.m_AttackerCRID;
    hit.m_nAttackerLevel = 1;
    m_pFighter->TakeDamage(hit);
    ASSERT_EQ(m_pFighter->GetLifeState(), CActorPlayer::kDead);
  }

  CPlayerLifeServices m_life{&m_room};
  CActorPlayer* m_pFighter = nullptr;
};

TEST_F(LifeServicesOnDepotTest, AnArenaKillReachesTheFeedWithTheGunsSilhouette) {
  m_battle->System().SetGameMode(202);
  CAIActorPlayer* bot = Bot(0, 1, 9.0f);
  ASSERT_NE(bot, nullptr);
  ASSERT_NO_FATAL_FAILURE(ShotBy(bot));
  ASSERT_FALSE(m_room.GetKillNotices().empty());
  const SKillNotice& notice = m_room.GetKillNotices().front();
  EXPECT_EQ(notice.m_nWeaponId, kLaserRifle);
  const int32_t icon = GetGunIconID(m_battle->System().GetTableMng(), kLaserRifle);
  EXPECT_GT(icon, 0);
  EXPECT_EQ(notice.m_nKillIcon, icon);
  // The kill-streak aircraft have their own, by type.
  EXPECT_EQ(m_life.GetKillIcon(2, true), g_GameSettings.n_SilhouetteID_UCLV);
  EXPECT_EQ(m_life.GetKillIcon(40000, false), -1);
}

TEST_F(LifeServicesOnDepotTest, AFightersKillSignatureIsHisRecordsSpecialTextAndSound) {
  CWebSaveSystem* store = m_battle->System().GetWebSaveSystem();
  ASSERT_NE(store, nullptr);
  SWebSavePlayerData* mine = store->GetPlayerDataPtr(static_cast<int64_t>(m_pFighter->GetPlayerInfo().m_uUserId));
  ASSERT_NE(mine, nullptr);
  mine->m_nSpecialText = 80004;
  mine->m_nSpecialSound = 80023;
  int32_t text = 0;
  int32_t sound = 0;
  ASSERT_TRUE(m_life.GetKillSignature(m_pFighter, &text, &sound));
  EXPECT_EQ(text, 80004);
  EXPECT_EQ(sound, 80023);
  // A bot whose user has no record has none.
  CAIActorPlayer* bot = Bot(0, 1, 9.0f);
  ASSERT_NE(bot, nullptr);
  EXPECT_FALSE(m_life.GetKillSignature(bot, &text, &sound));
}

TEST_F(LifeServicesOnDepotTest, TheArenasDifficultySwitchesOnlyTheHostileBots) {
  ASSERT_EQ(m_pFighter->GetTeam(), 2);
  CAIActorPlayer* enemy = Bot(0, 1, 9.0f);
  CAIActorPlayer* mate = Bot(1, 2, 6.0f);
  ASSERT_NE(enemy, nullptr);
  ASSERT_NE(mate, nullptr);
  auto* enemyBrain = dynamic_cast<CAIBase*>(enemy->GetAI());
  auto* mateBrain = dynamic_cast<CAIBase*>(mate->GetAI());
  ASSERT_NE(enemyBrain, nullptr);
  ASSERT_NE(mateBrain, nullptr);
  const int32_t before = mateBrain->GetDesc().m_nId;
  const int32_t harder = g_GameSettings.n_AIPlayer_BaseMonsterID + 7;
  ASSERT_NE(before, harder);
  m_life.SwitchHostileBots(harder);
  EXPECT_EQ(enemyBrain->GetDesc().m_nId, harder);
  EXPECT_EQ(mateBrain->GetDesc().m_nId, before);
}

TEST_F(LifeServicesOnDepotTest, ADeathInArenaVersusMakesTheReviveNowOffer) {
  ClearReviveNowOffer();
  m_battle->System().SetGameMode(202);
  CAIActorPlayer* bot = Bot(0, 1, 9.0f);
  ASSERT_NE(bot, nullptr);
  ASSERT_NO_FATAL_FAILURE(ShotBy(bot));
  EXPECT_EQ(GetReviveNowOffer(), 1);
  m_life.ShowReviveTimer(false);
  EXPECT_EQ(GetReviveNowOffer(), 0);
}

}  // namespace
