/*
 * Runs numbered script actions through a freshly loaded design and checks the value they return,
 * the trace they leave and the calls that reach the battle, wave and camera doubles. Run writes
 * the statements as script 1 next to one waypoint, loads that into the design and runs it, for an
 * actor or for nobody. The doubles append to the shared m_calls list, which tests read by prefix.
 * The playing sounds of the level design outlive a load, so runs within a test can build on each
 * other.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "Actor/support/WorldTestBed.h"
#include "GameSystem/design/DesignTestSupport.h"
#include "GameSystem/src/design/ScriptActions.h"
#include "GameSystem/system/BattleSystemDoubles.h"
#include "GameSystem/system/BattleWorldDoubles.h"

namespace {

using W = CLevelDesignWriter;

// Level scripts over the battle world of the tests: a level design and a
// plain one (whose design actors are the test's), the battle doubles with
// the waves, the tutorial and the game camera.
class ScriptBattleActionsTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallAll();
    g_GameNeighbours.battleWorld = &m_world;
    m_world.m_pGameCamera = &m_camera;
    m_battle.m_pWaves = &m_waves;
    // The plain design is handed its actions here; the level design runs its statements without
    // this call.
    RegisterScriptActions(&m_plain);
  }
  void TearDown() override {
    // The map holds bare pointers to actors of the world, so it is emptied before the base class
    // tears the world down.
    m_plain.DesignActors().clear();
    WorldTest::TearDown();
  }
  // Runs the statements as script 1 of the design for the actor.
  template <class Design>
  int32_t Run(Design& design, std::initializer_list<std::pair<int32_t, std::vector<W::SArg>>> statements,
              CActorBase* actor = nullptr) {
    Script script(1);
    for (const auto& statement : statements) script.Action(statement.first, statement.second);
    W writer;
    writer.AddWaypoint(Waypoint());
    writer.AddScript(script);
    EXPECT_EQ(design.Load(writer), 1);
    // Loading removed the design actors: the test's come back.
    if constexpr (std::is_same_v<Design, CActorDesign>) {
      // This has to be compiled for CActorDesign alone, as the using line there is what opens
      // DesignActors to the fixture.
      for (const auto& entry : m_PlainActors) design.DesignActors()[entry.first] = entry.second;
    }
    int32_t result = 0;
    Quietly([&] { result = design.RunScriptByID(1, actor); });
    return result;
  }
  static W::SWaypoint Waypoint() {
    W::SWaypoint waypoint;
    waypoint.id = 3;
    waypoint.position[0] = 64.0f;
    return waypoint;
  }
  int PlayingVoices() const {
    int count = 0;
    for (int voice = 0; voice < m_pOutput->GetVoiceCount(); ++voice) count += m_pOutput->GetVoice(voice).playing;
    return count;
  }

  class CActorDesign : public CTracingDesign<CPlainDesign> {
   public:
    using CGameDesign::DesignActors;
  };
  CActorDesign m_plain;
  std::map<int32_t, CActorBase*> m_PlainActors;
  CTracingDesign<CLevelDesign> m_level;
  CRecordingBattleWorld m_world{&m_calls};
  CRecordingCamera m_camera{&m_calls};
  CRecordingWaves m_waves{&m_calls};
};

TEST_F(ScriptBattleActionsTest, ActorActionsActOnTheActorTheScriptRunsFor) {
  CTestLiving* player = Make(GAMEOBJ_TYPE_PLAYER);
  CTestLiving* seven = Make();
  m_PlainActors[7] = seven;
  player->SetVisible(true);
  seven->SetVisible(true);
  // The actor passed in wins over the id argument: the player is hidden and not actor 7, while the
  // trace still prints the 7.
  Run(m_plain, {{20404, {W::Int(7), W::Int(0)}}}, player);
  EXPECT_EQ(player->IsVisible(), 0);
  EXPECT_EQ(seven->IsVisible(), 1);
  EXPECT_TRUE(m_plain.Traced("SetActorVisible(7, FALSE)\n"));

  // Run for nobody the id is looked up; an unknown one fails.
  Run(m_plain, {{20404, {W::Int(7), W::Int(0)}}, {20402, {W::Int(8)}}});
  EXPECT_EQ(seven->IsVisible(), 0);
  EXPECT_TRUE(m_plain.Traced("!IsActorVisible(8) Fail : invalid actor id = 8\n"));
}

TEST_F(ScriptBattleActionsTest, ATinyDirectionBecomesNone) {
  CTestLiving* actor = Make();
  m_PlainActors[2] = actor;
  // Plain normalising would turn the tiny x into 1; it must become 0 instead. The camera's (0, 3,
  // 4) has length 5 and becomes (0, 0.6, 0.8).
  Run(m_plain, {{20406, {W::Int(2), W::Float(0.000001f), W::Float(0.0f), W::Float(0.0f)}},
                {20605, {W::Float(0.0f), W::Float(3.0f), W::Float(4.0f)}}});
  EXPECT_EQ(actor->GetDirectionRef()[0], 0.0f);
  EXPECT_EQ(CallsStartingWith("camera "), (CallList{"camera SetDirection 0 0.6 0.8"}));
}

TEST_F(ScriptBattleActionsTest, ALoopingSoundPlaysOnceAndAnotherStartsAgain) {
  WriteSounds({"beep.wav"});
  auto channel = [&] { return m_level.GetSounds2D().empty() ? 0 : m_level.GetSounds2D().begin()->second.value; };
  Run(m_level, {{21200, {W::String("beep.wav"), W::Int(1)}}});
  const uint64_t looping = channel();
  ASSERT_NE(looping, 0u);
  // The same name asked for again with loop keeps its channel, though Run has loaded the design
  // anew in between.
  Run(m_level, {{21200, {W::String("beep.wav"), W::Int(1)}}});
  EXPECT_EQ(channel(), looping);
  EXPECT_EQ(PlayingVoices(), 1);
  // Without loop the running sound of that name gives way to a new one each time, so the channel
  // changes while one voice plays and one map entry stays.
  Run(m_level, {{21200, {W::String("beep.wav"), W::Int(0)}}});
  const uint64_t once = channel();
  EXPECT_NE(once, looping);
  Run(m_level, {{21200, {W::String("beep.wav"), W::Int(0)}}});
  EXPECT_NE(channel(), once);
  EXPECT_EQ(PlayingVoices(), 1);
  EXPECT_EQ(m_level.GetSounds2D().size(), 1u);
  // A 3D sound needs its waypoint.
  Run(m_level, {{21203, {W::String("beep.wav"), W::Int(9), W::Int(0)}}});
  EXPECT_TRUE(m_level.GetSounds3D().empty());
  // Without loop the name stops in both maps first.
  Run(m_level, {{21203, {W::String("beep.wav"), W::Int(3), W::Int(0)}}});
  EXPECT_EQ(m_level.GetSounds3D().size(), 1u);
  EXPECT_TRUE(m_level.GetSounds2D().empty());
}

TEST_F(ScriptBattleActionsTest, WavesStartAtTheFirstWaveAtLeast) {
  // A start wave of 0 is raised to 1. The arguments 9 and -2 reach the battle as 0 and 1.
  Run(m_level, {{21001, {W::Int(0)}}, {21006, {W::Int(4)}}, {21027, {W::Int(9), W::Int(-2)}}});
  EXPECT_EQ(CallsStartingWith("waves "), (CallList{"waves Build", "waves StartAt 1", "waves LoadWave 4 0.5"}));
  EXPECT_EQ(CallsStartingWith("battle SetSlowCamera"), (CallList{"battle SetSlowCameraWaveSwitch 0 1"}));
  m_waves.m_nWave = 2;
  m_waves.m_nState = IWaveSystem::kWaveVictory;
  EXPECT_EQ(Run(m_level, {{21018, {W::Int(2)}}}), 1);
  EXPECT_EQ(Run(m_level, {{21017, {W::Int(2)}}}), 0);
  // With no wave system the query answers 0 and leaves a trace that says so.
  m_battle.m_pWaves = nullptr;
  EXPECT_EQ(Run(m_level, {{21010, {W::Int(2)}}}), 0);
  EXPECT_TRUE(m_level.Traced("!IsCurrentWave Fail : no waves\n"));
}

TEST_F(ScriptBattleActionsTest, OnlyTheRadarIsClickedOutsideTraining) {
  m_hud.m_bRegistry = true;
  m_hud.m_bRadarKeyClicked = true;
  // The radar key counts as clicked in both runs, so the name alone decides the answer.
  EXPECT_EQ(Run(m_level, {{20315, {W::String("WeaponInfoUI")}}}), 0);
  EXPECT_EQ(Run(m_level, {{20315, {W::String("RadMapUI")}}}), 1);
}

TEST_F(ScriptBattleActionsTest, TheFarPlaneReportsWithTheNearPlanesText) {
  Run(m_level, {{20608, {W::Float(5000.0f)}}});
  EXPECT_TRUE(m_level.Traced("SetCameraZNear(5000.000000)\n"));
  EXPECT_EQ(CallsStartingWith("camera "), (CallList{"camera SetZFar 5000"}));
  m_world.m_pGameCamera = nullptr;
  Run(m_level, {{20608, {W::Float(1.0f)}}});
  EXPECT_TRUE(m_level.Traced("!SetCameraZNear(1.000000) Fail : invalid camera\n"));
}

TEST_F(ScriptBattleActionsTest, TheRadarHintOfTheTrainingIsReported) {
  Run(m_level, {{20320, {W::String("RadMapUI"), W::Int(15005)}}});
  // back() on an empty list is undefined, hence the ASSERT. Just the last event is compared, so
  // others may come before it.
  ASSERT_FALSE(m_platform.m_Events.empty());
  EXPECT_EQ(m_platform.m_Events.back(), "state_training_middle|");
}

TEST_F(ScriptBattleActionsTest, MissingObjectsFailWithoutAValue) {
  CTestTeach teach;
  EXPECT_EQ(Run(m_level, {{20905, {}}}), 0);
  // Queries answer 0 when their object is missing; these actions have no answer to give and return
  // SCRIPT_NO_VALUE.
  EXPECT_EQ(Run(m_level, {{20500, {W::Int(3)}}, {20502, {W::Float(1.0f), W::Float(2.0f)}}}), SCRIPT_NO_VALUE);
  EXPECT_TRUE(m_level.Traced("!SetPlayerPosition(3) Fail : invalid waypoint\n"));
  EXPECT_TRUE(m_level.Traced("!RotatePlayerView() Fail\n"));
  EXPECT_EQ(Run(m_level, {{21254, {W::Int(1)}}}), SCRIPT_NO_VALUE);
  EXPECT_TRUE(m_level.Traced("!ACTION_PlantDropItem(): malformed arguments\n"));
  m_battle.m_pTeach = &teach;
  teach.m_bExtra = true;
  EXPECT_EQ(Run(m_level, {{20905, {}}}), 1);
  EXPECT_EQ(Run(m_level, {{21302, {W::Int(0)}}}), 0);
  teach.m_nStep = 4;
  EXPECT_EQ(Run(m_level, {{21302, {W::Int(0)}}}), 1);
}

TEST_F(ScriptBattleActionsTest, PausingAndResumingTraceTheirSwitch) {
  // The trace shows the opposite of the argument: 1 prints FALSE and 0 prints TRUE.
  Run(m_level, {{21250, {W::Int(1)}}});
  EXPECT_TRUE(m_level.Traced("ACTION_GamePause(FALSE)\n"));
  Run(m_level, {{21250, {W::Int(0)}}});
  EXPECT_TRUE(m_level.Traced("ACTION_GamePause(TRUE)\n"));
  // Ends a pause the last run may have left, so that it does not reach beyond this test.
  GameSystem()->Resume();
}

}  // namespace
