#include <gtest/gtest.h>

#include "ios/AnalyticsBridge.h"
#include "ios/GameEntryGlue.h"
#include "platform/app/CManualClock.h"
#include "tests/ios/ShellTestDoubles.h"

namespace {

// The pause and resume hooks and the frame tick, called as the director
// calls them, with a game of stand-ins and a clock the test moves.
class BackgroundHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&m_clock);
    StartAnalytics();
    ResetGameEntryGlue();
    InstallGameEntry(&m_game, &m_services);
    SetMasterVolumeControl(&m_volume);
  }
  void TearDown() override {
    // The glue holds plain pointers to members of this fixture, so they are taken out before the
    // fixture is destroyed.
    InstallGameEntry(nullptr, nullptr);
    SetMasterVolumeControl(nullptr);
    ResetGameEntryGlue();
    platform::SetClock(nullptr);
  }
  std::vector<SLoggedEvent> Events() { return ReadAnalyticsEvents(GetAnalyticsLogPath(), "second"); }

  // Declared first, so the folder exists before SetUp starts the analytics that log into it.
  ScopedSaveFolder m_folder{"hooks"};
  platform::CManualClock m_clock;
  FakeGameSystem m_game;
  FakeGameServices m_services;
  FakeMasterVolume m_volume;
};

// The only chance to notice the time-out here is the resume itself: 40 seconds pass against a
// limit of 6 with no tick in between.
TEST_F(BackgroundHooksTest, ARealTimeMatchLeftTooLongIsAbandonedOnReturnEvenWithoutTicks) {
  m_services.inRoom = true;
  m_services.timeOutSeconds = 6;
  m_game.hasLevel = true;
  m_game.levelMode = 301;
  m_game.levelNumberValue = 17;
  m_game.rulesState = 3;

  OnDirectorPause();
  EXPECT_EQ(GetBackgroundTimeOut(), 6.0f);
  m_clock.AdvanceSeconds(40.0);  // no display-link ticks came meanwhile
  OnDirectorResume();

  std::vector<SLoggedEvent> events = Events();
  ASSERT_EQ(CountEvents(events, "state_rtmp_level_BGTimeout"), 1);
  // The time-out event is the last one logged, and its label is the level number, 17.
  EXPECT_EQ(events.back().event, "state_rtmp_level_BGTimeout");
  EXPECT_EQ(events.back().payload, "17");
  EXPECT_EQ(m_services.disconnects, 1);
  EXPECT_EQ(m_services.lastDisconnectMode, 0);
  EXPECT_EQ(m_services.notices, std::vector<int>{2});
  EXPECT_TRUE(m_services.pauseScenes.empty());
  // -1 means that no time-out is running, which is also what keeps the later tick from
  // disconnecting again.
  EXPECT_EQ(GetBackgroundTimeOut(), -1.0f);

  // Later frames do not abandon it a second time.
  OnDirectorFrameTick(0.5f, -1);
  EXPECT_EQ(m_services.disconnects, 1);
}

// The two ticks add up to only 1/30 of a second of frame time, but the clock shows 3 and then 7
// seconds away. The disconnect at the second tick therefore has to come from the clock, and
// neither the third tick nor the resume may repeat it.
TEST_F(BackgroundHooksTest, TicksWhileAwayAbandonTheMatchOnceByTheWallClock) {
  m_services.inRoom = true;
  OnDirectorPause();
  // Background ticks carry the last frame time, far less than what passes.
  m_clock.AdvanceSeconds(3.0);
  OnDirectorFrameTick(1.0f / 60, -1);
  EXPECT_EQ(m_services.disconnects, 0);
  m_clock.AdvanceSeconds(4.0);
  OnDirectorFrameTick(1.0f / 60, -1);
  EXPECT_EQ(m_services.disconnects, 1);
  OnDirectorFrameTick(1.0f / 60, -1);
  OnDirectorResume();
  EXPECT_EQ(m_services.disconnects, 1);
  std::vector<SLoggedEvent> events = Events();
  ASSERT_EQ(CountEvents(events, "state_rtmp_level_BGTimeout"), 1);
  for (const SLoggedEvent& event : events) {
    // Not in a battle: an empty label.
    if (event.event == "state_rtmp_level_BGTimeout") {
      EXPECT_EQ(event.payload, "");
    }
  }
}

