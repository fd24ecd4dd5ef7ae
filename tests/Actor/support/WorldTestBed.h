#pragma once
// A battle world for world-object tests: the process's game system (sounds
// play through it) over the built demo content (actor files), a current
// battle state with its scene, a physics world with a cooked floor (y = 0,
// every query word) and a cooked wall (x = 500, world and line words), the
// battle's damage queue and dead-object list, and rows of the tests' own
// for the tables world objects read. Sounds a test asks for are short tones.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Actor/src/physics/PhysXWorld.h"
#include "Actor/src/physics/PxTriangleMeshCooking.h"
#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/tables/weapons/CExcelDummy.h"
#include "GameSystem/src/tables/goods/CExcelItem.h"
#include "GameSystem/src/tables/levels/CExcelTaskObj.h"
#include "GameSystem/src/tables/levels/CExcelTrap.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/sound/VoSoundSystem.h"
#include "platform/physics/PxPhysicsAPI.h"

// Query words of the cooked world: the BSP map's world and entity groups.
constexpr uint32_t kWorldWord = 0x400;
constexpr uint32_t kEntityWord = 0x1000;
constexpr float kWallX = 500.0f;

// DummyData.txt columns used here, by the row reader's layout.
struct SDummyRow {
  int id;
  int isStatic = 0;
  int shape = 0;
  float sizes[3] = {0.1f, 0.0f, 0.0f};  // metres
  float density = 0.5f;
  float launchScale = 1.0f;  // metres per second per unit of speed
  int defaultMaterial = 1;
  std::string actor = "p_3rd_demo_grenade.actor";
  float blastRadius = 2.0f;  // metres
  float fuse = 2.0f;
  int blastDamage = 100;
  float falloff = 0.5f;
  int trap = -1;
  float pitchOffset = 0.0f;  // degrees
};

class WorldTest : public LivingTest {
 protected:
  void SetUp() override {
    LivingTest::SetUp();
    UseProcessGameSystem();
    int loaded = 0;
    Quietly([&] { loaded = GameSystem()->LoadResourceFromPath(ZORVO_CONTENT_DIR); });
    ASSERT_EQ(loaded, 1);
    Quietly([&] { GameSystem()->CreateGameState(); });
    ASSERT_EQ(GameSystem()->GetStateManager()->SetCurrentState("GameState"), 1);
    ASSERT_EQ(InitPhysX(), 0);
    ASSERT_EQ(CreatePxScene(), 0);
    AddQuad({-2000, 0, -2000, 2000, 0, -2000, 2000, 0, 2000, -2000, 0, 2000}, kWorldWord | kEntityWord);
    AddQuad({kWallX, 0, -2000, kWallX, 0, 2000, kWallX, 1000, 2000, kWallX, 1000, -2000}, kWorldWord);
  }

  void TearDown() override {
    ReleaseWorld();
    // The test's objects hang in the battle's scene: they go before it.
    const std::set<CTestLiving*> left = CTestLiving::Alive();
    for (CTestLiving* object : left) delete object;
    Quietly([&] {
      ReleasePxScene();
      ShutdownPhysX();
    });
    m_dead.reset();
    m_queue.reset();
    LeaveProcessGameSystem();
    LivingTest::TearDown();
  }

  // The test's own managers go before the physics world; the dead-object
  // list lets go of what it holds first.
  virtual void ReleaseWorld() {
    Quietly([&] { m_dead->Flush(); });
  }

  CGameState* State() const { return dynamic_cast<CGameState*>(GameSystem()->GetStateManager()->GetCurrentState()); }

  // A static double-sided quad (four corners, two triangles) with the query
  // words.
  void AddQuad(const std::vector<float>& points, uint32_t words) {
    const unsigned int indices[6] = {0, 1, 2, 0, 2, 3};
    physx::PxTriangleMesh* mesh = nullptr;
    Quietly([&] { mesh = CreatePxTriangleMesh(*GetPxPhysics(), *GetPxCooking(), points.data(), 4, indices, 2); });
    ASSERT_NE(mesh, nullptr);
    physx::PxRigidStatic* actor = GetPxPhysics()->createRigidStatic(physx::PxTransform());
    physx::PxShape* shape = actor->createShape(
        physx::PxTriangleMeshGeometry(mesh, physx::PxMeshScale(), physx::PxMeshGeometryFlag::eDOUBLE_SIDED),
        *GetPxDefaultMaterial());
    ASSERT_NE(shape, nullptr);
    shape->setQueryFilterData(physx::PxFilterData(0, 0, 0, words));
    GetPxScene()->addActor(*actor);
  }

