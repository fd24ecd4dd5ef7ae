#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actor/src/actor/CActorBase.h"
#include "GameSystem/design/DesignTestSupport.h"
#include "GameSystem/system/GameNeighbourDoubles.h"

namespace {

using W = CLevelDesignWriter;

// Script 900 notes the actor it runs for.
std::vector<CActorBase*> g_actors;

int32_t NoteActor(CGameDesign&, const SDesignStatement&, CActorBase* actor, const SScriptAction&) {
  g_actors.push_back(actor);
  return SCRIPT_NO_VALUE;
}

const SScriptAction kNoteActor{19001, NoteActor, nullptr, nullptr, nullptr};

// One trigger of the flags around the origin (half extents 1), its script
// 900, the local player a double the test moves.
class TriggerTest : public NeighbourTest {
 protected:
  void SetUp() override {
    NeighbourTest::SetUp();
    InstallAll();
    g_actors.clear();
    m_battle.m_pLocalPlayer = &m_player;
    ASSERT_EQ(m_design.RegisterAction(&kNoteActor), 1);
  }

  void Load(uint16_t flags, float period = 0.0f, int32_t script = 900) {
    W writer;
    W::STrigger trigger;
    trigger.id = 12;
    trigger.script = script;
    trigger.halfExtent[0] = trigger.halfExtent[1] = trigger.halfExtent[2] = 1.0f;
    trigger.period = period;
    trigger.flags = flags;
    trigger.condition = 901;
    writer.AddTrigger(trigger);
    writer.AddScript(Script(900).Action(19001));
    writer.AddScript(Script(901).Action(12345));  // no such action: 0
    ASSERT_EQ(m_design.Load(writer), 1);
  }
  void PlacePlayer(float x, float y, float z) {
    const float position[3] = {x, y, z};
    m_player.SetPosition(position);
  }
  bool Active() { return (m_design.FindTrigger(12)->m_uFlags & SDesignTrigger::kActive) != 0; }

  CActorBase m_player;
  CTracingDesign<CLevelDesign> m_design;
};

TEST_F(TriggerTest, EnterFiresOnTheFirstFrameInsideWithThePlayerThenSwitchesOff) {
  Load(0x0023);
  PlacePlayer(3.0f, 0.0f, 0.0f);
  m_design.Update(0.1f);
  EXPECT_TRUE(g_actors.empty());
  PlacePlayer(0.5f, 0.0f, 0.0f);
  m_design.Update(0.1f);
  EXPECT_EQ(g_actors, (std::vector<CActorBase*>{&m_player}));
  EXPECT_EQ(CallsStartingWith("battle OnPlayerInTriggerArea"), (CallList{"battle OnPlayerInTriggerArea 12"}));
  EXPECT_FALSE(Active());
  m_design.Update(0.1f);
  EXPECT_EQ(g_actors.size(), 1u);
}

TEST_F(TriggerTest, LeaveFiresTheFrameThePlayerStepsOut) {
  Load(0x0083);
  PlacePlayer(0.0f, 0.0f, 0.0f);
  m_design.Update(0.1f);
  m_design.Update(0.1f);
  EXPECT_TRUE(g_actors.empty());
  PlacePlayer(0.0f, 1.5f, 0.0f);
  m_design.Update(0.1f);
  EXPECT_EQ(g_actors, (std::vector<CActorBase*>{&m_player}));
  EXPECT_FALSE(Active());
}

TEST_F(TriggerTest, TimerAndEnterGatesFireOnTheFirstFrameAfterThePeriodInside) {
  struct SCase {
    float dt;
    int firingFrame;
  };
  // Elapsed time must pass 2 s - 1 ms, counted up to the frame before.
  const SCase cases[] = {{0.5f, 5}, {0.4998f, 5}, {0.4995f, 6}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.dt);
    Load(0x0053, 2.0f);
    g_actors.clear();
    PlacePlayer(0.0f, 0.0f, 0.0f);
    int fired = 0;
    for (int frame = 1; frame <= 8 && fired == 0; ++frame) {
      m_design.Update(c.dt);
      if (!g_actors.empty()) fired = frame;
    }
    EXPECT_EQ(fired, c.firingFrame);
  }
  // Outside the box the gate holds it back after the timer ran out.
  Load(0x0053, 2.0f);
  g_actors.clear();
  PlacePlayer(5.0f, 0.0f, 0.0f);
  for (int frame = 0; frame < 6; ++frame) m_design.Update(0.5f);
  EXPECT_TRUE(g_actors.empty());
  PlacePlayer(0.0f, 0.0f, 0.0f);
  m_design.Update(0.5f);
  EXPECT_EQ(g_actors.size(), 1u);
}

TEST_F(TriggerTest, APointOnAFaceIsInside) {
  Load(0x0023);
  PlacePlayer(1.0f, -1.0f, 1.0f);
  m_design.Update(0.1f);
  EXPECT_EQ(g_actors.size(), 1u);
}

TEST_F(TriggerTest, ConditionsAndScriptsThatAreNotThere) {
  // A condition that gives 0 through the firing bit: no fire, and the
  // enter gate after it fails as well.
  Load(0x0243);
  PlacePlayer(0.0f, 0.0f, 0.0f);
  m_design.Update(0.1f);
  EXPECT_TRUE(g_actors.empty());
  EXPECT_TRUE(Active());
  // A trigger whose script is missing still switches off when it fires.
  Load(0x0023, 0.0f, 77);
  m_design.Update(0.1f);
  EXPECT_FALSE(Active());
  // None of the condition bits: never fires.
  Load(0x0003);
  m_design.Update(0.1f);
  EXPECT_TRUE(Active());
}

}  // namespace
