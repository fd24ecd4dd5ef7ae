/*
 * Runs script actions by number and checks their effects, results and trace text. A test builds
 * scripts with the writer, loads them into m_design and calls RunScriptByID; the registered
 * actions then change design records, the render system or the game state. Traces collect in
 * m_design.m_Traces, where a leading "!" marks an error. Actions have to be registered before a
 * script runs, and the tests about loading levels also need content and a level loaded first.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSystem/design/DesignTestSupport.h"
#include "GameSystem/src/design/ScriptActions.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/system/BattleWorldDoubles.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "VoEngine/src/core/VoEngine.h"

namespace {

using W = CLevelDesignWriter;

// The actions over a design of the test's own that traces, on a game system
// with a silent device and, where asked, the demo level's battle state.
class ScriptActionsTest : public GameSystemTest {
 protected:
  void SetUp() override {
    GameSystemTest::SetUp();
    // Comes after the base SetUp, which prepares the game system the actions work on. Registration
    // belongs to the design object and survives its loads, so once per test is enough.
    RegisterScriptActions(&m_design);
  }
  void TearDown() override {
    // The system is shut down before the base fixture takes down what it set up.
    Quietly([&] { m_system->Exit(); });
    GameSystemTest::TearDown();
  }
  // Loads a new design holding just these scripts and runs one with a null second argument. EXPECT
  // is used since the ASSERT macros return without a value and cannot be used in a function that
  // returns one.
  int32_t Run(std::initializer_list<Script> scripts, int32_t id = 1) {
    EXPECT_EQ(m_design.Load(Scripts(scripts)), 1);
    return m_design.RunScriptByID(id, nullptr);
  }
  void LoadTriggers() {
    W writer;
    for (int32_t id : {4, 5}) {
      W::STrigger trigger;
      trigger.id = id;
      trigger.flags = 0x0009;
      trigger.period = 3.0f;
      writer.AddTrigger(trigger);
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(m_design.Load(writer), 1);
  }
  static W::SArg I(int32_t value) { return W::Int(value); }
  static W::SArg F(float value) { return W::Float(value); }

  CTracingDesign<CPlainDesign> m_design;
};

TEST_F(ScriptActionsTest, SetTriggerFlagsKeepsTheLowSixteenBits) {
  LoadTriggers();
  Script script(1);
  // 0x10021 has bit 16 set, which does not fit the 16 flag bits; 0x0021 is what remains.
  script.Action(20107, {I(4), I(0x10021)});
  W writer;
  W::STrigger trigger;
  trigger.id = 4;
  writer.AddTrigger(trigger);
  writer.AddScript(script);
  ASSERT_EQ(m_design.Load(writer), 1);
  // A script that ends without a Return or an answering question gives SCRIPT_NO_VALUE, which is
  // how a run of plain setters finishes.
  EXPECT_EQ(m_design.RunScriptByID(1, nullptr), SCRIPT_NO_VALUE);
  EXPECT_EQ(m_design.FindTrigger(4)->m_uFlags, 0x0021);
  ASSERT_FALSE(m_design.m_Traces.empty());
  // Compares only the first 30 characters, up to "Ti", because the rest of the line is not fixed
  // by this test.
  EXPECT_EQ(m_design.m_Traces.back().compare(0, 30, "SetTriggerFlags(4, 0x0021), Ti"), 0) << m_design.m_Traces.back();
}

TEST_F(ScriptActionsTest, TriggerAndWaypointSettersChangeOnlyTheirRecord) {
  W writer;
  for (int32_t id : {4, 5}) {
    W::STrigger trigger;
    trigger.id = id;
    trigger.flags = 0x0008;
    trigger.period = 3.0f;
    writer.AddTrigger(trigger);
  }
  W::SWaypoint waypoint;
  waypoint.id = 30;
  waypoint.flags = 0x0100;
  writer.AddWaypoint(waypoint);
  // All setters run in one script, in order. The last one names trigger 99, which does not exist,
  // so its error is the final trace and does not disturb the earlier changes.
  writer.AddScript(Script(1)
                       .Action(20101, {I(4), I(1)})
                       .Action(20102, {I(4), I(77)})
                       .Action(20103, {I(4), F(1.0f), F(2.0f), F(3.0f)})
                       .Action(20104, {I(4), I(78)})
                       .Action(20105, {I(4), F(0.5f), F(0.5f), F(0.5f)})
                       .Action(20106, {I(5), F(9.0f)})
                       .Action(20201, {I(30), I(1)})
                       .Action(20202, {I(30), I(12)})
                       .Action(20203, {I(30), F(4.0f), F(5.0f), F(6.0f)})
                       .Action(20101, {I(99), I(1)}));
  ASSERT_EQ(m_design.Load(writer), 1);
  // A load leaves the elapsed time at 0, so it is set to 2 here to make the reset by action 20106
  // visible.
  m_design.FindTrigger(5)->m_fElapsed = 2.0f;
  EXPECT_EQ(m_design.RunScriptByID(1, nullptr), SCRIPT_NO_VALUE);
  const SDesignTrigger* four = m_design.FindTrigger(4);
  // Activation sets only the lowest bit: 0x0008 becomes 0x0009, and below the waypoint's 0x0100
  // becomes 0x0101.
  EXPECT_EQ(four->m_uFlags, 0x0009);
  EXPECT_EQ(four->m_nScriptId, 77);
  EXPECT_EQ(four->m_nConditionScriptId, 78);
  EXPECT_FLOAT_EQ(four->m_Centre[2], 3.0f);
  EXPECT_FLOAT_EQ(four->m_HalfExtent[0], 0.5f);
  EXPECT_FLOAT_EQ(m_design.FindTrigger(5)->m_fPeriod, 9.0f);
  // Changing the period also restarts the timer; otherwise the 2 seconds already counted would
  // carry over into the new period of 9.
  EXPECT_FLOAT_EQ(m_design.FindTrigger(5)->m_fElapsed, 0.0f);
  const SDesignWaypoint* point = m_design.FindWaypoint(30);
  EXPECT_EQ(point->m_uFlags, 0x0101);
  EXPECT_EQ(point->m_nScriptId, 12);
  EXPECT_FLOAT_EQ(point->m_Position[1], 5.0f);
  EXPECT_EQ(m_design.m_Traces.back(), "!SetTriggerActive(99, TRUE) Fail : invalid trigger id = 99\n");
}

TEST_F(ScriptActionsTest, SetFogColorDividesBy255OnTheRenderSystem) {
  // Colour parts may be integers or floats; both are divided by 255, so 128 gives about 0.50196.
  // The fourth component is not an argument and is set to 1.
  EXPECT_EQ(Run({Script(1).Action(20018, {I(255), I(128), F(0.0f)})}), SCRIPT_NO_VALUE);
  // The cast confirms that the engine uses the silent device, whose recorded colour is read below.
  auto* device = dynamic_cast<CSilentDevice*>(Engine::GetEngine()->GetRenderSystem());
  ASSERT_NE(device, nullptr);
  EXPECT_FLOAT_EQ(device->m_afFogColour[0], 1.0f);
  EXPECT_NEAR(device->m_afFogColour[1], 0.50196f, 1e-5f);
  EXPECT_FLOAT_EQ(device->m_afFogColour[2], 0.0f);
  EXPECT_FLOAT_EQ(device->m_afFogColour[3], 1.0f);
  EXPECT_EQ(m_design.m_Traces.back(), "SetFogColor(1.000000, 0.501961, 0.000000)\n");
}

TEST_F(ScriptActionsTest, QuestionsEndConditionsAndMalformedStatementsFail) {
  LoadTriggers();
  W writer;
  W::STrigger trigger;
  trigger.id = 4;
  trigger.flags = 1;
  writer.AddTrigger(trigger);
  // A question ends the script with its own answer, so each Return here holds the opposite value
  // to show that it is not reached. Script 1 asks about a missing trigger and gives 0 despite
  // Return(1); script 2 finds trigger 4 active and gives 1 despite Return(0).
  writer.AddScript(Script(1).Action(20100, {I(99)}).Return(1));
  writer.AddScript(Script(2).Action(20100, {I(4)}).Return(0));
  writer.AddScript(Script(3).Action(20051, {I(2)}).Return(0));
  // A wrong argument type gives no answer, so the run goes on and Return(1) supplies the result.
  // Script 6 does the same with a fog colour whose second part is text.
  writer.AddScript(Script(4).Action(20100, {W::String("4")}).Return(1));
  writer.AddScript(Script(5).Action(20000, {W::String("iPhone4")}));
  writer.AddScript(Script(6).Action(20018, {I(1), W::String("x"), I(2)}).Return(1));
  ASSERT_EQ(m_design.Load(writer), 1);
  EXPECT_EQ(m_design.RunScriptByID(1, nullptr), 0);
  EXPECT_EQ(m_design.m_Traces.back().find("!IsTriggerActive(99) Fail : invalid trigger id = 99, time="), 0u)
      << m_design.m_Traces.back();
  EXPECT_EQ(m_design.RunScriptByID(2, nullptr), 1);
  // RunScript answers with the called script's result.
  EXPECT_EQ(m_design.RunScriptByID(3, nullptr), 1);
  // A string where the id should be: a fail trace and no value.
  EXPECT_EQ(m_design.RunScriptByID(4, nullptr), 1);
  EXPECT_EQ(m_design.RunScriptByID(5, nullptr), 1);
  EXPECT_EQ(m_design.m_Traces.back(), "IsDeviceType(iPhone4) == TRUE\n");
  EXPECT_EQ(m_design.RunScriptByID(6, nullptr), 1);
  ASSERT_GE(m_design.m_Traces.size(), 2u);
  // The failure is the second-to-last trace because the run continued and one more line was traced
  // after it.
  EXPECT_EQ(m_design.m_Traces[m_design.m_Traces.size() - 2].front(), '!');
}

TEST_F(ScriptActionsTest, LoadLevelDesignKeepsADesignWithContentUnlessForced) {
  Quietly([&] { m_system->LoadResourceFromPath(ZORVO_CONTENT_DIR); });
  // A failed ASSERT inside the lambda leaves only the lambda; the null check on the state below is
  // what stops the test.
  Quietly([&] { ASSERT_EQ(m_system->LoadLevelById(1006, 0), 1); });
  CGameStateBase* state = m_system->GetStateManager()->GetCurrentState();
  ASSERT_NE(state, nullptr);
  // The second argument is the force flag. With 0 a design that already has content is kept and
  // the trace says "No"; with 1 it is loaded again.
  EXPECT_EQ(Run({Script(1).Action(10100, {W::String("demo.level"), I(0)})}), SCRIPT_NO_VALUE);
  EXPECT_EQ(m_design.m_Traces.back(), "No LoadLevelDesign(demo.level)\n");
  Quietly([&] { EXPECT_EQ(Run({Script(1).Action(10100, {W::String("demo.level"), I(1)})}), SCRIPT_NO_VALUE); });
  EXPECT_EQ(m_design.m_Traces.back(), "LoadLevelDesign(demo.level)\n");
  // A path that climbs out of its folder is refused even when forced.
  Quietly([&] { Run({Script(1).Action(10100, {W::String("../demo.level"), I(1)})}); });
  EXPECT_EQ(m_design.m_Traces.back(), "!LoadLevelDesign(../demo.level) Fail\n");
  // An unknown state name shows only in the trace: the script result is the same SCRIPT_NO_VALUE
  // as after a successful action.
  EXPECT_EQ(Run({Script(1).Action(10000, {W::String("NoSuchState")})}), SCRIPT_NO_VALUE);
  EXPECT_EQ(m_design.m_Traces.back(), "!SetGameMainState(NoSuchState) Fail : invalid state = NoSuchState\n");
}

TEST_F(ScriptActionsTest, TheStateLevelDesignReplacedByItsOwnScriptStopsTheRun) {
  // Script 100 of the battle state's own design reloads that design: the
  // run stops without touching the old statements.
  Quietly([&] { m_system->LoadResourceFromPath(ZORVO_CONTENT_DIR); });
  Quietly([&] { ASSERT_EQ(m_system->LoadLevelById(1006, 0), 1); });
  CLevelDesign* design = m_system->GetStateManager()->GetCurrentState()->GetLevelDesign();
  // Script 7 first forces the reload and then would set the flags of trigger 1 to 0. The reload
  // replaces the statements being run, so continuing to the second one would read memory that no
  // longer belongs to the design.
  const std::vector<uint8_t> bytes =
      Scripts({Script(7).Action(10100, {W::String("demo.level"), I(1)}).Action(20107, {I(1), I(0)})}).Write();
  const uint32_t before = design->GetContentGeneration();
  ASSERT_EQ(design->LoadFromBytes(bytes.data(), bytes.size()), 1);
  int32_t result = 0;
  Quietly([&] { result = design->RunScriptByID(7, nullptr); });
  EXPECT_EQ(result, SCRIPT_NO_VALUE);
  // Loading the bytes accounts for one step of the generation, so a value above before + 1 shows
  // that the reload inside the script was counted too.
  EXPECT_GT(design->GetContentGeneration(), before + 1);
  // The demo design is back, its timer untouched by the statement after.
  ASSERT_NE(design->FindTrigger(1), nullptr);
  EXPECT_EQ(design->FindTrigger(1)->m_uFlags, 0x0009);
}

}  // namespace
