/*
 * Checks three pieces of battle state: the tutorial flags, the screen fade, and the video playback
 * that waits for that fade. The fade and the video are ticked by hand as separate objects, so a
 * test advances the fade first and then updates the video, which looks at the fade to choose its
 * next state. Played names reach a hook that appends them to a global list. The last test takes
 * the same path through the process-wide instances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/config/SGameSettings.h"
#include "ai/points/CPlayVideoSystem.h"
#include "ai/points/CScreenFadeSystem.h"
#include "ai/points/CTeachSystem.h"
#include "ai/points/ProcessHooks.h"

namespace {

TEST(TeachSystem, ResetValuesAndTheScriptsView) {
  CTeachSystem teach;
  EXPECT_FALSE(teach.HasPickedWeapon());
  EXPECT_EQ(teach.GetStep(), -1);
  EXPECT_EQ(teach.GetTrainingAutoFire(), 1);
  teach.SetPickedWeapon(10001);
  EXPECT_TRUE(teach.HasPickedWeapon());
  EXPECT_TRUE(teach.HasPickedWeapon(10001));
  EXPECT_FALSE(teach.HasPickedWeapon(10002));
  teach.AddMonsterKills(2);
  teach.AddMonsterKills(3);
  EXPECT_EQ(teach.GetKillCount(), 5);
  // Both views reach the same state under different names: SetTurnFlag(1) is read back as
  // GetScriptedPlacement(), and SetAimAssistRequest(0) turns GetTrainingAutoFire() from 1 to 0.
  ITeachSystem& scripts = teach;
  scripts.SetTurnFlag(1);
  scripts.SetAimAssistRequest(0);
  teach.SetReloaded(1);
  teach.SetAimedTargetKind(4);
  teach.SetBulletTimeEnded(1);
  EXPECT_EQ(teach.GetScriptedPlacement(), 1);
  EXPECT_EQ(teach.GetTrainingAutoFire(), 0);
  EXPECT_TRUE(scripts.IsActionDone() && scripts.IsAimedAtTarget() && scripts.IsExtraFlagSet());
  EXPECT_EQ(teach.Initialise(), 0);
  EXPECT_FALSE(scripts.IsActionDone() || scripts.IsAimedAtTarget() || scripts.IsExtraFlagSet());
  EXPECT_EQ(teach.GetMonsterKills(), 0);
  EXPECT_EQ(teach.GetScriptedPlacement(), 0);
  EXPECT_EQ(teach.GetTrainingAutoFire(), 1);
  EXPECT_EQ(CTeachSystem::GetSingleton(), &teach);
}

// The opacity moves with the share of the time gone by, whatever the time.
TEST(ScreenFade, OpacityFollowsTheElapsedShare) {
  const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  struct Case {
    int mode;
    float time;
    float step;
    // Expected opacity after one step: step / time towards the colour, 1 - step / time away from
    // it, kept within 0 and 1. One second of 4 gives 0.25 or 0.75; 0.6 of 0.5 seconds away gives
    // 0.
    float alpha;
  } cases[] = {
      {CScreenFadeSystem::kModeTowards, 3.0f, 0.0f, 0.0f},  {CScreenFadeSystem::kModeTowards, 3.0f, 1.5f, 0.5f},
      {CScreenFadeSystem::kModeTowards, 2.0f, 1.0f, 0.5f},  {CScreenFadeSystem::kModeTowards, 4.0f, 1.0f, 0.25f},
      {CScreenFadeSystem::kModeAway, 4.0f, 1.0f, 0.75f},    {CScreenFadeSystem::kModeAway, 0.5f, 0.6f, 0.0f},
      {CScreenFadeSystem::kModeTowards, 0.0f, 0.01f, 1.0f},
  };
  for (const Case& c : cases) {
    CScreenFadeSystem fade;
    fade.Start(1, c.mode, c.time, black);
    // Even the case with time 0 is unfinished until its first Advance.
    EXPECT_FALSE(fade.IsFinished());
    fade.Advance(c.step);
    EXPECT_NEAR(fade.GetColour()[3], c.alpha, 1e-5f) << c.mode << " " << c.time << " " << c.step;
  }
}

TEST(ScreenFade, ReachesTheColourAndStaysThere) {
  // The alpha of 0.3 tells the caller's colour from the computed opacity: a finished run shows
  // 1.0, while the unknown mode below leaves 0.3.
  const float red[4] = {1.0f, 0.0f, 0.0f, 0.3f};
  CScreenFadeSystem fade;
  EXPECT_TRUE(fade.IsFinished());
  fade.Start(1, CScreenFadeSystem::kModeTowards, 3.0f, red);
  EXPECT_FLOAT_EQ(fade.GetColour()[3], 0.0f);
  // Three steps use up the 3 seconds exactly, and a remainder of 0 is not finished yet. The extra
  // 0.01 takes it below zero, after which the time left reads -1.
  for (int i = 0; i < 3; ++i) fade.Advance(1.0f);
  EXPECT_FALSE(fade.IsFinished());
  fade.Advance(0.01f);
  EXPECT_TRUE(fade.IsFinished());
  EXPECT_FLOAT_EQ(fade.GetColour()[3], 1.0f);
  EXPECT_FLOAT_EQ(fade.GetTimeLeft(), -1.0f);
  EXPECT_TRUE(fade.IsActive());
  // Another mode changes nothing; an inactive start is finished at once.
  fade.Start(1, 5, 1.0f, red);
  fade.Advance(2.0f);
  EXPECT_FLOAT_EQ(fade.GetColour()[3], 0.3f);
  fade.Start(0, CScreenFadeSystem::kModeAway, 0.5f, red);
  EXPECT_TRUE(fade.IsFinished());
  EXPECT_FLOAT_EQ(fade.GetColour()[3], 1.0f);
}

std::vector<std::string> g_Played;
// The hook receives only the name, so calls are gathered in a global that SetUp must clear. Null
// is spelled out because a std::string cannot be built from it.
void RecordVideo(const char* name) { g_Played.push_back(name != nullptr ? name : "(null)"); }

class PlayVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Played.clear();
    g_GameSettings = SGameSettings();
    m_video.SetVideoHook(RecordVideo);
  }
  void TearDown() override { g_GameSettings = SGameSettings(); }
  CScreenFadeSystem m_fade;
  // Declared after m_fade, whose address it takes, so the fade is built first and destroyed last.
  CPlayVideoSystem m_video{&m_fade};
};

TEST_F(PlayVideo, DarkensThenHandsTheNameOnEveryFrame) {
  g_GameSettings.f_BlackScreenFadeInTime_PlayVideo = 2.0f;
  g_GameSettings.f_BlackScreenFadeOutTime = 0.7f;
  m_video.PlayWithGameSettings("intro");
  EXPECT_EQ(m_video.GetState(), CPlayVideoSystem::kDarkening);
  EXPECT_FLOAT_EQ(m_video.GetBrighteningTime(), 0.7f);
  EXPECT_EQ(m_fade.GetMode(), CScreenFadeSystem::kModeTowards);
  m_fade.Advance(1.0f);
  m_video.Update(1.0f);
  EXPECT_EQ(m_video.GetState(), CPlayVideoSystem::kDarkening);
  // 1.0 + 1.1 passes the 2.0 seconds, so the next Update switches to playing. That update does not
  // call the hook yet; the two after it do.
  m_fade.Advance(1.1f);
  m_video.Update(1.1f);
  EXPECT_EQ(m_video.GetState(), CPlayVideoSystem::kPlaying);
  m_video.Update(0.1f);
  m_video.Update(0.1f);
  EXPECT_EQ(g_Played, (std::vector<std::string>{"intro", "intro"}));
  // The same name again changes nothing; another one is only stored.
  m_video.Play("intro");
  EXPECT_EQ(m_video.GetState(), CPlayVideoSystem::kPlaying);
  std::string other = "outro";
  m_video.Play(other.c_str());
  other = "xxxxx";  // the script's text may change; the copy stays
  m_video.Update(0.1f);
  EXPECT_EQ(g_Played.back(), "outro");
  m_video.Reset();
  EXPECT_EQ(m_video.GetState(), CPlayVideoSystem::kIdle);
  EXPECT_EQ(m_video.GetName(), nullptr);
  m_video.Update(0.1f);
  EXPECT_EQ(g_Played.size(), 3u);
}

TEST_F(PlayVideo, NoDarkeningPlaysAtOnceAndANullNameNothing) {
  m_video.Play(nullptr);
  EXPECT_EQ(m_video.GetState(), CPlayVideoSystem::kIdle);
  m_video.SetFadeTimes(0.0001f, 0.0f);
  m_video.Play("clip");
  EXPECT_EQ(m_video.GetState(), CPlayVideoSystem::kPlaying);
  EXPECT_TRUE(m_fade.IsFinished());
  EXPECT_EQ(CPlayVideoSystem::GetSingleton(), &m_video);
}

}  // namespace

namespace {

TEST(ProcessHooks, TheVideoDarkensThroughTheProcessFade) {
  CPlayVideoSystem* video = GetProcessVideoPlayback();
  ASSERT_EQ(video, GetProcessVideoPlayback());
  video->Reset();
  video->SetFadeTimes(1.0f, 0.0f);
  video->Play("process");
  EXPECT_EQ(video->GetState(), CPlayVideoSystem::kDarkening);
  EXPECT_FALSE(GetProcessScreenFade()->IsFinished());
  GetProcessScreenFade()->Advance(1.5f);
  // A step of 0 is enough: the finished fade, not the video's own time, brings on the playing
  // state.
  video->Update(0.0f);
  EXPECT_EQ(video->GetState(), CPlayVideoSystem::kPlaying);
  video->Reset();
}

}  // namespace
