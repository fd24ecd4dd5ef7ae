/*
 * Takes a rage meter through an offline battle: full at the start, spent in bullet time, then
 * charging, and off in a versus match. The tests write global settings, move the meter by calls or
 * by Update, and read back its state and amount. Two of them also look beyond the meter, at the
 * time scale that the game system eases and at the sound values that bullet time changes.
 */
#include <gtest/gtest.h>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "VoEngine/src/sound/VoSoundSystem.h"
#include "ai/points/CRageSystem.h"

namespace {

// The rage meter of an offline battle on the test's game system (whose
// sound goes to the recording output), without a fighter: a full meter of
// 1000, usable above half of it.
class RageSystemTest : public GameSystemTest {
 protected:
  void SetUp() override {
    GameSystemTest::SetUp();
    g_GameSettings.f_MaxValue = 1000.0f;
    g_GameSettings.f_UseLimit = 0.5f;
    // Far shorter than one 1/30 s frame, so a single SystemFrame() completes the easing and the
    // time scale can be compared with its end value.
    g_GameSettings.f_Bullettime_TransitionTime = 0.001f;
    m_system->SetGameMode(CGameSystem::kModeSinglePlayerOffline);
    StartRunning();
    m_rage = std::make_unique<CRageSystem>();
    m_rage->Initialise();
  }
  void TearDown() override {
    m_rage.reset();
    GameSystemTest::TearDown();
  }
  // One frame of the game system: the time scale's easing steps.
  void SystemFrame() { m_system->Update(1.0f / 30.0f); }

