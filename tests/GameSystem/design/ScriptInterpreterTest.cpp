/*
 * Runs small scripts through a CTestDesign and checks both the value a run gives and the actions
 * it reached. Run loads the given scripts as a whole design and starts one by id; the test
 * handlers leave their trace in g_noted or steer the run by what they return. SetUp clears g_noted
 * and registers the handlers, but Run does not clear the list, so a test that compares it after a
 * second run has to clear it in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/design/DesignTestSupport.h"

namespace {

using W = CLevelDesignWriter;

// Test actions: 10001 notes its argument and goes on; 10002 answers its
// argument; 10003 loads the design's replacement.
std::vector<int32_t> g_noted;
// Has to be filled before action 10003 runs; SetUp does not touch it.
std::vector<uint8_t> g_replacement;

int32_t Note(CGameDesign&, const SDesignStatement& statement, CActorBase*, const SScriptAction&) {
  int32_t value = 0;
  GetIntArg(statement, 0, &value);
  g_noted.push_back(value);
  // SCRIPT_NO_VALUE lets the interpreter go on to the next statement; a value such as the 1 from
  // Answer would end the script here.
  return SCRIPT_NO_VALUE;
}

int32_t Answer(CGameDesign&, const SDesignStatement& statement, CActorBase*, const SScriptAction&) {
  int32_t value = SCRIPT_NO_VALUE;
  GetIntArg(statement, 0, &value);
  return value;
}

int32_t Replace(CGameDesign& design, const SDesignStatement&, CActorBase*, const SScriptAction&) {
  // The script being run belongs to the content this call replaces, so the interpreter must not go
  // on reading its statements afterwards.
  design.LoadFromBytes(g_replacement.data(), g_replacement.size());
  return SCRIPT_NO_VALUE;
}

const SScriptAction kTestActions[] = {
    {10001, Note, nullptr, nullptr, nullptr},
    {10002, Answer, nullptr, nullptr, nullptr},
    {10003, Replace, nullptr, nullptr, nullptr},
};

class ScriptInterpreterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_noted.clear();
    EXPECT_EQ(m_design.RegisterActions(kTestActions, 3), 3);
  }
  int32_t Run(std::initializer_list<Script> scripts, int32_t id = 1) {
    // Each load replaces the scripts of the run before, while the actions registered in SetUp
    // stay.
    EXPECT_EQ(m_design.Load(Scripts(scripts)), 1);
    return m_design.RunScriptByID(id, nullptr);
  }
  static W::SArg I(int32_t value) { return W::Int(value); }

  CTestDesign m_design;
};

// Return(5) comes back as 1, not as 5. A script that ends without a return gives SCRIPT_NO_VALUE,
// which callers can tell from a returned 0.
TEST_F(ScriptInterpreterTest, ResultsOfReturnsAndOfAnEmptyScript) {
  struct SCase {
    const char* what;
    Script script;
    int32_t result;
  };
  const SCase cases[] = {
      {"return 5", Script(1).Return(5), 1},
      {"return 0", Script(1).Return(0), 0},
      {"empty", Script(1), SCRIPT_NO_VALUE},
      {"actions only", Script(1).Action(10001, {I(1)}).Blank(), SCRIPT_NO_VALUE},
      {"answer 1 ends the script", Script(1).Action(10002, {I(1)}).Return(0), 1},
      {"tag 0 at the top never runs", Script(1).Raw(100, 0, {I(1)}), SCRIPT_NO_VALUE},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Run({c.script}), c.result);
  }
  EXPECT_EQ(m_design.RunScriptByID(99, nullptr), SCRIPT_NO_VALUE);
  EXPECT_EQ(m_design.ExecuteScript(nullptr, nullptr), SCRIPT_NO_VALUE);
}

TEST_F(ScriptInterpreterTest, IfFalseRunsTheElsePartOnlyAndTheTopLevelAfterTheEnd) {
  Script main(1);
  // If(2) runs script 2 for its condition: a result of 0 leads to the else part, a result of 1 to
  // the part before it.
  main.Action(10001, {I(1)}).If(2).Action(10001, {I(2)});
  ASSERT_TRUE(main.Else());
  main.Action(10001, {I(3)});
  ASSERT_TRUE(main.End());
  main.Action(10001, {I(4)});
  EXPECT_EQ(Run({main, Script(2).Return(0)}), SCRIPT_NO_VALUE);
  EXPECT_EQ(g_noted, (std::vector<int32_t>{1, 3, 4}));

  g_noted.clear();
  EXPECT_EQ(Run({main, Script(2).Return(1)}), SCRIPT_NO_VALUE);
  EXPECT_EQ(g_noted, (std::vector<int32_t>{1, 2, 4}));
}

TEST_F(ScriptInterpreterTest, NestedIfsInASkippedPartStayQuiet) {
  Script main(1);
  main.If(2).If(3).Action(10001, {I(1)});
  main.End();
  main.Action(10001, {I(2)});
  main.End();
  main.Action(10001, {I(3)});
  // Script 3 would answer 1, so a noted 1 would mean the inner If was evaluated although its
  // surroundings are skipped. A noted 2 would mean the inner End had closed the outer part.
  EXPECT_EQ(Run({main, Script(2).Return(0), Script(3).Return(1)}), SCRIPT_NO_VALUE);
  EXPECT_EQ(g_noted, (std::vector<int32_t>{3}));
}

TEST_F(ScriptInterpreterTest, AMissingConditionScriptEndsTheRunWithoutAValue) {
  Script main(1);
  main.If(7).Action(10001, {I(1)});
  main.End();
  // A condition that is merely false would skip the block, note 2 and return 1. The missing script
  // 7 ends the whole run instead, so neither statement is reached.
  main.Action(10001, {I(2)}).Return(1);
  EXPECT_EQ(Run({main}), SCRIPT_NO_VALUE);
  EXPECT_TRUE(g_noted.empty());
}

TEST_F(ScriptInterpreterTest, AnUnregisteredOpEndsWithZeroAndALogLine) {
  EXPECT_EQ(Run({Script(1).Action(12345).Action(10001, {I(1)})}), 0);
  EXPECT_TRUE(g_noted.empty());
  ASSERT_FALSE(m_design.m_Logs.empty());
  EXPECT_EQ(m_design.m_Logs.back(), "!Can't match action (id = 12345) !!!");
}

TEST_F(ScriptInterpreterTest, ACallEndsTheCallerWithTheCalledResultOrZero) {
  // Script 2 ends without a value, which the call turns into 0. The caller ends there too, so its
  // own note of 1 never happens.
  EXPECT_EQ(Run({Script(1).Call(2).Action(10001, {I(1)}), Script(2).Action(10001, {I(9)})}), 0);
  EXPECT_EQ(g_noted, (std::vector<int32_t>{9}));
  EXPECT_EQ(Run({Script(1).Call(2).Return(0), Script(2).Return(1)}), 1);
  // Calling a script that does not exist also gives 0 and ends the caller before its Return(1).
  EXPECT_EQ(Run({Script(1).Call(8).Return(1)}), 0);
}

TEST_F(ScriptInterpreterTest, RegistrationRefusesLowIdsAndKeepsTheFirstHandler) {
  // Three grounds for refusal: an id that is too low, an id already taken and a null handler. The
  // null action pointer below is a fourth.
  const SScriptAction low{9999, Note, nullptr, nullptr, nullptr};
  const SScriptAction second{10002, Note, nullptr, nullptr, nullptr};
  const SScriptAction empty{10010, nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(m_design.RegisterAction(&low), 0);
  EXPECT_EQ(m_design.RegisterAction(&second), 0);
  EXPECT_EQ(m_design.RegisterAction(&empty), 0);
  EXPECT_EQ(m_design.RegisterAction(nullptr), 0);
  // 10002 still answers.
  EXPECT_EQ(Run({Script(1).Action(10002, {I(1)})}), 1);
  // The refused 9999 was not stored, so running it takes the path of an unregistered op and gives
  // 0.
  EXPECT_EQ(Run({Script(1).Action(9999)}), 0);
}

TEST_F(ScriptInterpreterTest, ASelfCallingScriptStopsWithoutAValueAtTheDepthCap) {
  // Each level notes once before it calls itself, so the length of g_noted is the depth reached.
  // The innermost call gets no value and hands 0 up the chain.
  EXPECT_EQ(Run({Script(1).Action(10001, {I(1)}).Call(1)}), 0);
  EXPECT_EQ(g_noted.size(), size_t(CGameDesign::kMaxScriptDepth));
  // A condition that asks itself: the innermost run has no value.
  g_noted.clear();
  Script looping(1);
  // Here the missing value comes back as a condition, which ends each waiting run without a value,
  // so the result is SCRIPT_NO_VALUE and Return(1) is not reached.
  looping.Action(10001, {I(1)}).If(1).Return(1);
  looping.End();
  EXPECT_EQ(Run({looping}), SCRIPT_NO_VALUE);
  EXPECT_EQ(g_noted.size(), size_t(CGameDesign::kMaxScriptDepth));
  // The design runs again afterwards.
  EXPECT_EQ(Run({Script(1).Return(1)}), 1);
}

TEST_F(ScriptInterpreterTest, AScriptThatReplacesTheContentStopsAtOnce) {
  g_replacement = Scripts({Script(1).Return(1), Script(2).Return(1)}).Write();
  // The caller of the replacing script stops too.
  EXPECT_EQ(Run({Script(1).Call(2).Return(0), Script(2).Action(10003).Action(10001, {I(5)}).Return(0)}),
            SCRIPT_NO_VALUE);
  EXPECT_TRUE(g_noted.empty());
  EXPECT_EQ(m_design.GetScriptCount(), 2);
  // Old and new content both hold two scripts, so the count alone cannot tell them apart; script 2
  // returning 1 shows the replacement is in place.
  EXPECT_EQ(m_design.RunScriptByID(2, nullptr), 1);
}

}  // namespace
