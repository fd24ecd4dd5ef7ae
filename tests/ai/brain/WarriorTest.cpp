// The combat layer: tasks, sight, attacks, return fire and blasting
// monsters, on recording bodies.
#include <gtest/gtest.h>

#include <memory>

#include "Actor/src/world/CTaskObj.h"
#include "Actor/src/world/STaskObjInit.h"
#include "Actor/support/FixedRandom.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/tables/levels/CExcelTaskObj.h"
#include "ai/brain/BrainTestSupport.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);

class WarriorTest : public BrainTest {
 protected:
  void SetUp() override {
    BrainTest::SetUp();
    m_battle.m_bPlayerManager = true;
    // 3001 melee, reacting at once; 3002 a blaster; 3003 sight mode 1;
    // 3004 a UAV kind; 3005 armed, with a melee reach of 32 units, never
    // strafing; 3006 strolls within 5 m of home;
    // 3007 an armed one that strafes and crouches.
    LoadMonsters({{{0, "3001"}},
                  {{0, "3002"}, {19, "1"}},
                  {{0, "3003"}, {65, "1"}},
                  {{0, "3004"}, {4, "2"}},
                  {{0, "3005"}, {26, "7"}, {11, "0.5"}, {79, "0"}, {63, "100"}, {77, "0"}},
                  {{0, "3006"}, {78, "5"}},
                  {{0, "3007"}, {26, "7"}, {11, "0.5"}, {79, "1"}, {80, "1"}}});
    LoadDesign({});
  }
  void TearDown() override {
    m_taskObjects.clear();
    BrainTest::TearDown();
  }
  // A foe of team 1 at the point, seen as a remote player.
  CRecordingBody* Foe(float x, float z) {
    CRecordingBody* foe = MakeBody(x, z, 1);
    m_battle.m_RemotePlayers.push_back(foe);
    return foe;
  }
  // A luring task object (task kind 0) at the point.
  CTaskObj* TaskObject(float x, float z) {
    if (m_taskObjects.empty()) {
      const std::string path = m_tables.WriteRows(
          "TaskObject.txt",
          WideRows(14, {{{0, "TaskObjID"}},
                        {{0, "1"}, {2, "-1"}, {3, "100"}},
                        {{0, "7"}, {2, "0"}, {3, "100"}, {5, "1"}, {11, "-1"}, {12, "0"}, {13, "1"}}}));
      EXPECT_EQ(m_system->GetTableMng()->AddTable("TaskObject.txt", new CExcelTaskObj(0, path.c_str(), nullptr)), 1);
    }
    m_taskObjects.push_back(std::make_unique<CTaskObj>());
    STaskObjInit init;
    init.m_nTaskObjID = 7;
    init.m_vPos[0] = x;
    init.m_vPos[2] = z;
    init.m_nYaw = 1;
    Quietly([&] { EXPECT_EQ(m_taskObjects.back()->Build(&init, kNoCRID), 0); });
    return m_taskObjects.back().get();
  }
  static int32_t Id(CLivingObj* object) { return static_cast<int32_t>(object->GetCRID()); }

  std::vector<std::unique_ptr<CTaskObj>> m_taskObjects;
};

TEST_F(WarriorTest, AttackTasksAreAcceptedByPriority) {
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3001);
  CRecordingBody* foe = Foe(500, 0);
  CRecordingBody* other = Foe(600, 0);
  CTaskObj* crate = TaskObject(300, 0);
  CTaskObj* nearer = TaskObject(100, 0);
  CTaskObj* farther = TaskObject(800, 0);
  struct SStep {
    const char* what;
    int32_t target;
    bool timed;
    int32_t expected;
  };
  const SStep steps[] = {
      {"an empty list accepts", Id(foe), false, 0},
      {"the same target again", Id(foe), false, kFail},
      {"equal priority 0", Id(other), false, kFail},
      {"a task object outranks a plain foe", Id(crate), false, 0},
      {"a farther task object", Id(farther), false, kFail},
      {"a nearer task object", Id(nearer), false, 0},
      {"timed return fire outranks the task object", Id(other), true, 0},
      {"nothing outranks timed", Id(crate), false, kFail},
  };
  for (const SStep& step : steps) {
    EXPECT_EQ(robot->AddAttackTask(step.target, true, -1, true, step.timed, 3.0f), step.expected) << step.what;
  }
  EXPECT_EQ(robot->GetTasks().size(), 4u);
  EXPECT_EQ(robot->GetTasks().front().m_nTarget, Id(other));

  // The local player outranks other foes; a move task replaces move tasks.
  CTestRobot* second = MakeRobot(MakeBody(0, 0), 3001);
  CRecordingBody* local = Foe(700, 0);
  m_battle.m_pLocalPlayer = local;
  EXPECT_EQ(second->AddAttackTask(Id(foe), true, -1, true, false, -1.0f), 0);
  EXPECT_EQ(second->AddAttackTask(Id(local), true, -1, true, false, -1.0f), 0);
  SAITask march;
  march.m_nKind = SAITask::kMove;
  EXPECT_EQ(second->AddTask(march, false), 0);
  EXPECT_EQ(second->AddTask(march, false), 0);
  EXPECT_EQ(second->RemoveMoveTasks(), 1);
  SAITask unknown;
  unknown.m_nKind = 5;
  EXPECT_EQ(second->AddTask(unknown, true), kFail);
  m_battle.m_pLocalPlayer = nullptr;
}