  std::unique_ptr<CRageSystem> m_rage;
};

TEST_F(RageSystemTest, ABattleStartsFullAndBulletTimeNeedsMoreThanTheUseLimit) {
  EXPECT_EQ(m_rage->GetState(), IRageSystem::kRageFull);
  EXPECT_EQ(m_rage->GetRage(), 1000.0f);
  const struct {
    float rage;
    int state;
  } cases[] = {{500.0f, IRageSystem::kRageCharging}, {500.1f, IRageSystem::kRageBulletTime},
               {0.0f, IRageSystem::kRageCharging}, {1000.0f, IRageSystem::kRageBulletTime}};
  // TryActivate during bullet time would end it, so each round first returns to charging. The
  // limit is strict: 0.5 * 1000 = 500 stays charging, 500.1 starts bullet time. The result is 1
  // either way; only the state tells them apart.
  for (const auto& c : cases) {
    m_rage->Deactivate();
    m_rage->SetState(IRageSystem::kRageCharging);
    m_rage->SetRage(c.rage);
    EXPECT_EQ(m_rage->TryActivate(), 1) << c.rage;
    EXPECT_EQ(m_rage->GetState(), c.state) << c.rage;
  }
  // The button again ends bullet time.
  EXPECT_EQ(m_rage->TryActivate(), 1);
  EXPECT_EQ(m_rage->GetState(), IRageSystem::kRageCharging);
}

TEST_F(RageSystemTest, GainsWhileFullAreIgnoredAndProlongBulletTime) {
  g_GameSettings.i_HeadShotFactor = 20;
  g_GameSettings.f_Ki = 1.0f;
  g_GameSettings.f_Kf_A = 0.5f;
  // Below the maximum yet still full: SetRage does not work the state out from the amount. The gap
  // of 10 lets a wrongly accepted gain show.
  m_rage->SetRage(990.0f);
  ASSERT_EQ(m_rage->GetState(), IRageSystem::kRageFull);
  m_rage->OnHeadShotKill();
  m_rage->OnDamaged(5.0f);
  EXPECT_EQ(m_rage->GetRage(), 990.0f);
  ASSERT_EQ(m_rage->TryActivate(), 1);
  ASSERT_EQ(m_rage->GetState(), IRageSystem::kRageBulletTime);
  // The same kill counts in bullet time, and the meter stops at f_MaxValue.
  m_rage->OnHeadShotKill();
  EXPECT_FLOAT_EQ(m_rage->GetRage(), 1000.0f);
  EXPECT_EQ(m_rage->GetState(), IRageSystem::kRageBulletTime);
  EXPECT_EQ(m_rage->GetDamageFactor(), g_GameSettings.f_Fd);
  EXPECT_EQ(m_rage->GetSpawnRateFactor(), g_GameSettings.f_Fr);
  EXPECT_EQ(m_rage->GetSpawnCountFactor(), 1.0f);
}

TEST_F(RageSystemTest, TheDrainRunsInRealTime) {
  g_GameSettings.f_Bullettime_SlowRatio = 0.25f;
  g_GameSettings.f_CooldownRadio = 10.0f;
  ASSERT_EQ(m_rage->TryActivate(), 1);
  SystemFrame();
  ASSERT_FLOAT_EQ(m_system->GetTimeScale(), 0.25f);
  // Update takes scaled time: 1 s at scale 0.25 is 4 real seconds, which at 10 a second drains 40
  // of the 1000.
  m_rage->Update(1.0f);
  EXPECT_FLOAT_EQ(m_rage->GetRage(), 960.0f);
  // Emptied: bullet time ends and the time scale eases back.
  m_rage->Update(100.0f);
  // 100 / 0.25 * 10 = 4000 exceeds the 960 left, and the meter stops at zero.
  EXPECT_EQ(m_rage->GetRage(), 0.0f);
  EXPECT_EQ(m_rage->GetState(), IRageSystem::kRageCharging);
  SystemFrame();
  EXPECT_FLOAT_EQ(m_system->GetTimeScale(), 1.0f);
}

TEST_F(RageSystemTest, AVersusMatchHasNoRage) {
  m_system->SetGameMode(301);
  EXPECT_EQ(m_rage->GetState(), IRageSystem::kRageOff);
  EXPECT_EQ(m_rage->TryActivate(), 0);
  EXPECT_FALSE(m_rage->IsBulletTimeOn());
  // The 10 set while rage is off does not survive the change to campaign, which starts full.
  m_rage->SetRage(10.0f);
  m_system->SetGameMode(CGameSystem::kModeCampaign);
  EXPECT_EQ(m_rage->GetRage(), 1000.0f);
  EXPECT_EQ(m_rage->GetState(), IRageSystem::kRageFull);
}

TEST_F(RageSystemTest, BulletTimeSetsTheThreeDSoundAndFrequencyAndRestoresThem) {
  SGameSettings& s = g_GameSettings;
  s.f_dopplerscale = 1.5f;
  s.f_dopplerscale_bullettime = 4.0f;
  s.f_distancefactor = 2.0f;
  s.f_rolloffscale = 1.0f;
  s.f_rolloffscale_bullettime = 3.0f;
  s.f_MinDistance = 40.0f;
  s.f_MaxDistance = 900.0f;
  s.f_SoundFrequencyScale = 0.4f;
  ASSERT_NE(m_pOutput, nullptr);
  ASSERT_EQ(m_rage->TryActivate(), 1);
  EXPECT_FLOAT_EQ(m_pOutput->GetDopplerFactor(), 4.0f);
  EXPECT_FLOAT_EQ(Engine::CSoundSystem::GetMinDistance(), 40.0f);
  EXPECT_FLOAT_EQ(Engine::CSoundSystem::GetMaxDistance(), 900.0f);
  // Kept to compare after Deactivate, when the doppler factor has changed but this must not.
  const float bulletSpeed = m_pOutput->GetSpeedOfSound();
  Engine::CSoundSystem* sounds = Engine::GetEngine()->GetSoundSystem();
  ASSERT_NE(sounds, nullptr);
  EXPECT_FLOAT_EQ(sounds->GetFrequencyScale(), s.f_SoundFrequencyScale);
  m_rage->Deactivate();
  EXPECT_FLOAT_EQ(m_pOutput->GetDopplerFactor(), 1.5f);
  EXPECT_FLOAT_EQ(sounds->GetFrequencyScale(), 1.0f);
  // The distance factor is the same in both.
  EXPECT_FLOAT_EQ(m_pOutput->GetSpeedOfSound(), bulletSpeed);
}

}  // namespace
