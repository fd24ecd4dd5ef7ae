// The depot level through the game system with the offline room, the
// battle's neighbours and services and the monsters' battle: the battle's
// AI manager makes real monsters with the robot brain at a spawn waypoint
// (asked by the level's neighbours, or by a wave's generator that the
// rules step), they go for the fighter frame by frame, the fighter's
// damage kills them, and the rules and the wave system count the kills.
// Monster and wave rows are the test's own, written by our table writer.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/world/CTaskObjManager.h"
#include "GameSystem/design/DesignTestSupport.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/levels/CExcelMonsters.h"
#include "GameSystem/support/TableTestFiles.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "ai/brain/CRobot.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/CMonster.h"
#include "ai/monster/CMonsterBattle.h"
#include "ai/points/CBattleServices.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "ai/waves/CWaveSystem.h"
#include "ai/waves/CZombieGenerator.h"
#include "ai/waves/CZombieGeneratorManager.h"
#include "tests/support/CHeadlessGL.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr float kMetre = 64.0f;
constexpr int kMonsterColumns = 86;
constexpr int kWaveColumns = 53;
constexpr int32_t kMelee = 9001;
constexpr int32_t kMeleeCompound = kMelee * 10;
const char* const kWaves = "Depot_Test_Waves.txt";

class DepotWaveBattleTest : public DepotMonsterBattleTest {
 protected:
  DepotWaveBattleTest() : DepotMonsterBattleTest(kWidth, kHeight) {}
  void SetUp() override {
    DepotMonsterBattleTest::SetUp();
    if (HasFatalFailure()) return;
    m_battle->System().SetGameMode(CGameSystem::kModeSinglePlayerOffline);
    LoadRows();
    // The generators' spawn point of group 7, seven metres down the first
    // room, where the fighter looks.
    CLevelDesignWriter::SWaypoint spawn;
    spawn.kind = SDesignWaypoint::kMonsterSpawn;
    spawn.id = 90;
    spawn.position[0] = 7.0f * kMetre;
    spawn.args = {CLevelDesignWriter::Int(7)};
    CLevelDesignWriter writer;
    writer.AddWaypoint(spawn);
    ASSERT_EQ(m_spawns.Load(writer), 1);
    // The hall's crate would draw the monsters first: the fighter is all
    // they have.
    ASSERT_NE(CTaskObjManager::GetSingleton(), nullptr);
    CTaskObjManager::GetSingleton()->KillAll();
    m_pManager = CAIManager::GetSingleton();
    m_pWaves = CWaveSystem::GetSingleton();
    m_pFighter = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pManager, nullptr);
    ASSERT_NE(m_pWaves, nullptr);
    ASSERT_NE(m_pFighter, nullptr);
    // The depot's level runs no rules of its own: endless waves here.
    ASSERT_EQ(m_room.CreateCompetitionRulesOfMode(kModeEndLess), 0);
    ASSERT_NE(m_room.GetCompetitionRules(), nullptr);
  }

  // A melee walker on the demo melee actor over a defaults row.
  void LoadRows() {
    const std::string monsters = m_files.WriteRows(
        "Monsters.txt",
        WideRows(kMonsterColumns,
                 {{{0, "MonsterID"}},
                  {{0, "1"},    {4, "100"}, {7, "128"},  {8, "3.5"},  {9, "360"}, {11, "1.8"}, {12, "90"},
                   {13, "2"},   {14, "0"},  {15, "0.2"}, {16, "2"},   {17, "28"}, {26, "-1"},  {30, "0"},
                   {62, "50"},  {63, "100"}, {65, "0"},  {66, "1"},   {67, "64"}, {68, "90"},  {69, "0.2"},
                   {70, "1.5"}, {71, "1"},  {75, "0"},   {76, "0"},   {81, "-1"}},
                  {{0, std::to_string(kMelee)}, {2, "m_demo_melee.actor"}, {5, "200"}, {20, "attack_a"}, {21, "1"},
                   {31, "hit"}, {33, "die_a"}, {34, "1"}, {40, "idle_a"}, {41, "1"}, {46, "walk"}, {47, "run"}}}));
    ASSERT_EQ(Tables()->AddTable("Monsters.txt", new CExcelMonsters(0, monsters.c_str(), nullptr)), 1);
  }
  // One kill wave of the goal, its one generator of melee walkers at the
  // spawn group 7 starting as given (0 at once, 3 never) with the total,
  // built and started.
  void StartWave(int goal, int start, int total) {
    std::vector<std::string> wave = WideRow(kWaveColumns, {{0, "1"}, {2, "0"}, {3, std::to_string(goal)}, {4, "0"},
                                                            {5, "0"}, {6, "1"}, {7, "1"}, {52, "0"}});
    wave[8] = std::to_string(start);
    wave[10] = "1";  // one alive at a time
    wave[12] = std::to_string(total);
    wave[13] = std::to_string(kMeleeCompound);
    wave[17] = "7";
    wave[18] = "0";
    m_files.WriteRows(kWaves, {WideRow(kWaveColumns, {{0, "WaveID"}}), wave});
    ASSERT_EQ(Tables()->LoadWaveTableFromFile((m_files / "").c_str(), kWaves, nullptr), 1);
    CWaveSystem* waves = CWaveSystem::GetSingleton();
    ASSERT_NE(waves, nullptr);
    waves->SetWaveFile(kWaves);
    waves->Build();
    ASSERT_TRUE(waves->IsBuilt());
    waves->GetGenerators()->SetLevelDesign(&m_spawns);
    waves->StartFirstWave(1);
  }
  CTableMng* Tables() { return m_battle->System().GetTableMng(); }

  // A killing blow by the fighter.
  static void Kill(CLivingObj* monster, CLivingObj* fighter) {
    SDamagePara record;
    record.m_fDamage = 1000.0f;
    record.m_AttackerCRID = static_cast<int32_t>(fighter->GetCRID());
    record.m_OwnerCRID = record.m_AttackerCRID;
    monster->ApplyDamage(record);
  }
  CLivingObj* OnlyMonster() {
    std::vector<CLivingObj*> made;
    CAIManager::GetSingleton()->GetMonsters(&made);
    return made.size() == 1 ? made[0] : nullptr;
  }

  TableTestFiles m_files;
  CTestDesign m_spawns;
  CAIManager* m_pManager = nullptr;
  CWaveSystem* m_pWaves = nullptr;
  CActorPlayer* m_pFighter = nullptr;
};

