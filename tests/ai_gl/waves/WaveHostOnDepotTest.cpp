// What the wave system does to the local fighter through the battle's wave
// host, on the depot battle: a won wave locks his control, look and fire
// until the report, a level script's lock stops his movement, and an
// endless battle's next wave starts his statistics again under his ids.
#include <gtest/gtest.h>

#include <cmath>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "ai/waves/CBattleWaveHost.h"

namespace {

class WaveHostOnDepotTest : public DepotBattleTest {
 protected:
  WaveHostOnDepotTest() : DepotBattleTest(64, 48) {}
  void SetUp() override {
    DepotBattleTest::SetUp();
    if (HasFatalFailure()) return;
    m_pFighter = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pFighter, nullptr);
    Frames(30);
    ASSERT_TRUE(m_pFighter->CanControl());
  }

  CBattleWaveHost m_host{&m_room};
  CActorPlayer* m_pFighter = nullptr;
};

TEST_F(WaveHostOnDepotTest, ALockedFighterNeitherMovesNorLooksNorFiresNorLevelsHisView) {
  g_GameSettings.f_PlayerAutoLevelTime = 0.2f;
  m_host.LockLocalPlayer(true);
  EXPECT_FALSE(m_pFighter->CanControl());
  EXPECT_EQ(m_pFighter->MoveByAxes(0.0f, 1.0f), 0);
  EXPECT_FALSE(m_pFighter->IsFireEnabled());
  const float yaw = m_pFighter->GetLookYaw();
  EXPECT_EQ(m_pFighter->Look(40.0f, 0.0f), 0);
  m_pFighter->Rotate(0.3f, 0.0f);
  const float pitch = m_pFighter->GetLookPitch();
  Frames(30);
  EXPECT_FLOAT_EQ(m_pFighter->GetLookYaw(), yaw);
  EXPECT_FLOAT_EQ(m_pFighter->GetLookPitch(), pitch);

  // Released, he looks and moves again and the view levels.
  m_host.LockLocalPlayer(false);
  EXPECT_TRUE(m_pFighter->CanControl());
  EXPECT_TRUE(m_pFighter->IsFireEnabled());
  EXPECT_EQ(m_pFighter->Look(40.0f, 0.0f), 1);
  EXPECT_NE(m_pFighter->GetLookYaw(), yaw);
  Frames(60);
  EXPECT_LT(std::fabs(m_pFighter->GetLookPitch()), std::fabs(pitch));
  EXPECT_NE(m_pFighter->MoveByAxes(0.0f, 1.0f), 0);
}

TEST_F(WaveHostOnDepotTest, ALevelScriptsMovementLockHoldsTheFighter) {
  CLevelDesign* design = GetLevelDesign();
  ASSERT_NE(design, nullptr);
  design->SetScriptValueB(1);
  EXPECT_FALSE(m_pFighter->CanControl());
  EXPECT_EQ(m_pFighter->MoveByAxes(0.0f, 1.0f), 0);
  design->SetScriptValueB(0);
  EXPECT_TRUE(m_pFighter->CanControl());
  EXPECT_NE(m_pFighter->MoveByAxes(0.0f, 1.0f), 0);
}

TEST_F(WaveHostOnDepotTest, ANewCountOfStatisticsKeepsTheFightersIds) {
  SBattleStatistics& stats = m_pFighter->GetStatistics();
  const uint64_t uid = stats.m_uUserId;
  const int32_t objectId = stats.m_nObjectId;
  ASSERT_EQ(objectId, m_pFighter->GetObjectId());
  stats.m_nKills = 4;
  stats.m_nDeaths = 1;
  stats.m_nCoins = 120;
  stats.RaiseBestCombo(3);
  m_host.ResetLocalPlayerStatistics();
  EXPECT_EQ(stats.m_nKills, 0);
  EXPECT_EQ(stats.m_nDeaths, 0);
  EXPECT_EQ(stats.m_nCoins, 0);
  EXPECT_EQ(stats.m_nBestCombo, 0);
  EXPECT_EQ(stats.m_uUserId, uid);
  EXPECT_EQ(stats.m_nObjectId, objectId);
}

}  // namespace
