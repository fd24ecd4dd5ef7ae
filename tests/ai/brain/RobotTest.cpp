// The brain's base and its commands, on a recording body with monster rows
// of our table writer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Actor/src/living/SAICommand.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "ai/brain/BrainTestSupport.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"

namespace {

// The Windows E_INVALIDARG code as a signed number. It is negative, like other failure codes, so
// tests that only need a failure compare with < 0.
constexpr int32_t kInvalidArg = static_cast<int32_t>(0x80070057u);

int32_t Bits(float value) {
  int32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

class RobotTest : public BrainTest {
 protected:
  void SetUp() override {
    BrainTest::SetUp();
    // 3001 a melee walker; 3002 of the same type with a lifetime of 2 s;
    // 3003 another type; 3004 a lifetime of 0; 3005 passive, clamped cells.
    LoadMonsters({{{0, "3001"}, {71, "7"}, {72, "20"}},
                  {{0, "3002"}, {81, "2"}, {7, "64"}},
                  {{0, "3003"}, {4, "101"}},
                  {{0, "3004"}, {81, "0"}},
                  {{0, "3005"}, {30, "2"}, {62, "150"}, {63, "-5"}, {65, "1"}}});
    // Gives each test a design without waypoints or scripts; a test that needs a script loads its
    // own over it.
    LoadDesign({});
  }
};

TEST_F(RobotTest, BuildRefusesBadArgumentsAndMissingRowsLeavingNoBody) {
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot robot;
  // Emptied first, so the check below shows that the two bad-argument calls print nothing. Only
  // the missing row 4242 is reported on the console.
  m_console.m_Lines.clear();
  EXPECT_EQ(robot.Build(0, body, 1), kInvalidArg);
  EXPECT_EQ(robot.Build(3001, nullptr, 1), kInvalidArg);
  EXPECT_TRUE(m_console.m_Lines.empty());
  EXPECT_LT(robot.Build(4242, body, 1), 0);
  EXPECT_EQ(robot.GetBody(), nullptr);
  EXPECT_TRUE(ConsoleHas("Failed in CAIBase::Build() 读取Monster数据表 错误! nMonsterID = 4242"));
}

TEST_F(RobotTest, BuildTakesTheRowsValues) {
  CRecordingBody* body = MakeBody(40, 50);
  // Set before the robot is made, because Build works the sub-level into the defence and attack
  // values.
  body->m_nSubLevel = 2;
  CTestRobot* robot = MakeRobot(body, 3001);
  EXPECT_EQ(robot->GetBody(), body);
  // The defaults row's 3.5 times 64 units to the metre gives 224. The melee range further down
  // follows the same way: 1.8 × 64 = 115.2.
  EXPECT_FLOAT_EQ(robot->GetMoveSpeed(), 224.0f);  // running
  EXPECT_TRUE(robot->GetRunFlag());
  EXPECT_EQ(robot->GetLevel(), 7);
  // Sub-level 2: defence scale 3 × 0.2 + 1.
  EXPECT_EQ(robot->GetDefence(1), 32);
  // The same factor of 1.6 turned the row's defence of 20 into the 32 above.
  EXPECT_FLOAT_EQ(robot->GetAttackScale(), 1.6f);
  EXPECT_EQ(robot->GetCombatFlags() & (CWarrior::kFlagAutoTarget | CWarrior::kFlagRetaliate),
            CWarrior::kFlagAutoTarget | CWarrior::kFlagRetaliate);
  ASSERT_NE(robot->GetMeleeRecord(), nullptr);
  EXPECT_FLOAT_EQ(robot->GetMeleeRecord()->m_fRange, 115.2f);
  EXPECT_EQ(robot->GetMonsterDesc(), &robot->GetDesc());
  EXPECT_FALSE(robot->IsRemote());
  EXPECT_EQ(robot->GetStateValue(), 0);

  // Row 3005 is passive, so neither combat flag is set. Its chance of 150 is cut to 100 and its
  // accuracy of -5 is raised to 0.
  CTestRobot* passive = MakeRobot(MakeBody(0, 0), 3005);
  EXPECT_EQ(passive->GetCombatFlags() & (CWarrior::kFlagAutoTarget | CWarrior::kFlagRetaliate), 0u);
  EXPECT_EQ(passive->GetRetaliateChance(), 100);
  EXPECT_EQ(passive->GetAccuracy(), 0);
  EXPECT_EQ(passive->GetSight().m_nMode, 1);
  // Release drops the body and the melee record and moves the state value from 0 to 4, while the
  // robot object itself lives on in the fixture's list.
  robot->Release();
  EXPECT_EQ(robot->GetBody(), nullptr);
  EXPECT_EQ(robot->GetMeleeRecord(), nullptr);
  EXPECT_EQ(robot->GetStateValue(), 4);
}

TEST_F(RobotTest, ALifetimeRunsOutAndTheBodyKillsItself) {
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3002);
  // Four steps of 0.5 s use up the 2 s exactly, and the body still lives at zero. It dies only in
  // the update after that, the fifth.
  for (int frame = 1; frame <= 4; ++frame) {
    robot->UpdateLife(0.5f);
    EXPECT_FALSE(body->IsDead()) << frame;
  }
  EXPECT_FLOAT_EQ(robot->GetLifetimeLeft(), 0.0f);
  robot->UpdateLife(0.5f);
  EXPECT_TRUE(body->IsDead());

  CRecordingBody* lasting = MakeBody(0, 0);
  CTestRobot* endless = MakeRobot(lasting, 3004);
  for (int frame = 0; frame < 10; ++frame) endless->UpdateLife(0.5f);
  // A lifetime cell of 0 means no limit, just like the default of -1: both read back as -1, and
  // time does not count it down.
  EXPECT_FLOAT_EQ(endless->GetLifetimeLeft(), -1.0f);
  EXPECT_FALSE(lasting->IsDead());
}

TEST_F(RobotTest, SwitchingTakesOnlyRowsOfTheSameType) {
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3001);
  // The type is cell 4: 3003 has 101, while 3001 and 3002 both read 100 from the defaults row. A
  // refused switch leaves the old row in place.
  EXPECT_EQ(robot->SwitchMonsterDesc(3003), kInvalidArg);
  EXPECT_EQ(robot->GetDesc().m_nId, 3001);
  EXPECT_EQ(robot->SwitchMonsterDesc(-1), kInvalidArg);
  EXPECT_LT(robot->SwitchMonsterDesc(4242), 0);
  EXPECT_TRUE(ConsoleHas("Failed in CAIBase::SwitchMonsterDesc() 读取Monster数据表 错误! nMonsterID = 4242"));
  EXPECT_EQ(robot->SwitchMonsterDesc(3002), 0);
  EXPECT_EQ(robot->GetDesc().m_nId, 3002);
  // What Build derived stays.
  EXPECT_FLOAT_EQ(robot->GetMoveSpeed(), 224.0f);
  // Walking speed also stays as Build derived it from 3001, so switching rows changes the
  // description but not the speeds.
  robot->SetRun(false);
  EXPECT_FLOAT_EQ(robot->GetMoveSpeed(), 128.0f);
}