TEST_F(WarriorTest, SightModeOneSeesCloseAllRoundAndFarOnlyInTheCone) {
  CRecordingBody* body = MakeBody(0, 0);
  body->SetYaw(0.0f);  // facing +z
  CTestRobot* robot = MakeRobot(body, 3003);
  struct SCase {
    float x, z;
    bool seen;
  };
  const SCase cases[] = {
      {0, -60, true}, {0, 1000, true}, {0, -1000, false}, {1000, 0, false}, {300, 1000, true}, {0, 5000, false},
  };
  for (const SCase& c : cases) {
    CRecordingBody* foe = Foe(c.x, c.z);
    EXPECT_EQ(robot->FindTarget(), c.seen ? foe : nullptr) << c.x << " " << c.z;
    m_battle.m_RemotePlayers.clear();
    foe->SetTeam(0);
  }
  // Mode 0 sees everyone hostile, the nearest first; friends are not seen.
  CTestRobot* seeing = MakeRobot(MakeBody(0, 0), 3001);
  CRecordingBody* far = Foe(0, -3000);
  CRecordingBody* nearFoe = Foe(0, -2000);
  CRecordingBody* friendly = MakeBody(0, 10, 0);
  m_battle.m_RemotePlayers.push_back(friendly);
  EXPECT_EQ(seeing->FindTarget(), nearFoe);
  far->SetTeam(0);
  nearFoe->SetTeam(0);
  EXPECT_EQ(seeing->FindTarget(), nullptr);
}

TEST_F(WarriorTest, AMeleeMonsterTurnsASeenFoeIntoATaskAndHitsIt) {
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3001);
  CRecordingBody* foe = Foe(0, 60);
  // Reaction maximum 0 is below the frame: task and attack in one frame.
  Run(robot, 1, 0.1f);
  ASSERT_EQ(robot->GetTasks().size(), 1u);
  EXPECT_TRUE(robot->IsMeleeAttacking());
  EXPECT_TRUE(body->Noted("StartAttack melee"));
  EXPECT_EQ(robot->GetCurrentAction(), Id(foe));
  Run(robot, 3, 0.1f);  // past the hit delay of 0.2 s
  m_queue->ApplyAll();
  EXPECT_FLOAT_EQ(foe->GetHP(), 100.0f - 28.0f);
  // The attack lasts its 2 s, then the next one starts while the foe lives.
  Run(robot, 20, 0.1f);
  EXPECT_TRUE(body->Noted("StopAttack melee"));
  // A dead foe ends the task with result 1.
  foe->Die(0.0f, 0);
  Run(robot, 30, 0.1f);
  EXPECT_TRUE(robot->GetTasks().empty());
  EXPECT_FALSE(robot->IsAttacking());
}

TEST_F(WarriorTest, ABlasterBlowsUpAtItsFirstMeleeUpdate) {
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3002);
  EXPECT_TRUE(robot->IsBlaster());
  CRecordingBody* foe = Foe(0, 60);
  Run(robot, 1, 0.1f);
  ASSERT_TRUE(robot->IsMeleeAttacking());
  EXPECT_FALSE(body->IsDead());
  robot->SecondStep(0.1f);
  EXPECT_TRUE(body->IsDead());
  m_queue->ApplyAll();
  EXPECT_LT(foe->GetHP(), 100.0f);
}

