/*
 * Drives CGameSystem frame by frame with Update and checks what reaches the current state and the
 * neighbour doubles. Most neighbours write a line to the shared m_calls list, so the tests compare
 * both which calls were made and their order, and clear the list after the set-up to leave out its
 * lines. Other tests cover pausing, time scaling, touches, entering and leaving a battle, game
 * modes and language codes. A test that needs a running frame calls StartRunning or StartWithState
 * first, since before the start a frame moves little more than the clock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/system/GameSystemFixture.h"

namespace {

class GameSystemUpdateTest : public GameSystemTest {
 protected:
  // A running game system with a current state that keeps its steps.
  CTestState* StartWithState() {
    // The state goes in after the start. Once EnterBattleState returns 1 the game system owns it
    // and deletes it on leaving the battle, so the returned pointer is good only until then. The
    // state reports its deletion in m_calls.
    StartRunning();
    auto* state = new CTestState("GameState", &m_calls);
    EXPECT_EQ(m_system->EnterBattleState(state), 1);
    return state;
  }
};

TEST_F(GameSystemUpdateTest, BeforeStartOnlyTheClockRuns) { ExpectOnlyTheClockRuns(); }

TEST_F(GameSystemUpdateTest, TheStepIsClampedButTheClockIsNot) {
  CTestState* state = StartWithState();
  struct SCase {
    float dt;
    double clock;
    float step;
  };
  // The clock adds up the raw frame times: 2.5, then 2.501, then 2.521. The state's step is held
  // between 1/120 and 1 second, so 2.5 becomes 1, 0.001 becomes 1/120 and 0.02 passes unchanged.
  const SCase cases[] = {{2.5f, 2.5, 1.0f}, {0.001f, 2.501, 1.0f / 120.0f}, {0.02f, 2.521, 0.02f}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.dt);
    // Emptied each round, so that the one entry found below belongs to this frame.
    state->m_Updates.clear();
    m_system->Update(c.dt);
    EXPECT_NEAR(m_system->GetGameTime(), c.clock, 1e-6);
    ASSERT_EQ(state->m_Updates.size(), 1u);
    EXPECT_FLOAT_EQ(state->m_Updates[0], c.step);
  }
}

TEST_F(GameSystemUpdateTest, ADelayedPauseCountsScaledTime) {
  StartRunning();
  // One update takes the time scale to 0.5.
  m_system->StartTimeScaleEasing(0.5f, 1.0f / 30.0f);
  m_system->SetPauseDelay(2.0f);
  // Each frame counts 0.5 x 0.5 = 0.25 seconds, so the delay of 2 runs out on frame 8. The easing
  // has to come before the countdown within an update: if the first frame counted its full 0.5,
  // the pause would already come on frame 7.
  for (int frame = 1; frame <= 8; ++frame) {
    SCOPED_TRACE(frame);
    m_system->Update(0.5f);
    EXPECT_FLOAT_EQ(m_system->GetTimeScale(), 0.5f);
    EXPECT_EQ(m_system->IsPaused(), frame == 8 ? 1 : 0);
  }
  // A delay that has run out reads -1, which means that no pause is pending.
  EXPECT_FLOAT_EQ(m_system->GetPauseDelay(), -1.0f);

  m_system->Resume();
  m_system->SetPauseDelay(2.0f);
  m_system->Update(0.5f);
  // Resume also cancels a pending delay. The ten frames below count 10 x 0.25 = 2.5 scaled
  // seconds, more than the whole delay, so a delay that survived would pause the game.
  m_system->Resume();
  for (int frame = 0; frame < 10; ++frame) m_system->Update(0.5f);
  EXPECT_EQ(m_system->IsPaused(), 0);
}

TEST_F(GameSystemUpdateTest, TimeScaleEasingTakesThirtyUpdatesWhateverTheFrameTime) {
  StartRunning();
  m_system->StartTimeScaleEasing(0.2f, 1.0f);
  const float frameTimes[] = {0.016f, 0.5f, 0.001f};
  // The easing counts updates, not seconds: a duration of 1 is 30 updates. Over these 29 updates
  // the 0.5 second frames alone add up to 5 seconds, yet the easing is still running. The inverse
  // scale keeps its old value of 1 until the last update sets it to 1 / 0.2 = 5.
  for (int update = 1; update < 30; ++update) {
    m_system->Update(frameTimes[update % 3]);
    ASSERT_EQ(m_system->IsTimeScaleEasing(), 1) << update;
    ASSERT_FLOAT_EQ(m_system->GetInvTimeScale(), 1.0f) << update;
  }
  m_system->Update(0.016f);
  EXPECT_EQ(m_system->IsTimeScaleEasing(), 0);
  EXPECT_FLOAT_EQ(m_system->GetTimeScale(), 0.2f);
  EXPECT_FLOAT_EQ(m_system->GetInvTimeScale(), 5.0f);
}

TEST_F(GameSystemUpdateTest, TheStateGetsTheStepTimesTheTimeScale) {
  CTestState* state = StartWithState();
  m_system->StartTimeScaleEasing(0.5f, 1.0f / 30.0f);
  m_system->Update(0.1f);
  ASSERT_EQ(state->m_Updates.size(), 1u);
  // The new scale already applies in the update that reaches it: 0.1 x 0.5 = 0.05.
  EXPECT_FLOAT_EQ(state->m_Updates[0], 0.05f);
}

TEST_F(GameSystemUpdateTest, OneRunningFrameDrivesTheNeighboursInOrder) {
  InstallAll();
  m_room.m_bClient = true;
  m_room.m_bConnected = true;
  m_platform.m_bGamepad = 1;
  // The interval is shorter than the 0.1 second frame, so a single update is enough to reach the
  // records store.
  g_GameSettings.f_WebSaveSystemUpdateInterval = 0.05f;
  StartWithState();
  m_calls.clear();
  m_system->Update(0.1f);
  // Physics results are collected before the room's battle update, and the next physics step
  // starts after the virtual input. CTestState keeps its steps in its own list and not in m_calls,
  // so this order does not fix where the state's own update falls.
  const CallList expected = {"room TickServerHeartbeat 0.1",
                             "hud PollGamepad 0.1",
                             "room UpdateClient 0.1",
                             "records Update 0.1",
                             "battle WaitPhysicsResults",
                             "room RoomCountdownTick 0.1",
                             "room RoomBattleUpdate 0.1 0.1",
                             "hud UpdateVirtualInput 0.1",
                             "battle AdvancePhysics 0.1",
                             "battle UpdateMilitarySupport 0.1",
                             "preview Update 0.1"};
  EXPECT_EQ(m_calls, expected);
}

TEST_F(GameSystemUpdateTest, APausedFrameKeepsTheClockRoomAndRecordsButNotTheBattle) {
  InstallAll();
  m_room.m_bClient = true;
  m_room.m_bConnected = true;
  g_GameSettings.f_WebSaveSystemUpdateInterval = 0.05f;
  CTestState* state = StartWithState();
  Quietly([&] { m_system->Pause(); });
  m_calls.clear();
  m_system->Update(0.1f);
  EXPECT_TRUE(state->m_Updates.empty());
  // The heartbeat, the client and the countdown go on while paused; RoomBattleUpdate is the room
  // call that drops out.
  EXPECT_EQ(CallsStartingWith("room"),
            (CallList{"room TickServerHeartbeat 0.1", "room UpdateClient 0.1", "room RoomCountdownTick 0.1"}));
  EXPECT_EQ(CallsStartingWith("records"), (CallList{"records Update 0.1"}));
  EXPECT_TRUE(CallsStartingWith("hud").empty());
  EXPECT_TRUE(CallsStartingWith("battle WaitPhysicsResults").empty());
  EXPECT_TRUE(CallsStartingWith("battle AdvancePhysics").empty());

  // Editing the HUD layout keeps the input and the HUD going.
  m_hud.m_bRegistry = true;
  // The game stays paused here; the editing flag alone lets these two HUD calls through.
  m_hud.m_bCustomising = 1;
  m_calls.clear();
  m_system->Update(0.1f);
  EXPECT_EQ(CallsStartingWith("hud"), (CallList{"hud UpdateVirtualInput 0.1", "hud UpdateHudRegistry 0.1"}));
}

TEST_F(GameSystemUpdateTest, ALostConnectionIsReportedOnceAndOnlyWhenFlagged) {
  InstallAll();
  StartRunning();
  m_room.m_bClient = true;
  m_room.m_bLost = true;
  m_system->Update(0.1f);  // never connected: nothing
  m_room.m_bConnected = true;
  // The system has to see a connected frame first. The report comes on the change from connected
  // to not connected while the lost flag is set, and the second disconnected frame must not repeat
  // it.
  m_system->Update(0.1f);
  m_room.m_bConnected = false;
  m_system->Update(0.1f);
  m_system->Update(0.1f);
  EXPECT_EQ(CallsStartingWith("ui NotifySocketDisconnected"), (CallList{"ui NotifySocketDisconnected 1"}));

  // The same change from connected to disconnected, now with the lost flag down, stays silent.
  m_calls.clear();
  m_room.m_bLost = false;
  m_room.m_bConnected = true;
  m_system->Update(0.1f);
  m_room.m_bConnected = false;
  m_system->Update(0.1f);
  EXPECT_TRUE(CallsStartingWith("ui NotifySocketDisconnected").empty());
}

TEST_F(GameSystemUpdateTest, TheLevelLoadHookFiresWhenItsDelayRunsOut) {
  InstallAll();
  StartRunning();
  // The hook loads for a logged-in user, from the store the system made.
  ASSERT_NE(m_system->GetWebSaveSystem(), nullptr);
  m_system->GetWebSaveSystem()->Init();
  m_system->GetWebSaveSystem()->AddPlayerData(7, true);
  // The delay of 0.5 has 0.2 left after the first frame and runs out in the second. The third
  // frame shows that the hook does not fire again.
  m_system->SetLevelLoadDelay(0.5f);
  m_system->Update(0.3f);
  EXPECT_TRUE(CallsStartingWith("ui OpenLevelLoadingScene").empty());
  m_system->Update(0.3f);
  m_system->Update(0.3f);
  EXPECT_EQ(CallsStartingWith("ui OpenLevelLoadingScene"), (CallList{"ui OpenLevelLoadingScene"}));
}

TEST_F(GameSystemUpdateTest, TheDebugTextIsComposedOnlyWhenAsked) {
  InstallAll();
  m_room.m_bClient = true;
  m_room.m_nReceived = 120;
  m_room.m_nSent = 64;
  StartRunning();
  // With the debug mode off, the text stays empty although the traffic numbers are already set.
  m_system->Update(0.1f);
  EXPECT_TRUE(m_hud.m_sDebugText.empty());
  m_system->SetDebugMode(1);
  m_system->Update(0.1f);
  EXPECT_NE(m_hud.m_sDebugText.find("FPS="), std::string::npos);
  EXPECT_NE(m_hud.m_sDebugText.find("Recv=120B Send=64B"), std::string::npos);
}

TEST_F(GameSystemUpdateTest, TouchesAreTurnedByTheOrientation) {
  InstallAll();
  StartRunning();
  // The corners are inclusive, so this is a 1024 x 768 view. Orientation 2 swaps the sides, which
  // makes the width 768; the touch at (100, 50) then lands at x = 768 - 50 = 718 and y = 100.
  m_system->SetViewport(0, 0, 1023, 767);
  m_system->SetOrientation(2);
  EXPECT_EQ(m_system->GetScreenWidth(), 768);
  m_system->TouchBegan(100.0f, 50.0f, 1);
  EXPECT_EQ(m_calls.back(), "hud TouchBegan 718 100 1");

  // ScreenToTouch has to undo TouchToScreen for each orientation from 0 to 4, so a change to one
  // needs the matching change to the other.
  for (int orientation = 0; orientation <= 4; ++orientation) {
    SCOPED_TRACE(orientation);
    m_system->SetOrientation(orientation);
    float x = 100.0f, y = 50.0f;
    m_system->TouchToScreen(&x, &y);
    m_system->ScreenToTouch(&x, &y);
    EXPECT_FLOAT_EQ(x, 100.0f);
    EXPECT_FLOAT_EQ(y, 50.0f);
  }

  // Paused, touches are dropped unless the HUD layout is being edited.
  m_system->SetOrientation(0);
  Quietly([&] { m_system->Pause(); });
  m_calls.clear();
  m_system->TouchMoved(10.0f, 20.0f, 2);
  EXPECT_TRUE(m_calls.empty());
  m_hud.m_bRegistry = true;
  m_hud.m_bCustomising = 1;
  m_system->Update(0.1f);
  m_system->TouchEnded(10.0f, 20.0f, 2);
  // The paused update above makes HUD calls of its own, so only the last line is compared.
  EXPECT_EQ(m_calls.back(), "hud TouchEnded 10 20 2");
}

TEST_F(GameSystemUpdateTest, PauseReleasesTheTouchKeysAndSilencesTheActors) {
  InstallAll();
  StartRunning();
  m_calls.clear();
  m_system->Pause();
  // The whole list is compared: pausing makes these two calls in this order and reaches no other
  // recording neighbour.
  EXPECT_EQ(m_calls, (CallList{"hud ReleaseTouchKeys", "ui StopAllActorSounds"}));
  EXPECT_EQ(m_system->IsNotPaused(), 0);
}

TEST_F(GameSystemUpdateTest, TheRenderPassesGoToTheCurrentStateAndThePreview) {
  InstallAll();
  CTestState* state = StartWithState();
  m_system->Render3D(0.25f, -1);
  m_system->DrawOverlay(0.5f, -1);
  EXPECT_EQ(state->m_Renders, (std::vector<float>{0.25f}));
  EXPECT_EQ(state->m_Overlays, (std::vector<float>{0.5f}));
  // The preview gets the frame time and the second argument as they were passed in. The prefix
  // filter leaves out the lines from the start.
  EXPECT_EQ(CallsStartingWith("preview Render3D"), (CallList{"preview Render3D 0.25 -1"}));
}

TEST_F(GameSystemUpdateTest, ExitBattleEndsTheBattleInOrder) {
  InstallAll();
  struct SCase {
    int mode;
    int reason;
    const char* room;
  };
  // The mode and the reason choose how the room is left: 301 ends the room battle, while 101 keeps
  // the players for reason 1 and resets the room for reason 0.
  const SCase cases[] = {{301, 0, "room EndRoomBattle"},
                         {101, 1, "room EndBattleKeepPlayers"},
                         {101, 0, "room ResetRoom"}};
  StartRunning();
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.room);
    Quietly([&] { m_system->SetGameMode(c.mode); });
    // A new state for each round, because ExitBattle deletes the one it leaves.
    ASSERT_EQ(m_system->EnterBattleState(new CTestState("GameState", &m_calls)), 1);
    m_calls.clear();
    EXPECT_EQ(m_system->ExitBattle(c.reason), 1);
    // Pending records are discarded before the state is deleted; the runtime ids are cleared after
    // it, and then the room is left. Only the room line differs between the cases.
    const CallList expected = {"battle ResetMilitarySupportBattles", "records DiscardPending",
                               "state deleted GameState", "battle ClearRuntimeIds", c.room, "records RemoveQueued"};
    EXPECT_EQ(m_calls, expected);
    EXPECT_EQ(m_system->GetBattleState(), nullptr);
    EXPECT_EQ(m_system->GetStateManager()->GetCurrentState(), nullptr);
  }
}

TEST_F(GameSystemUpdateTest, ASecondBattleStateIsRefused) {
  CTestState first;
  CTestState second;
  CGameStateManager* states = m_system->GetStateManager();
  EXPECT_EQ(states->RegisterState("GameState", &first), 1);
  // States are kept by name, so a second one called "GameState" is refused even though it is
  // another object.
  EXPECT_EQ(states->RegisterState("GameState", &second), 0);
  EXPECT_EQ(states->SetCurrentState("GameState"), 1);
  EXPECT_EQ(states->GetCurrentState(), &first);
  // Refused: the caller keeps it.
  auto third = std::make_unique<CTestState>();
  EXPECT_EQ(m_system->EnterBattleState(third.get()), 0);
  // This state lives on the stack, so the manager has to let go of it before the test body ends;
  // otherwise it would keep a dangling pointer into TearDown.
  states->UnregisterState(&first);
}

TEST_F(GameSystemUpdateTest, GameModesAreNamedAndClassified) {
  struct SCase {
    int mode;
    int stored;
    const char* line;
    bool offline, weak, realTime, versus, offlineOrCampaign;
  };
  // A negative mode is stored as -1, while the unknown 7 is stored as it is; both count as
  // offline. The last column is narrower than the offline one: it holds for 0 and 101, but not for
  // -1 or 7.
  const SCase cases[] = {
      {-5, -1, "当前游戏模式为无效模式！！！\n", true, false, false, false, false},
      {0, 0, "当前游戏模式为离线模式:SinglePlayer_Offline\n", true, false, false, false, true},
      {101, 101, "当前游戏模式为弱联网模式:SinglePlayer_Campaign\n", false, true, false, false, true},
      {202, 202, "当前游戏模式为弱联网模式:SinglePlayer_Arena_VS\n", false, true, false, true, false},
      {301, 301, "当前游戏模式为实时联网模式:MultiPlayer_VS\n", false, false, true, true, false},
      {302, 302, "当前游戏模式为实时联网模式:MultiPlayer_Cooperation\n", false, false, true, false, false},
      {7, 7, "当前游戏模式为离线模式:None\n", true, false, false, false, false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.mode);
    m_console.m_Lines.clear();
    m_system->SetGameMode(c.mode);
    EXPECT_EQ(m_system->GetGameMode(), c.stored);
    // SetGameMode prints exactly one line, compared byte for byte, so the Chinese text here must
    // match the game's own strings.
    EXPECT_EQ(m_console.m_Lines, (std::vector<std::string>{c.line}));
    EXPECT_EQ(m_system->IsOfflineMode(), c.offline);
    EXPECT_EQ(m_system->IsWeakOnlineMode(), c.weak);
    EXPECT_EQ(m_system->IsRealTimeOnlineMode(), c.realTime);
    EXPECT_EQ(m_system->IsVersusMode(), c.versus);
    EXPECT_EQ(m_system->IsOfflineOrCampaignMode(), c.offlineOrCampaign);
  }
}

TEST_F(GameSystemUpdateTest, LanguageCodesAndSmallFonts) {
  EXPECT_STREQ(m_system->GetLanguageCodeByIndex(3), "ja_JP");
  // An index past the list gives null instead of a default language, and so does the stored option
  // 9 below. Callers have to check for it.
  EXPECT_EQ(m_system->GetLanguageCodeByIndex(5), nullptr);
  g_GameOption.SetLanguage(2);
  EXPECT_STREQ(m_system->GetLanguageCode(), "zh_TW");
  g_GameOption.SetLanguage(9);
  EXPECT_EQ(m_system->GetLanguageCode(), nullptr);
  EXPECT_STREQ(m_system->GetSmallFontName("ko_KR"), "ko_KR_littlefont.font");
  // ko_KR has a small font of its own; en_US and the unlisted fr_FR fall back to the zh_CN one.
  EXPECT_STREQ(m_system->GetSmallFontName("en_US"), "zh_CN_littlefont.font");
  EXPECT_STREQ(m_system->GetSmallFontName("fr_FR"), "zh_CN_littlefont.font");
}

TEST_F(GameSystemUpdateTest, StartRestartsThePreviewAndDropsAStoreThatCannotWork) {
  InstallAll();
  // A store whose Init fails is shut down and taken out of g_GameNeighbours, so later frames find
  // a null pointer there. The start itself still succeeds.
  m_records.m_nInitResult = -1;
  StartRunning();
  EXPECT_EQ(CallsStartingWith("records"), (CallList{"records Init", "records Shutdown"}));
  EXPECT_EQ(g_GameNeighbours.playerRecords, nullptr);
  EXPECT_EQ(CallsStartingWith("preview"), (CallList{"preview Restart"}));
  EXPECT_EQ(CallsStartingWith("battle"), (CallList{"battle ClearMilitarySupport"}));
  EXPECT_EQ(m_system->IsRunning(), 1);
}

}  // namespace
