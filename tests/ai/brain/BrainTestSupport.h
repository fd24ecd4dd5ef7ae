#pragma once
// Brains on bodies of the tests' own: a body that records what its brain
// tells it and moves where it is moved, a robot that keeps the results of
// its move orders, and a fixture with the battle's design (loaded from what
// our level-design writer writes), a physics scene with a floor at y = 0
// and, when asked for, a wall across x = 500, and monster rows of our table
// writer in the game system's tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Actor/src/physics/PhysXWorld.h"
#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/tables/levels/CExcelMonsters.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "ai/brain/CRobot.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "tools/lib/CLevelDesignWriter.h"

// A monster body (its hits are applied on this device) that notes the
// brain's calls (locomotion notices, attacks, stance, aiming, waits) and
// moves by what Move is given unless frozen or the step would enter the
// keep-out disc (another body standing there).
class CRecordingBody : public CTestLiving {
 public:
  CRecordingBody() : CTestLiving(GAMEOBJ_TYPE_MONSTER) {}

  void Move(const float* displacement, float) override {
    ++m_nMoves;
    if (m_bFrozen) return;
    const float* at = GetPositionRef();
    const float dx = at[0] + displacement[0] - m_vKeepOut[0];
    const float dz = at[2] + displacement[2] - m_vKeepOut[2];
    if (dx * dx + dz * dz < m_fKeepOutRadius * m_fKeepOutRadius) return;
    MoveBy(displacement);
  }
  int GetSubLevel() override { return m_nSubLevel; }
  void BeginAction(float time) override { Note("BeginAction " + Num(time)); }
  void StartAttack(bool melee) override { Note(std::string("StartAttack ") + (melee ? "melee" : "shot")); }
  void StopAttack(bool melee) override { Note(std::string("StopAttack ") + (melee ? "melee" : "shot")); }
  void AimAt(const float* point) override { m_bAiming = point != nullptr; }
  void OnStartMove() override { Note("StartMove"); }
  void OnStartTurn() override { Note("StartTurn"); }
  void OnStopMove() override { Note("StopMove"); }
  void OnStopTurn() override { Note("StopTurn"); }
  void OnRunChanged() override { Note("RunChanged"); }
  void OnPauseChanged() override { Note("PauseChanged"); }
  float GetAttackRange() override { return m_fAttackRange; }
  float GetWeaponRange() override { return m_fWeaponRange; }
  bool CannotMove() override { return m_bCannotMove; }
  bool CannotTurn() override { return m_bCannotTurn; }
  void SetStance(int stance) override {
    m_nStance = stance;
    Note("Stance " + std::to_string(stance));
  }
  int GetStance() override { return m_nStance; }
  bool IsAiming() override { return m_bScoped; }
  void SetAiming(bool on) override {
    m_bScoped = on;
    Note(std::string("Aiming ") + (on ? "1" : "0"));
  }
  bool Noted(const std::string& call) const {
    for (const std::string& line : m_Calls) {
      if (line == call) return true;
    }
    return false;
  }

  std::vector<std::string> m_Calls;
  int m_nMoves = 0;
  bool m_bFrozen = false;
  float m_vKeepOut[3] = {};
  float m_fKeepOutRadius = 0.0f;
  bool m_bCannotMove = false;
  bool m_bCannotTurn = false;
  bool m_bAiming = false;
  bool m_bScoped = false;
  int m_nStance = 0;
  int m_nSubLevel = 0;
  float m_fAttackRange = 64.0f;
  float m_fWeaponRange = 0.0f;

 private:
  void Note(const std::string& call) { m_Calls.push_back(call); }
};

// A robot that keeps the result of every EndMove.
class CTestRobot : public CRobot {
 public:
  void EndMove(int result) override {
    m_Results.push_back(result);
    CRobot::EndMove(result);
  }
  std::vector<int> m_Results;
};

class BrainTest : public LivingTest {
 protected:
  using W = tools::CLevelDesignWriter;
  static constexpr int kMonstersWidth = 86;

  void SetUp() override {
    LivingTest::SetUp();
    InstallAll();
    // Monsters are numbered in the seat's runtime-id area.
    m_room.m_nLocalSeat = 0;
    Quietly([&] { ASSERT_EQ(m_system->CreateGameState(), 1); });
    ASSERT_NE(GetLevelDesign(), nullptr);
    ASSERT_EQ(InitPhysX(), 0);
    ASSERT_EQ(CreatePxScene(), 0);
    AddBox(0.0f, -10.0f, 0.0f, 3000.0f, 10.0f, 3000.0f);
  }
  void TearDown() override {
    m_robots.clear();
    Quietly([&] {
      ReleasePxScene();
      ShutdownPhysX();
    });
    LivingTest::TearDown();
  }