TEST_F(WarriorTest, ABlasterKilledFirstExplodesOnItsDeath) {
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3002);
  CRecordingBody* foe = Foe(0, 100);
  robot->OnDeath(LivingTest::Hit(500.0f));
  m_queue->ApplyAll();
  EXPECT_LT(foe->GetHP(), 100.0f);
  CTestRobot* plain = MakeRobot(MakeBody(0, 0), 3001);
  const float before = foe->GetHP();
  plain->OnDeath(LivingTest::Hit(500.0f));
  m_queue->ApplyAll();
  EXPECT_FLOAT_EQ(foe->GetHP(), before);
}

TEST_F(WarriorTest, HitsAreAnsweredWithTimedReturnFire) {
  CRecordingBody* body = MakeBody(0, 0, 2);
  CTestRobot* robot = MakeRobot(body, 3001);
  robot->SetAutoTarget(false);
  CRecordingBody* foe = Foe(0, 400);
  CRecordingBody* mate = MakeBody(0, 400, 2);
  robot->OnHit(LivingTest::Hit(5.0f, nullptr, mate));
  EXPECT_TRUE(robot->GetTasks().empty());
  robot->OnHit(LivingTest::Hit(5.0f, nullptr, foe));
  ASSERT_EQ(robot->GetTasks().size(), 1u);
  const SAITask& task = robot->GetTasks().front();
  EXPECT_EQ(task.m_nTarget, Id(foe));
  EXPECT_EQ(task.m_bTimed, 1);
  EXPECT_EQ(task.m_bInterruptible, 0);
  EXPECT_FLOAT_EQ(task.m_fTimeLeft, g_GameSettings.f_AI_ReturnFireTime);
  // The timed task counts down; a new hit by the same foe renews it.
  robot->SecondStep(0.5f);
  EXPECT_LT(robot->GetTasks().front().m_fTimeLeft, g_GameSettings.f_AI_ReturnFireTime);
  robot->OnHit(LivingTest::Hit(5.0f, foe));
  EXPECT_FLOAT_EQ(robot->GetTasks().front().m_fTimeLeft, g_GameSettings.f_AI_ReturnFireTime);
  // Without the retaliate flag nothing is answered.
  CTestRobot* calm = MakeRobot(MakeBody(0, 0, 2), 3001);
  calm->SetRetaliate(false);
  calm->OnHit(LivingTest::Hit(5.0f, nullptr, foe));
  EXPECT_TRUE(calm->GetTasks().empty());
}

TEST_F(WarriorTest, AnArmedMonsterShootsAimingAtTheFoe) {
  CRecordingBody* body = MakeBody(0, 0);
  body->m_fWeaponRange = 1000.0f;
  CTestRobot* robot = MakeRobot(body, 3005);
  CRecordingBody* foe = Foe(0, 600);
  Run(robot, 1, 0.1f);
  ASSERT_TRUE(robot->IsShooting());
  EXPECT_TRUE(body->Noted("StartAttack shot"));
  EXPECT_GE(robot->GetAttackTimeLeft(), g_GameSettings.f_AI_ShootSkill_RandDuration_Min);
  EXPECT_LE(robot->GetAttackTimeLeft(), g_GameSettings.f_AI_ShootSkill_RandDuration_Max);
  // Accuracy 100 aims at the foe's body point.
  Run(robot, 1, 0.1f);
  float point[3];
  foe->GetTargetPoint(point, 0);
  const float* origin = robot->GetAttackOrigin();
  const float* dir = robot->GetAimDirection();
  const float along = (point[2] - origin[2]) / dir[2];
  EXPECT_NEAR(origin[1] + dir[1] * along, point[1], 0.01f);
  EXPECT_NEAR(dir[0], 0.0f, 1e-4f);
  EXPECT_TRUE(body->m_bAiming);
  // Out of the weapon's reach it walks toward the foe instead.
  CRecordingBody* walker = MakeBody(0, 0);
  walker->m_fWeaponRange = 100.0f;
  CTestRobot* approaching = MakeRobot(walker, 3005);
  Run(approaching, 1, 0.1f);
  EXPECT_FALSE(approaching->IsShooting());
  EXPECT_TRUE(approaching->HasMoveOrder());
}

TEST_F(WarriorTest, AMirroredBrainAimsWhereTheRunningDeviceReports) {
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot remote;
  ASSERT_EQ(remote.Build(3001, body, int32_t(GetLocalPSID()) + 5), 0);
  CRecordingBody* foe = Foe(0, 60);
  remote.RemoteStep(0.1f);
  EXPECT_FALSE(body->m_bAiming);
  remote.SetMirroredAttack(1, 1, Id(foe));
  remote.RemoteStep(0.1f);
  EXPECT_TRUE(body->m_bAiming);
  // At the foe's body point raised for a melee blow.
  EXPECT_GT(remote.GetAimDirection()[2], 0.7f);
  EXPECT_GT(remote.GetAimDirection()[1], 0.0f);
  EXPECT_NEAR(remote.GetAimDirection()[0], 0.0f, 1e-4f);
  remote.SetMirroredAttack(0, 0, -1);
  EXPECT_EQ(remote.GetMirroredTarget(), -1);
}

