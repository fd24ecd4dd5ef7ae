#pragma once
// Monsters in the world test bed: the content's demo monster actors, rows of
// "Monsters.txt" of the tests' own, a recording brain that reads its row as
// the real one does, a battle that records what monsters tell it, and a
// local player standing by so that messages go out.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Actor/support/WorldTestBed.h"
#include "GameSystem/src/player/CGamePlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/tables/levels/CExcelMonsters.h"
#include "ai/monster/CMonster.h"
#include "ai/monster/IMonsterBattle.h"
#include "ai/monster/MonsterDescReaders.h"
#include "ai/monster/SMonsterInit.h"

// A brain that fills its description from the monster's row when built.
class CMonsterTestBrain : public CRecordingBrain {
 public:
  CMonsterTestBrain(CallList* calls, bool remote) : CRecordingBrain(calls, remote) {}
  int32_t Build(int32_t id, CLivingObj* owner, int32_t psid) override {
    const int32_t status = CRecordingBrain::Build(id, owner, psid);
    if (FillMonsterDesc(GameSystem()->GetTableMng(), id, &m_Desc) < 0) return static_cast<int32_t>(0x80004005u);
    m_pDesc = &m_Desc;
    return status;
  }
  SMonsterDesc m_Desc;
};

class CRecordingMonsterBattle : public IMonsterBattle {
 public:
  explicit CRecordingMonsterBattle(CallList* calls) : m_pCalls(calls) {}
  void CountMonsterKill(int32_t id) override { Note("CountMonsterKill " + std::to_string(id)); }
  void AdvanceTutorial() override { Note("AdvanceTutorial"); }
  void AddHeadShotRage() override { Note("AddHeadShotRage"); }
  void RecordKill(CLivingObj* killer, int32_t id, const float*, bool headShot, const SDamagePara&, CRID) override {
    Note("RecordKill " + std::to_string(static_cast<int32_t>(killer->GetCRID())) + " " + std::to_string(id) +
         (headShot ? " head" : ""));
  }
  bool IsKillObjectiveReached() override { return m_bObjective; }
  bool IsLastWaveKill() override { return false; }
  bool IsKillCameraIdle() override { return true; }
  float StartKillCamera(CMonster*) override {
    Note("StartKillCamera");
    return 2.0f;
  }
  bool IsLocalPlayerInLowestBand() override { return false; }
  void ReportDeathToHUD(const SMonsterDeathRecord& record) override {
    Note("ReportDeathToHUD " + std::to_string(static_cast<int32_t>(record.m_Id)));
  }
  void PostBossBloodChange(CRID id) override { Note("PostBossBloodChange " + std::to_string(static_cast<int32_t>(id))); }
  void MarkRadarFired(CRID) override { Note("MarkRadarFired"); }
  void DrawHudFrame(int column, int row, float, float) override {
    Note("DrawHudFrame " + std::to_string(column) + " " + std::to_string(row));
  }
  void PlayEffectAt(uint32_t, const float*) override { Note("PlayEffectAt"); }
  int32_t GetClockMs() override { return m_nClock; }

  bool m_bObjective = false;
  int32_t m_nClock = 0;

 private:
  void Note(const std::string& line) { m_pCalls->push_back("monsters " + line); }
  CallList* m_pCalls;
};

// One monster row by its filled cells (the rest read as the defaults row).
struct SMonsterRow {
  int32_t id;
  std::vector<std::pair<int, std::string>> cells;
};

class MonsterTest : public WorldTest {
 protected:
  static constexpr float kFrame = 1.0f / 30.0f;
  static constexpr int kWidth = 86;

  void SetUp() override {
    WorldTest::SetUp();
    InstallAll();
    // Monsters take runtime ids in the seat's area.
    m_room.m_nLocalSeat = 0;
    g_PlayerNeighbours.battle = &m_playerBattle;
    SetMonsterBattle(&m_monsters);
    g_GameSettings.m_vGlobalGravity = physx::PxVec3(0.0f, -9.8f * 64.0f, 0.0f);
    // The local player, standing by (messages go out only with one).
    m_local = Make(GAMEOBJ_TYPE_PLAYER);
    m_battle.m_pLocalPlayer = m_local;
    LoadMonsterRows({});
  }