  // A static box (centre, half extents) that sight and line rays meet.
  void AddBox(float x, float y, float z, float hx, float hy, float hz) {
    physx::PxRigidStatic* box = GetPxPhysics()->createRigidStatic(physx::PxTransform(physx::PxVec3(x, y, z)));
    physx::PxShape* shape = box->createShape(physx::PxBoxGeometry(hx, hy, hz), *GetPxDefaultMaterial());
    ASSERT_NE(shape, nullptr);
    shape->setQueryFilterData(physx::PxFilterData(0, 0, 0, 0x400));
    GetPxScene()->addActor(*box);
  }
  // A wall across x = 500 from z = -300 to 300.
  void AddWall() { AddBox(500.0f, 200.0f, 0.0f, 10.0f, 200.0f, 300.0f); }

  // Monster rows: a defaults row (what empty cells read) and the given ones.
  void LoadMonsters(const std::vector<Cells>& rows) {
    std::vector<Cells> all = {
        {{0, "MonsterID"}},
        {{0, "1"},    {4, "100"}, {7, "128"},  {8, "3.5"},  {9, "360"}, {11, "1.8"}, {12, "90"},  {13, "2"}, {14, "0"},
         {15, "0.2"}, {16, "2"},  {17, "28"},  {26, "-1"},  {30, "0"},  {62, "50"},  {63, "100"}, {65, "0"}, {66, "1"},
         {67, "64"},  {68, "90"}, {69, "0.2"}, {70, "1.5"}, {71, "1"},  {75, "0"},   {76, "0"},   {81, "-1"}}};
    all.insert(all.end(), rows.begin(), rows.end());
    const std::string path = m_tables.WriteRows("Monsters.txt", WideRows(kMonstersWidth, all));
    ASSERT_EQ(m_system->GetTableMng()->AddTable("Monsters.txt", new CExcelMonsters(0, path.c_str(), nullptr)), 1);
  }

  void LoadDesign(const std::vector<W::SWaypoint>& waypoints, const std::vector<W::SScript>& scripts = {}) {
    W writer;
    for (const W::SWaypoint& waypoint : waypoints) writer.AddWaypoint(waypoint);
    for (const W::SScript& script : scripts) writer.AddScript(script);
    const std::vector<uint8_t> bytes = writer.Write();
    ASSERT_EQ(GetLevelDesign()->LoadFromBytes(bytes.data(), bytes.size()), 1);
  }
  static W::SWaypoint Point(int32_t id, float x, float z, std::vector<int32_t> links, uint16_t flags = 1) {
    W::SWaypoint waypoint;
    waypoint.kind = 1000;
    waypoint.id = id;
    waypoint.position[0] = x;
    waypoint.position[2] = z;
    waypoint.links = std::move(links);
    waypoint.flags = flags;
    return waypoint;
  }

  // A body at the point, built with the team, its start point there.
  CRecordingBody* MakeBody(float x, float z, int team = 0) {
    auto* body = new CRecordingBody();
    SLivingObjInit init;
    init.m_fHP = 100.0f;
    init.m_fMaxHP = 100.0f;
    init.m_vStartPoint[0] = x;
    init.m_vStartPoint[2] = z;
    EXPECT_EQ(body->Build(&init, kNoCRID), 0);
    body->SetTeam(team);
    const float at[3] = {x, 0.0f, z};
    body->SetPosition(at);
    return body;
  }
  // A robot of the monster row on the body, run on this device.
  CTestRobot* MakeRobot(CRecordingBody* body, int32_t monsterId) {
    m_robots.push_back(std::make_unique<CTestRobot>());
    CTestRobot* robot = m_robots.back().get();
    EXPECT_EQ(robot->Build(monsterId, body, static_cast<int32_t>(GetLocalPSID())), 0);
    return robot;
  }
  // Frames of the living object's order: the logic step, then the life step.
  static void Run(CAIBase* brain, int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
      brain->Update(dt);
      brain->SecondStep(dt);
    }
  }

  TableTestFiles m_tables;
  std::vector<std::unique_ptr<CTestRobot>> m_robots;
};