TEST_F(RobotTest, CommandsActOnlyOnTheirSide) {
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3001);
  // The second argument tells where a command comes from: 1 for the network, 0 for this device.
  // This brain runs here, so the network's stance command is dropped and the same command with 0
  // takes effect.
  robot->Command(SAICommand(4, 1), 1);
  EXPECT_EQ(body->m_nStance, 0);
  robot->Command(SAICommand(4, 1), 0);
  EXPECT_EQ(body->m_nStance, 1);
  robot->Command(SAICommand(9, 1), 0);
  robot->Command(SAICommand(7, 1), 0);
  EXPECT_TRUE(body->m_bScoped);
  robot->Command(SAICommand(3, 0), 0);
  EXPECT_FALSE(robot->GetRunFlag());
  EXPECT_TRUE(body->Noted("RunChanged"));
  // Commands 5 and 6 with a value of 0 switch off automatic targeting and retaliation, both of
  // which row 3001 starts with.
  robot->Command(SAICommand(5, 0), 0);
  robot->Command(SAICommand(6, 0), 0);
  EXPECT_EQ(robot->GetCombatFlags() & (CWarrior::kFlagAutoTarget | CWarrior::kFlagRetaliate), 0u);

  CRecordingBody* foe = MakeBody(100, 0, 1);
  // In an attack command the 12 is the script and the next value the target's id; a march carries
  // its script and then three coordinates as float bits.
  robot->Command(SAICommand(1, 12, int32_t(foe->GetCRID())), 0);
  robot->Command(SAICommand(2, 13, Bits(300.0f), Bits(0.0f), Bits(-20.0f)), 0);
  ASSERT_EQ(robot->GetTasks().size(), 2u);
  // The march was given second but stands first in the list, ahead of the attack.
  const SAITask& march = robot->GetTasks()[0];
  EXPECT_EQ(march.m_nKind, SAITask::kMove);
  EXPECT_EQ(march.m_nScript, 13);
  EXPECT_FLOAT_EQ(march.m_vPosition[0], 300.0f);
  EXPECT_FLOAT_EQ(march.m_vPosition[2], -20.0f);
  EXPECT_EQ(march.m_bInterruptible, 0);
  const SAITask& attack = robot->GetTasks()[1];
  EXPECT_EQ(attack.m_nTarget, int32_t(foe->GetCRID()));
  EXPECT_EQ(attack.m_nScript, 12);
  EXPECT_EQ(attack.m_bInterruptible, 1);
  EXPECT_EQ(attack.m_bTimed, 0);
  // Command 0 empties the whole list, including the march that is marked as not interruptible.
  robot->Command(SAICommand(0, 0), 0);
  EXPECT_TRUE(robot->GetTasks().empty());

  // A brain another device runs takes network commands only.
  CRecordingBody* mirrored = MakeBody(0, 0);
  CTestRobot remote;
  // An id other than the local one makes the brain remote, whatever device it names.
  ASSERT_EQ(remote.Build(3001, mirrored, int32_t(GetLocalPSID()) + 5), 0);
  EXPECT_TRUE(remote.IsRemote());
  remote.Command(SAICommand(4, 1), 0);
  EXPECT_EQ(mirrored->m_nStance, 0);
  remote.Command(SAICommand(4, 1), 1);
  EXPECT_EQ(mirrored->m_nStance, 1);
}