  void ReleaseWorld() override {
    for (auto& monster : m_made) {
      // The dead-object list deletes the buried.
      if (monster != nullptr && monster->IsBuried()) monster.release();
      if (monster != nullptr) Quietly([&] { monster.reset(); });
    }
    WorldTest::ReleaseWorld();
  }

  void TearDown() override {
    SetMonsterBattle(nullptr);
    g_PlayerNeighbours = SPlayerNeighbours();
    WorldTest::TearDown();
  }

  // The defaults row, a melee walker (2001), a shooter (2002) and the rows
  // given.
  void LoadMonsterRows(const std::vector<SMonsterRow>& extra) {
    std::vector<Cells> rows = {
        {{0, "MonsterID"}},
        {{0, "1"}, {4, "100"}, {8, "3"}, {9, "360"}, {11, "1.8"}, {12, "90"}, {69, "0.3"}, {70, "1.7"}, {58, "0.5"}, {83, "1"}},
        {{0, "2001"}, {2, "m_demo_melee.actor"}, {5, "200"}, {7, "120"}, {8, "3"}, {31, "hit"}, {32, "hit_leg"},
         {33, "die_a"}, {34, "1"}, {35, "die_b"}, {36, "0"}, {39, "die_head"}, {40, "idle_a"}, {41, "1"},
         {46, "walk"}, {47, "run"}, {56, "1"}, {57, "2"}, {20, "attack_a"}, {21, "1"}},
        {{0, "2002"}, {2, "m_demo_shooter.actor"}, {5, "150"}, {8, "3"}, {26, "-1"}, {28, "fire"}},
    };
    for (const SMonsterRow& row : extra) {
      Cells cells = {{0, std::to_string(row.id)}};
      for (const auto& cell : row.cells) cells[cell.first] = cell.second;
      rows.push_back(cells);
    }
    LoadRows<CExcelMonsters>("Monsters.txt", WideRows(kWidth, rows));
  }

  // A monster of the row at (x, 0, z), built here (remote: a mirror).
  CMonster* Spawn(int32_t id, float x = 0.0f, float z = 0.0f, bool remote = false, int32_t subLevel = 0,
                  int32_t* status = nullptr) {
    auto* brain = new CMonsterTestBrain(&m_calls, remote);
    m_brains[m_made.size()] = brain;
    m_battle.m_pNextRobot = brain;
    SMonsterInit init;
    init.m_nMonsterId = id;
    init.m_nSubLevel = subLevel;
    init.m_vStartPoint[0] = x;
    init.m_vStartPoint[2] = z;
    init.m_fHP = init.m_fMaxHP = 100.0f;
    auto monster = std::make_unique<CMonster>();
    int32_t built = 0;
    m_log += Quietly([&] { built = monster->Build(&init, kNoCRID); });
    if (status != nullptr) *status = built;
    m_made.push_back(std::move(monster));
    return m_made.back().get();
  }
  CMonsterTestBrain* BrainOf(size_t index) { return m_brains[index]; }

  bool Printed(const std::string& text) const {
    for (const std::string& line : m_console.m_Lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The game messages of the id sent so far.
  std::vector<CRecordingRoom::SMessage> Sent(uint16_t id) const {
    std::vector<CRecordingRoom::SMessage> found;
    for (const auto& message : m_room.m_Messages) {
      if (message.id == id) found.push_back(message);
    }
    return found;
  }

  CGamePlayerBattle m_playerBattle{GameSystem()};
  CRecordingMonsterBattle m_monsters{&m_calls};
  std::vector<std::unique_ptr<CMonster>> m_made;
  std::map<size_t, CMonsterTestBrain*> m_brains;
  CLivingObj* m_local = nullptr;
  std::string m_log;
};