TEST_F(BackgroundHooksTest, ATimelyReturnKeepsTheMatch) {
  m_services.inRoom = true;
  OnDirectorPause();
  m_clock.AdvanceSeconds(5.0);
  OnDirectorResume();
  EXPECT_EQ(m_services.disconnects, 0);
  EXPECT_EQ(GetBackgroundTimeOut(), -1.0f);
  // A tick of 10 seconds is longer than the time-out, yet it does nothing because the resume has
  // already switched the time-out off.
  OnDirectorFrameTick(10.0f, -1);
  EXPECT_EQ(m_services.disconnects, 0);
}

struct SReturnCase {
  const char* name;
  bool hasLevel;
  int mode;
  int rulesState;
  bool loadingShown;
  bool runningBefore;
  bool pauseSceneOpened;
  bool gameRunningAfter;
};

TEST_F(BackgroundHooksTest, WhatTheReturnDoesDependsOnWhereThePlayerIs) {
  const SReturnCase cases[] = {
      {"campaign battle playing", true, 1, 3, false, true, true, false},
      {"campaign battle counting down", true, 1, 2, false, true, false, false},
      {"campaign battle while loading", true, 1, 3, true, true, false, false},
      {"real-time match", true, 302, 3, false, true, false, true},
      // The lobby resumes a game system that was paused.
      {"lobby", false, 0, 0, false, false, false, true},
  };
  for (const SReturnCase& c : cases) {
    SCOPED_TRACE(c.name);
    m_game.hasLevel = c.hasLevel;
    m_game.levelMode = c.mode;
    m_game.rulesState = c.rulesState;
    m_game.running = c.runningBefore;
    m_services.loadingShown = c.loadingShown;
    // The fakes are shared by all cases, so a pause scene opened by an earlier case has to be
    // forgotten.
    m_services.pauseScenes.clear();

    OnDirectorPause();
    EXPECT_EQ(IsInBackground(), 1);
    m_clock.AdvanceSeconds(12.0);
    OnDirectorResume();
    EXPECT_EQ(IsInBackground(), 0);
    EXPECT_EQ(!m_services.pauseScenes.empty(), c.pauseSceneOpened);
    if (c.pauseSceneOpened) {
      EXPECT_EQ(m_services.pauseScenes[0], c.mode);
    }
    // A campaign battle stays stopped after the return, whether or not a pause scene opened; the
    // real-time match and the lobby run on.
    EXPECT_EQ(m_game.running, c.gameRunningAfter);
  }
}

// Being away for 42.5 seconds is reported as 42 whole seconds to the game and in the event labels,
// while the role timer gets the full 42.5.
TEST_F(BackgroundHooksTest, SoundIsMutedWhileAwayAndTheTimeAwayIsCounted) {
  m_game.training = true;
  OnDirectorPause();
  EXPECT_EQ(m_volume.volume, 0.0f);
  m_clock.AdvanceSeconds(42.5);
  OnDirectorResume();
  EXPECT_EQ(m_volume.volume, 0.8f);
  EXPECT_EQ(m_game.backgroundSeconds, 42);
  EXPECT_FLOAT_EQ(m_services.lastRoleTimerSeconds, 42.5f);
  EXPECT_EQ(m_services.recordSaves, 1);

  std::vector<SLoggedEvent> events = Events();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].event, "state_goto_background");
  EXPECT_EQ(events[0].payload, "Lobby");
  EXPECT_EQ(events[1].event, "state_training_goto_background");
  EXPECT_FALSE(events[1].hasPayload);
  EXPECT_EQ(events[2].event, "state_goto_foreground");
  EXPECT_EQ(events[2].payload, "42");
  EXPECT_EQ(events[3].event, "state_training_back_foreground");
  EXPECT_EQ(events[3].payload, "42");
}

}  // namespace