TEST_F(WarriorTest, AnIdleMonsterStrollsToTheSecondNearestWaypointAndBackHome) {
  g_GameSettings.Stroll_bEnable = 1;
  LoadDesign({Point(1, 50, 0, {}), Point(2, 0, 150, {}), Point(3, 400, 0, {})});
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3006);
  robot->SecondStep(0.1f);
  ASSERT_TRUE(robot->HasMoveOrder());
  EXPECT_FLOAT_EQ(robot->GetMoveTarget()[0], 0.0f);
  EXPECT_FLOAT_EQ(robot->GetMoveTarget()[2], 150.0f);
  // Out of its range it walks home.
  robot->CancelMove();
  const float away[3] = {1000.0f, 0.0f, 0.0f};
  body->SetPosition(away);
  robot->SecondStep(0.1f);
  ASSERT_TRUE(robot->HasMoveOrder());
  EXPECT_FLOAT_EQ(robot->GetMoveTarget()[0], 0.0f);
  EXPECT_FLOAT_EQ(robot->GetMoveTarget()[2], 0.0f);
  // Strolls are off unless switched on.
  g_GameSettings.Stroll_bEnable = 0;
  CTestRobot* still = MakeRobot(MakeBody(0, 0), 3006);
  still->SecondStep(0.1f);
  EXPECT_FALSE(still->HasMoveOrder());
}

TEST_F(WarriorTest, AShooterCrouchesThenStandsToStrafe) {
  // Every draw 0: durations at their lower bounds, rolls passed, the strafe
  // point at the corner of its square.
  CFixedRandom zero(0);
  g_GameSettings.n_AI_ShootSkill_RandCouchRatio = 100;
  CRecordingBody* body = MakeBody(0, 0);
  body->m_fWeaponRange = 1000.0f;
  CTestRobot* robot = MakeRobot(body, 3007);
  Foe(0, 600);
  Run(robot, 2, 0.1f);
  ASSERT_TRUE(robot->IsShooting());
  EXPECT_EQ(body->m_nStance, 1);
  EXPECT_FALSE(robot->HasMoveOrder());
  // The strafe timer (0.3 × the minimum) runs out in the sixth frame.
  Run(robot, 3, 0.1f);
  EXPECT_FALSE(robot->HasMoveOrder());
  Run(robot, 1, 0.1f);
  ASSERT_TRUE(robot->HasMoveOrder());
  EXPECT_NE(robot->GetWalkerFlags() & CWalker::kFlagStrafe, 0u);
  const float size = body->GetBodyHeight();
  EXPECT_FLOAT_EQ(robot->GetMoveTarget()[0], -4.0f * size);
  EXPECT_FLOAT_EQ(robot->GetMoveTarget()[2], -4.0f * size);
  EXPECT_EQ(body->m_nStance, 0);  // stood up to walk
}

TEST_F(WarriorTest, RulesThatAreNotPlayingHoldTheBrain) {
  m_battle.m_nRulesType = 1;
  m_battle.m_nRulesState = 2;
  CRecordingBody* body = MakeBody(0, 0);
  CTestRobot* robot = MakeRobot(body, 3001);
  Foe(0, 60);
  Run(robot, 3, 0.1f);
  EXPECT_TRUE(robot->GetTasks().empty());
  m_battle.m_nRulesState = 3;
  Run(robot, 1, 0.1f);
  EXPECT_TRUE(robot->IsMeleeAttacking());
}

TEST_F(WarriorTest, PercentageRollsFollowTheDraw) {
  // The percentage roll: draw 0 gives r = 0, which any chance above 0 passes.
  CFixedRandom zero(0);
  EXPECT_TRUE(CWarrior::RollChance(1));
  EXPECT_FALSE(CWarrior::RollChance(0));
  EXPECT_TRUE(CWarrior::RollChance(100));
  CFixedRandom high(2147483646);
  EXPECT_FALSE(CWarrior::RollChance(98));
  EXPECT_TRUE(CWarrior::RollChance(99));
}

}  // namespace