TEST_F(DepotWaveBattleTest, AMonsterSpawnedAtAWaypointGoesForTheFighterAndItsDeathIsCounted) {
  CAIManager* manager = m_pManager;
  CWaveSystem* waves = m_pWaves;
  CActorPlayer* fighter = m_pFighter;
  StartWave(1, CZombieGenerator::kStartNever, 1);
  EXPECT_EQ(waves->GetGoalTarget(), 1);

  m_neighbours.NewMonsterAtWaypoint(*m_spawns.GetWaypointByIndex(0), kMeleeCompound);
  ASSERT_EQ(manager->GetCount(), 1);
  auto* monster = dynamic_cast<CMonster*>(OnlyMonster());
  ASSERT_NE(monster, nullptr);
  EXPECT_NE(dynamic_cast<CRobot*>(monster->GetAI()), nullptr);
  EXPECT_EQ(monster->GetSpawner(), static_cast<IMonsterSpawner*>(manager));
  EXPECT_EQ(manager->GetMonsterId(monster), kMeleeCompound);

  // It closes in and strikes while the frames run.
  const float start = Distance(monster, fighter);
  const float health = fighter->GetHP();
  float nearest = start;
  for (int i = 0; i < 150 && fighter->GetHP() >= health; ++i) {
    Frames(1);
    nearest = std::fmin(nearest, Distance(monster, fighter));
  }
  EXPECT_LT(nearest, start - kMetre);
  EXPECT_LT(fighter->GetHP(), health);
  EXPECT_EQ(m_room.GetCompetitionRules()->GetState(), kCompetitionPlaying);

  // The fighter's blow kills it: the rules and the wave count it once.
  g_GameSettings.f_ZombieBodyKeepTime = 0.2f;
  Kill(monster, fighter);
  ASSERT_TRUE(monster->IsDead());
  EXPECT_EQ(monster->GetSpawner(), nullptr);
  EXPECT_EQ(m_room.GetCompetitionRules()->GetMonsterKills(kMeleeCompound), 1);
  EXPECT_EQ(waves->GetTotalKills(), 1);
  EXPECT_EQ(waves->GetCountedKills(), 1);
  // The wave's goal is met; the body goes and the manager forgets it.
  Frames(30);
  EXPECT_EQ(waves->GetTotalKills(), 1);
  EXPECT_GE(waves->GetState(), CWaveSystem::kVictory);
  EXPECT_EQ(manager->GetCount(), 0);
}

