#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Actor/src/living/SLivingObjInit.h"
#include "GameSystem/src/player/camera/CSlowCameraSystem.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "GameSystem/player/PlayerOnDepot.h"

namespace {

// A killed monster with its body and head dummies 60 and 100 above its
// feet: the show looks at the point 80 above them.
class CShownKill : public CLivingObj {
 public:
  uint8_t GetType() override { return GAMEOBJ_TYPE_MONSTER; }
};

// The fighter at (2, 0, 2) m facing +z with the game camera at its eye; the
// show pushes for 1 s, watches for 2 s and pulls back for 1 s, stopping one
// metre (64 units) before the target.
class SlowCameraTest : public PlayerOnDepot {
 protected:
  void SetUp() override {
    PlayerOnDepot::SetUp();
    g_GameSettings.f_ShowKill_CameraPushTime = 1.0f;
    g_GameSettings.f_ShowKill_WatchTime = 2.0f;
    g_GameSettings.f_ShowKill_CameraPullTime = 1.0f;
    g_GameSettings.f_ShowKill_WatchDistance = 64.0f;
    // Monsters take their runtime ids from the local seat's area.
    m_room.m_nLocalSeat = 0;
    ASSERT_EQ(Build(2.0f, 2.0f), 0);
    // On the ground, where he can act.
    Frames(10);
    m_camera.AttachBelow(m_player.get(), kKeyword_Camera);
    m_show = std::make_unique<CSlowCameraSystem>();
    m_show->Initialise();
  }
  void TearDown() override {
    m_show.reset();
    if (m_kill != nullptr) m_kill->Release();
    m_kill.reset();
    PlayerOnDepot::TearDown();
  }

  // The kill at (2, 0, z) m, stored as the show's target.
  void Kill(float z) {
    m_kill = std::make_unique<CShownKill>();
    SLivingObjInit init;
    ASSERT_EQ(m_kill->Build(&init, kNoCRID), 0);
    m_kill->AttachToScene(&m_map, nullptr);
    const float one[3] = {1.0f, 1.0f, 1.0f};
    const float noTurn[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float body[3] = {0.0f, 60.0f, 0.0f};
    const float head[3] = {0.0f, 100.0f, 0.0f};
    m_kill->AddDummyPoint(kKeyword_Target_Body, -1, one, body, noTurn);
    m_kill->AddDummyPoint(kKeyword_Target_Head, -1, one, head, noTurn);
    const float at[3] = {2.0f * kMetre, 0.0f, z * kMetre};
    m_kill->SetPosition(at);
    m_kill->Update(0.0f);
    m_show->SetTarget(static_cast<int32_t>(m_kill->GetCRID()));
    m_afTarget[0] = at[0];
    m_afTarget[1] = 80.0f;
    m_afTarget[2] = at[2];
  }

  bool Eased(const std::string& easing) const {
    for (const std::string& e : m_battle.m_Easings) {
      if (e == easing) return true;
    }
    return false;
  }

  // One battle frame of real seconds at the time scale.
  void ShowFrame() { m_show->Update(kFrame * m_battle.m_fTimeScale); }

  std::unique_ptr<CSlowCameraSystem> m_show;
  std::unique_ptr<CShownKill> m_kill;
  float m_afTarget[3] = {};
};

TEST_F(SlowCameraTest, AKillWithinTheWatchDistanceShowsNothingAndReleasesTheLocks) {
  Kill(2.5f);
  EXPECT_EQ(m_show->Start(), 0);
  EXPECT_TRUE(m_show->IsIdle());
  EXPECT_EQ(m_show->GetTarget(), -1);
  EXPECT_EQ(m_show->GetTotalTime(), 0.0f);
  EXPECT_TRUE(Eased("time 1 0.018"));
  EXPECT_TRUE(Eased("grey 0 0.0006"));
  EXPECT_EQ(m_camera.m_pActor, m_player.get());
  EXPECT_EQ(m_player->SetMoveInput(0.0f, 50.0f), 1);
  EXPECT_EQ(m_player->Look(10.0f, 0.0f), 1);
}

TEST_F(SlowCameraTest, APushTakesItsRealTimeAtATenthAndEndsAtTheStopPoint) {
  Kill(12.0f);
  m_battle.m_fTimeScale = 0.1f;
  float eye[3];
  ASSERT_TRUE(m_camera.GetWorldPosition(eye));
  EXPECT_FLOAT_EQ(m_show->GetTotalTime(), 4.0f);
  ASSERT_EQ(m_show->Start(), 1);
  EXPECT_TRUE(Eased("time 0.25 0.0006"));
  EXPECT_TRUE(Eased("grey 0.2 0.0006"));
  EXPECT_EQ(m_camera.m_pActor, nullptr);
  // While the show runs the fighter can neither move, turn nor fire.
  EXPECT_EQ(m_player->SetMoveInput(0.0f, 50.0f), 0);
  EXPECT_EQ(m_player->Look(10.0f, 0.0f), 0);
  EXPECT_NE(m_player->StartFire(), 0);

  // The stop point lies 64 units before the target on the line from the eye.
  float d[3];
  float length = 0.0f;
  for (int k = 0; k < 3; ++k) {
    d[k] = m_afTarget[k] - eye[k];
    length += d[k] * d[k];
  }
  length = std::sqrt(length);
  float stop[3];
  for (int k = 0; k < 3; ++k) stop[k] = m_afTarget[k] - d[k] / length * 64.0f;
  int frames = 0;
  while (m_show->GetState() == CSlowCameraSystem::kStatePush && frames < 100) {
    ShowFrame();
    ++frames;
  }
  // 30 frames of 1/30 s real time: the last one reaches the stop point.
  EXPECT_GE(frames, 29);
  EXPECT_LE(frames, 30);
  EXPECT_EQ(m_show->GetState(), CSlowCameraSystem::kStateWatch);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(m_camera.m_afFree[k], stop[k], 1e-2f) << k;
  EXPECT_EQ(m_player->SetMoveInput(0.0f, 50.0f), 0);
  EXPECT_EQ(m_player->Look(10.0f, 0.0f), 0);

  // Two seconds of watching and one of pulling back, in real time.
  for (int i = 0; i < 95 && !m_show->IsIdle(); ++i) ShowFrame();
  EXPECT_TRUE(m_show->IsIdle());
  EXPECT_EQ(m_camera.m_pActor, m_player.get());
  EXPECT_TRUE(Eased("time 1 0.018"));
  EXPECT_EQ(m_player->SetMoveInput(0.0f, 50.0f), 1);
}

TEST_F(SlowCameraTest, OnlyTheFirstKillIsKeptAndSwitchesAreNotedPerWave) {
  Kill(12.0f);
  const int32_t first = m_show->GetTarget();
  m_show->SetTarget(first + 100);
  EXPECT_EQ(m_show->GetTarget(), first);
  // No wave system: no wave's switch is on.
  m_show->SetSwitch(true, 1);
  EXPECT_FALSE(m_show->IsEnabledForWave());
  // The target gone, a running show ends at its next step.
  ASSERT_EQ(m_show->Start(), 1);
  m_show->Release();
  EXPECT_TRUE(m_show->IsIdle());
}

}  // namespace