TEST_F(RobotTest, AMarchThatArrivesRunsItsScriptAndAClearedOneDoesNot) {
  // Script 40 sets the level's value A to 5.
  LoadDesign({}, {W::CScriptBuilder(40).Action(21256, {W::Int(5)}).Get()});
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3001);
  robot->Command(SAICommand(2, 40, Bits(200.0f), Bits(0.0f), Bits(0.0f)), 0);
  // Clearing takes the march away before it arrives, so its script must not run and value A is
  // still 0.
  robot->Command(SAICommand(0, 0), 0);
  EXPECT_EQ(GetLevelDesign()->GetScriptValueA(), 0);
  // A point that is not a number is refused.
  robot->Command(SAICommand(2, 40, Bits(std::nanf("")), 0, 0), 0);
  EXPECT_TRUE(robot->GetTasks().empty());
  robot->Command(SAICommand(2, 40, Bits(200.0f), Bits(0.0f), Bits(0.0f)), 0);
  // At 224 units a second the 200 units take about 0.9 s, or some nine steps. The limit of 100
  // only keeps a march that never ends from hanging the test.
  for (int i = 0; i < 100 && robot->HasTasks(); ++i) Run(robot, 1, 0.1f);
  EXPECT_FALSE(robot->HasTasks());
  // The march ends within the setting's distance of the point, not exactly on it, so the check
  // uses the same setting.
  EXPECT_NEAR(body->GetPositionRef()[0], 200.0f, g_GameSettings.f_AI_MarchTo_Dist);
  EXPECT_EQ(GetLevelDesign()->GetScriptValueA(), 5);
}

TEST_F(RobotTest, PausingHoldsBothLayersAndTellsTheBody) {
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3001);
  // One call pauses movement and combat together, though each has its own query.
  robot->SetPaused(true);
  EXPECT_TRUE(robot->IsMovePaused());
  EXPECT_TRUE(robot->IsCombatPaused());
  EXPECT_TRUE(body->Noted("PauseChanged"));
  robot->SetPaused(false);
  EXPECT_FALSE(robot->IsMovePaused());
  EXPECT_FALSE(robot->IsCombatPaused());
}

TEST_F(RobotTest, TheHostTakesOverTheBrainsOfAPlayerWhoLeft) {
  CNetRoomManager room;
  // The global now points at a local room. It must be set back before the test ends, or teardown
  // would be left with a pointer to a destroyed object.
  g_GameNeighbours.room = &room;
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot remote;
  ASSERT_EQ(remote.Build(3001, body, int32_t(GetLocalPSID()) + 5), 0);
  // The takeover happens in this step: the brain was built for another device and now finds itself
  // controlled by the host.
  remote.RemoteStep(0.1f);
  // Brains name devices by PSID: outside a room the host is this device.
  EXPECT_EQ(remote.GetControllingPlayer(), static_cast<int32_t>(GetLocalPSID()));
  EXPECT_FALSE(remote.IsRemote());
  g_GameNeighbours.room = &m_room;
}

TEST_F(RobotTest, TheBattleMakesRobotsForLivingObjects) {
  CBattleNeighbours neighbours(nullptr);
  // CreateAI gets its brain from the battle neighbour, so the one that makes real robots takes the
  // fixture's place until the last line puts it back.
  g_GameNeighbours.battle = &neighbours;
  CRecordingBody* body = MakeBody(0, 0);
  EXPECT_EQ(body->CreateAI(3001, int32_t(GetLocalPSID())), 0);
  auto* robot = dynamic_cast<CRobot*>(body->GetAI());
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->GetBody(), body);
  EXPECT_EQ(body->GetAI()->GetLevel(), 7);
  // A failed creation does not keep the earlier brain: the body that had a robot is left with
  // none.
  EXPECT_LT(body->CreateAI(4242, int32_t(GetLocalPSID())), 0);
  EXPECT_EQ(body->GetAI(), nullptr);
  g_GameNeighbours.battle = &m_battle;
}

}  // namespace