// The rules step the waves: the generator spawns at its group's waypoint,
// hears of its monster's death through the manager at once, and spawns the
// next; its total met and both killed, the wave is won.
// The debug console's monster comes at the level's waypoint nearest the
// fighter; a unit he owns retires his older one of its type.
TEST_F(DepotWaveBattleTest, TheConsolesMonsterComesAtTheWaypointNearestTheFighter) {
  const SDesignWaypoint* nearest =
      GetLevelDesign()->FindNearestWaypoint(m_pFighter->GetPositionRef(), 0.0f, nullptr, false);
  ASSERT_NE(nearest, nullptr);
  m_neighbours.CreateMonsterNear(kMeleeCompound, m_pFighter, nullptr);
  ASSERT_EQ(m_pManager->GetCount(), 1);
  CLivingObj* monster = OnlyMonster();
  EXPECT_EQ(m_pManager->GetMonsterId(monster), kMeleeCompound);
  EXPECT_NEAR(monster->GetPositionRef()[0], nearest->m_Position[0], 1.0f);
  EXPECT_NEAR(monster->GetPositionRef()[2], nearest->m_Position[2], 1.0f);
  EXPECT_EQ(m_pManager->GetOwnerPlayer(monster), -1);

  m_neighbours.CreateMonsterNear(kMeleeCompound, m_pFighter, m_pFighter);
  m_neighbours.CreateMonsterNear(kMeleeCompound, m_pFighter, m_pFighter);
  std::vector<CLivingObj*> all;
  m_pManager->GetMonsters(&all);
  ASSERT_EQ(all.size(), 3u);
  Frames(3);
  int owned = 0;
  for (CLivingObj* object : all) {
    if (m_pManager->GetOwnerPlayer(object) != m_pFighter->GetObjectId()) continue;
    EXPECT_EQ(object->GetTeam(), m_pFighter->GetTeam());
    owned += object->IsDead() ? 0 : 1;
  }
  EXPECT_EQ(owned, 1) << "the older unit retired";
  EXPECT_FALSE(monster->IsDead()) << "nobody's monster stays";
}

TEST_F(DepotWaveBattleTest, AGeneratorReplacesItsKilledMonsterUntilItsTotal) {
  CAIManager* manager = m_pManager;
  CWaveSystem* waves = m_pWaves;
  CActorPlayer* fighter = m_pFighter;
  g_GameSettings.f_ZombieBodyKeepTime = 0.2f;
  StartWave(2, CZombieGenerator::kStartByTime, 2);
  CZombieGenerator* generator = waves->GetGenerators()->GetGenerator(0);
  ASSERT_NE(generator, nullptr);
  for (int i = 0; i < 60 && manager->GetCount() == 0; ++i) Frames(1);
  ASSERT_EQ(manager->GetCount(), 1);
  EXPECT_EQ(waves->GetState(), CWaveSystem::kGaming);
  CLivingObj* first = OnlyMonster();
  ASSERT_NE(first, nullptr);
  EXPECT_NEAR(first->GetPositionRef()[0], 7.0f * kMetre, 1.0f);
  EXPECT_EQ(generator->GetAlive(), 1);
  Frames(10);
  EXPECT_EQ(generator->GetSpawned(), 1);  // one alive at a time

  Kill(first, fighter);
  EXPECT_EQ(generator->GetAlive(), 0);
  EXPECT_EQ(waves->GetCountedKills(), 1);
  CLivingObj* second = nullptr;
  for (int i = 0; i < 60 && second == nullptr; ++i) {
    Frames(1);
    std::vector<CLivingObj*> made;
    manager->GetMonsters(&made);
    for (CLivingObj* monster : made) {
      if (!monster->IsDead()) second = monster;
    }
  }
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(generator->GetSpawned(), 2);
  EXPECT_TRUE(generator->IsExhausted());

  Kill(second, fighter);
  EXPECT_EQ(generator->GetAlive(), 0);
  Frames(30);
  EXPECT_EQ(waves->GetTotalKills(), 2);
  EXPECT_GE(waves->GetState(), CWaveSystem::kVictory);
  EXPECT_EQ(m_room.GetCompetitionRules()->GetMonsterKills(kMeleeCompound), 2);
  EXPECT_EQ(manager->GetCount(), 0);
}

}  // namespace