  // The tables of the tests' rows, in place of the content's.
  template <class TTable>
  void LoadRows(const std::string& name, const TableRows& rows) {
    const std::string path = m_tables.WriteRows(name, rows);
    ASSERT_EQ(GameSystem()->GetTableMng()->AddTable(name.c_str(), new TTable(0, path.c_str(), nullptr)), 1);
  }
  void LoadDummyRows(const std::vector<SDummyRow>& rows) {
    TableRows table = {WideRow(31, {{0, "DummyID"}}), WideRow(31, {{0, "0"}, {30, "-1"}})};
    for (const SDummyRow& row : rows) {
      table.push_back(WideRow(31, {{0, std::to_string(row.id)},
                                   {2, std::to_string(row.isStatic)},
                                   {3, std::to_string(row.shape)},
                                   {4, Num(row.sizes[0])},
                                   {5, Num(row.sizes[1])},
                                   {6, Num(row.sizes[2])},
                                   {7, Num(row.density)},
                                   {8, Num(row.launchScale)},
                                   {9, Num(row.pitchOffset)},
                                   {17, std::to_string(row.defaultMaterial)},
                                   {18, "0.5"},
                                   {19, "0.5"},
                                   {20, "0.1"},
                                   {23, row.actor},
                                   {24, Num(row.blastRadius)},
                                   {25, Num(row.fuse)},
                                   {26, std::to_string(row.blastDamage)},
                                   {27, Num(row.falloff)},
                                   {30, std::to_string(row.trap)}}));
    }
    LoadRows<CExcelDummy>("DummyData.txt", table);
  }
  // Item rows: {id, kind, dummy id}.
  void LoadItemRows(const std::vector<std::vector<int>>& rows) {
    TableRows table = {WideRow(12, {{0, "ItemID"}}), WideRow(12, {{0, "1"}, {3, "-1"}, {9, "-1"}})};
    for (const auto& row : rows) {
      table.push_back(
          WideRow(12, {{0, std::to_string(row[0])}, {3, std::to_string(row[1])}, {9, std::to_string(row[2])}}));
    }
    LoadRows<CExcelItem>("Item.txt", table);
  }
  // Trap rows: {id, radius in metres, lifetime, damage per second, falloff}.
  void LoadTrapRows(const std::vector<std::vector<float>>& rows) {
    TableRows table = {WideRow(7, {{0, "TrapID"}}), WideRow(7, {{0, "1"}, {3, "5"}})};
    for (const auto& row : rows) {
      table.push_back(WideRow(7, {{0, std::to_string(int(row[0]))},
                                  {2, Num(row[1])},
                                  {3, Num(row[2])},
                                  {4, Num(row[3])},
                                  {5, "trap_demo_fire.actor"},
                                  {6, Num(row[4])}}));
    }
    LoadRows<CExcelTrap>("Trap.txt", table);
  }

  // A target of the type whose hits lower its hit points, handed to the
  // battle double as a monster (40-49) or a player.
  CTestLiving* Target(uint8_t type, const float* position, int team = 0, float hp = 1000.0f) {
    CTestLiving* target = Make(type, hp, team);
    target->SetPosition(position);
    if (IsMonsterType(type)) {
      m_battle.m_Monsters.push_back(target);
    } else if (type == GAMEOBJ_TYPE_NET_PLAYER) {
      m_battle.m_RemotePlayers.push_back(target);
    }
    return target;
  }

  // A target in the battle's scene with a physics box of the hit part (40
  // wide, 120 high from its feet) and, when asked, the four target points.
  CTestLiving* BoxedTarget(uint8_t type, const float* position, int32_t hitPart = 0, bool targetPoints = false) {
    CTestLiving* target = Target(type, position);
    target->AttachToScene(State()->GetSceneManager(), nullptr);
    const float one[3] = {1.0f, 1.0f, 1.0f};
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    const float noTurn[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const uint32_t root = Engine::HashName("root");
    target->AddDummyPoint(root, -1, one, zero, noTurn);
    target->AddPhyBox(Engine::HashName("body"), root, 40.0f, 120.0f, 40.0f, hitPart, 0);
    if (targetPoints) {
      const float head[3] = {0.0f, 100.0f, 0.0f};
      const float body[3] = {0.0f, 60.0f, 0.0f};
      target->AddDummyPoint(kKeyword_Target_Head, -1, one, head, noTurn);
      target->AddDummyPoint(kKeyword_Target_Body, -1, one, body, noTurn);
    }
    target->SetPosition(position);
    target->Update(0.0f);
    return target;
  }

  // The amount of the first committed record whose victim is the object; -1
  // when none was committed.
  float PendingFor(CLivingObj* victim) const {
    for (const auto& pending : m_queue->GetPending()) {
      if (pending.m_VictimCRID == int32_t(victim->GetCRID())) return pending.record.m_fDamage;
    }
    return -1.0f;
  }
  // The committed records whose victim is the object.
  int PendingCount(CLivingObj* victim) const {
    int count = 0;
    for (const auto& pending : m_queue->GetPending()) count += pending.m_VictimCRID == int32_t(victim->GetCRID());
    return count;
  }

  // The spatial voices started at the point (within 0.01) with the gain
  // (any gain when it is negative).
  int VoicesAt(const float* point, float gain = -1.0f) const {
    int count = 0;
    for (int voice = 0; voice < m_pOutput->GetVoiceCount(); ++voice) {
      const platform::SRecordedVoice& v = m_pOutput->GetVoice(voice);
      const bool there = std::fabs(v.position.x - point[0]) < 0.01f && std::fabs(v.position.y - point[1]) < 0.01f &&
                         std::fabs(v.position.z - point[2]) < 0.01f;
      if (v.started && v.spatial && there && (gain < 0.0f || std::fabs(v.gain - gain) < 1e-4f)) ++count;
    }
    return count;
  }
  // Only these sounds exist (as tones); the others stay silent.
  void WriteSounds(std::initializer_list<const char*> names) { WriteTones(m_sounds, names, 2.0); }

  // The battle and room doubles, this device in the seat, with a player and
  // an AI manager.
  void InstallBattle(int seat = 0) {
    g_GameNeighbours.battle = &m_battle;
    g_GameNeighbours.room = &m_room;
    m_room.m_nLocalSeat = seat;
    m_battle.m_bAIManager = true;
    m_battle.m_bPlayerManager = true;
  }

  TableTestFiles m_tables;
  TempFolder m_sounds{"sounds"};
};
