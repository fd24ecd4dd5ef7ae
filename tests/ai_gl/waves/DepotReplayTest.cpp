// The depot's kill mission played headless to its report, wired as the game
// wires it: the fighter turns toward the nearest living monster and holds
// fire through his own operations, frame by frame at a fixed step, while
// the rules step the waves. Two runs with one seed of the engine's random
// source log the same spawns, kills and states; the C library's generator
// is seeded differently for each run, so a draw that bypasses the source
// shows as a difference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/camera/CSlowCameraSystem.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem/src/weapons/GunShotMath.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem_gl/system/DemoBattle.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/CMonsterBattle.h"
#include "ai/points/CBattleServices.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/room/CPlayerLifeServices.h"
#include "ai/room/CRoomRecordBattle.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "ai/waves/CWaveSystem.h"
#include "tests/support/CHeadlessGL.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr float kFrame = 1.0f / 30.0f;
// Ten minutes of battle.
constexpr int kFrameCap = 30 * 600;
constexpr float kTurnSpeed = 2.0f * 3.14159265f;
// The seeded run's rating of the mission: the fighter's kill counter
// counts his kills in one unbroken combo, well past the level's combo
// target (10), but the run aims at bodies and falls short of its head-shot
// target (0.5), which costs one step of a clean run's 5.
constexpr int32_t kExpectedRating = 4;
constexpr int32_t kLevelCombo = 10;

// A seeded linear congruential sequence over rand()'s range.
class CSeededRandom : public Engine::IRandomSource {
 public:
  explicit CSeededRandom(uint32_t seed) : m_uState(seed) { Engine::SetRandomSource(this); }
  ~CSeededRandom() override { Engine::SetRandomSource(nullptr); }
  CSeededRandom(const CSeededRandom&) = delete;
  CSeededRandom& operator=(const CSeededRandom&) = delete;
  int32_t Next() override {
    m_uState = m_uState * 1103515245u + 12345u;
    return static_cast<int32_t>((m_uState >> 1) & 0x7FFFFFFFu);
  }

 private:
  uint32_t m_uState;
};

// What one run logged, and how it ended.
struct SRun {
  std::vector<std::string> log;
  int32_t rulesState = kCompetitionInvalid;
  int32_t result = -1;
  int frames = 0;
  int spawns = 0;
  int kills = 0;
  // Kill camera shows started, and the rules' kills when the last began.
  int killCameraShows = 0;
  int32_t killsAtShow = -1;
  bool fighterDied = false;
};

// One battle, wired as the game's main wires it outside a room.
class CReplayBattle {
 public:
  CReplayBattle() {
    g_GameNeighbours = SGameNeighbours();
    g_PlayerNeighbours = SPlayerNeighbours();
    g_GameNeighbours.room = &m_Room;
    g_GameNeighbours.battle = &m_Neighbours;
    g_GameNeighbours.recordBattle = &m_Record;
    g_PlayerNeighbours.services = &m_Services;
    g_PlayerNeighbours.life = &m_Life;
    SetMonsterBattle(&m_Monsters);
  }
  ~CReplayBattle() {
    m_pBattle.reset();
    SetMonsterBattle(nullptr);
    g_GameNeighbours = SGameNeighbours();
    g_PlayerNeighbours = SPlayerNeighbours();
  }

  bool Load(std::string* log) {
    m_pBattle = CDemoBattle::Load(kWidth, kHeight, log, CDemoBattle::kDepotLevel);
    if (m_pBattle == nullptr) return false;
    m_pBattle->System().Resume();
    return true;
  }

  // Frames after the report: the fighter stands still.
  void Idle(int frames) {
    for (int frame = 0; frame < frames; ++frame) m_pBattle->System().Update(kFrame);
  }

  // Plays to the report or the frame cap.
  SRun Play() {
    SRun run;
    int32_t rulesState = -1;
    int32_t waveNumber = -1;
    int32_t waveState = -1;
    int cameraState = CSlowCameraSystem::kStateOff;
    for (int frame = 0; frame < kFrameCap; ++frame) {
      CActorPlayer* fighter = CActorPlayer::GetLocalPlayer();
      if (fighter != nullptr) Fight(fighter);
      m_pBattle->System().Update(kFrame);
      run.frames = frame + 1;
      const std::string at = "frame " + std::to_string(frame) + ": ";
      if (fighter != nullptr && fighter->IsDead() && !run.fighterDied) {
        run.fighterDied = true;
        run.log.push_back(at + "the fighter died");
      }
      ObserveMonsters(at, &run);
      if (const CSlowCameraSystem* show = CSlowCameraSystem::GetSingleton()) {
        if (show->GetState() != cameraState) {
          cameraState = show->GetState();
          run.log.push_back(at + "kill camera state " + std::to_string(cameraState));
          if (cameraState == CSlowCameraSystem::kStatePush) {
            ++run.killCameraShows;
            const CCompetitionRulesBase* rules = m_Room.GetCompetitionRules();
            run.killsAtShow = rules != nullptr ? rules->GetTotalKills() : -1;
          }
        }
      }
      if (CWaveSystem* waves = CWaveSystem::GetSingleton()) {
        if (waves->GetWaveNumber() != waveNumber || waves->GetState() != waveState) {
          waveNumber = waves->GetWaveNumber();
          waveState = waves->GetState();
          run.log.push_back(at + "wave " + std::to_string(waveNumber) + " state " + std::to_string(waveState));
        }
      }
      CCompetitionRulesBase* rules = m_Room.GetCompetitionRules();
      if (rules != nullptr && rules->GetState() != rulesState) {
        rulesState = rules->GetState();
        run.log.push_back(at + "rules state " + std::to_string(rulesState) + " kills " +
                          std::to_string(rules->GetTotalKills()));
      }
      if (rulesState == kCompetitionReport) break;
    }
    run.rulesState = rulesState;
    if (CCompetitionRulesBase* rules = m_Room.GetCompetitionRules()) run.result = rules->GetRoundResult();
    return run;
  }

 private:
  // Faces the nearest living monster he can see and holds fire at it;
  // reloads an empty clip. He keeps his place, at the entrance.
  void Fight(CActorPlayer* fighter) {
    // He waits for the rifle at his feet.
    auto* gun = dynamic_cast<CGun*>(fighter->GetCurrentWeapon());
    if (fighter->IsDead() || gun == nullptr) return;
    if (gun->GetClip() == 0 && gun->GetReserve() > 0 && gun->GetState() == CBaseWeapon::kStateIdle) {
      fighter->StopFire();
      fighter->Reload();
      return;
    }
    float from[3];
    fighter->GetMuzzlePosition(from);
    float to[3] = {0.0f, 0.0f, 0.0f};
    if (!NearestSeenMonster(fighter, from, to)) {
      if (fighter->IsFireHeld()) fighter->StopFire();
      return;
    }
    const float direction[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    float pitch = 0.0f;
    float yaw = 0.0f;
    DirectionToPitchYaw(direction, &pitch, &yaw);
    fighter->StartTurnTo(pitch, yaw, kTurnSpeed);
    if (!fighter->IsFireHeld()) fighter->StartFire();
  }

  // The centre of the nearest living monster in clear sight of the point.
  static bool NearestSeenMonster(CActorPlayer* fighter, const float* from, float* out) {
    CAIManager* manager = CAIManager::GetSingleton();
    if (manager == nullptr) return false;
    std::vector<CLivingObj*> monsters;
    manager->GetMonsters(&monsters);
    bool found = false;
    float best = 0.0f;
    for (CLivingObj* monster : monsters) {
      if (monster->IsDead()) continue;
      float centre[3];
      monster->GetCenter(centre);
      const float d = Distance2(monster->GetPositionRef(), fighter->GetPositionRef());
      if ((found && d >= best) || !IsLineClear(from, centre)) continue;
      for (int k = 0; k < 3; ++k) out[k] = centre[k];
      best = d;
      found = true;
    }
    return found;
  }

  // New monsters (runtime id, monster id and the spawn waypoint they stand
  // at) and deaths since the last frame.
  void ObserveMonsters(const std::string& at, SRun* run) {
    CAIManager* manager = CAIManager::GetSingleton();
    if (manager == nullptr) return;
    std::vector<CLivingObj*> monsters;
    manager->GetMonsters(&monsters);
    for (CLivingObj* monster : monsters) {
      const CRID id = monster->GetCRID();
      auto seen = m_Dead.find(id);
      if (seen == m_Dead.end()) {
        seen = m_Dead.emplace(id, false).first;
        ++run->spawns;
        run->log.push_back(at + "spawn " + std::to_string(id) + " monster " +
                           std::to_string(manager->GetMonsterId(monster)) + " at waypoint " +
                           std::to_string(SpawnWaypointAt(monster->GetPositionRef())));
      }
      if (monster->IsDead() && !seen->second) {
        seen->second = true;
        ++run->kills;
        run->log.push_back(at + "kill " + std::to_string(id));
      }
    }
    // A released monster's id may be used again.
    for (auto it = m_Dead.begin(); it != m_Dead.end();) {
      it = it->second && manager->GetMonster(static_cast<int32_t>(it->first)) == nullptr ? m_Dead.erase(it) : ++it;
    }
  }

  // The nearest monster spawn waypoint's id.
  static int32_t SpawnWaypointAt(const float* position) {
    CLevelDesign* design = GetLevelDesign();
    if (design == nullptr) return -1;
    int32_t id = -1;
    float best = 0.0f;
    for (int i = 0; i < design->GetWaypointCount(); ++i) {
      const SDesignWaypoint* waypoint = design->GetWaypointByIndex(i);
      if (waypoint == nullptr || waypoint->m_nKind != SDesignWaypoint::kMonsterSpawn) continue;
      const float d = Distance2(waypoint->m_Position, position);
      if (id == -1 || d < best) {
        id = waypoint->m_nId;
        best = d;
      }
    }
    return id;
  }

  static float Distance2(const float* a, const float* b) {
    const float dx = a[0] - b[0];
    const float dz = a[2] - b[2];
    return dx * dx + dz * dz;
  }

  CNetRoomManager m_Room;
  CBattleNeighbours m_Neighbours{&m_Room};
  CPlayerLifeServices m_Life{&m_Room};
  CMonsterBattle m_Monsters{&m_Room};
  CBattleServices m_Services{&m_Room};
  CRoomRecordBattle m_Record{&m_Room};
  std::unique_ptr<CDemoBattle> m_pBattle;
  // Monsters seen, by runtime id: whether they died.
  std::map<CRID, bool> m_Dead;
};

std::string Joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (const std::string& line : lines) out << line << '\n';
  return out.str();
}

class DepotReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_gl = CHeadlessGL::Create(kWidth, kHeight);
    ASSERT_NE(m_gl, nullptr);
  }
  // A run with the engine's source seeded, the C library's generator seeded
  // apart.
  static SRun Run(uint32_t seed, unsigned libraryRandSeed) {
    CSeededRandom random(seed);
    std::srand(libraryRandSeed);
    CReplayBattle battle;
    std::string log;
    if (!battle.Load(&log)) {
      ADD_FAILURE() << log;
      return SRun();
    }
    return battle.Play();
  }

  std::unique_ptr<CHeadlessGL> m_gl;
};

TEST_F(DepotReplayTest, TheFighterPlaysTheKillMissionToItsReportAndASeedReplaysIt) {
  const SRun first = Run(20261214u, 1u);
  ASSERT_EQ(first.rulesState, kCompetitionReport) << "after " << first.frames << " frames:\n" << Joined(first.log);
  EXPECT_FALSE(first.fighterDied) << Joined(first.log);
  EXPECT_GE(first.kills, 20);
  EXPECT_GE(first.spawns, first.kills);
  // The mission ends with its last kill in the kill camera.
  EXPECT_EQ(first.killCameraShows, 1) << Joined(first.log);
  EXPECT_GE(first.killsAtShow, 20);

  const SRun second = Run(20261214u, 977u);
  EXPECT_EQ(Joined(second.log), Joined(first.log));
  EXPECT_EQ(second.frames, first.frames);
  EXPECT_EQ(second.result, first.result);

  // Another seed plays another battle: the log follows the seed.
  const SRun other = Run(7u, 1u);
  EXPECT_NE(Joined(other.log), Joined(first.log));
}

// The report settles the mission into my record once: the rating of the
// run, the level's reward coins (300) and pop (20), the fight-stat block.
TEST_F(DepotReplayTest, TheReportSettlesTheMissionOnceIntoMyRecord) {
  // A seed whose run makes the level's combo: its fighter kills the whole
  // mission in one combo (the run a seed plays moves with the battle's code;
  // any run whose kills lie less than the combo window apart will do).
  CSeededRandom random(14u);
  CReplayBattle battle;
  std::string log;
  ASSERT_TRUE(battle.Load(&log)) << log;
  // A campaign fight pays into the logged-in player's record.
  CWebSaveSystem* store = GetWebSaveSystem();
  ASSERT_NE(store, nullptr);
  store->AddPlayerData(4294967301LL, true);
  SWebSavePlayerData* mine = store->GetMyPlayerDataPtr();
  ASSERT_NE(mine, nullptr);
  const int32_t coins = mine->m_Role.GetCoins();
  const int32_t pop = mine->m_Role.GetPop();
  ASSERT_EQ(mine->GetLevelRecord(CDemoBattle::kDepotLevel), nullptr);

  const SRun run = battle.Play();
  ASSERT_EQ(run.rulesState, kCompetitionReport) << Joined(run.log);
  const CActorPlayer* fighter = CActorPlayer::GetLocalPlayer();
  ASSERT_NE(fighter, nullptr);
  const SBattleStatistics& statistics = fighter->GetStatistics();
  EXPECT_EQ(statistics.m_nLevelId, CDemoBattle::kDepotLevel);
  EXPECT_GE(statistics.m_nKills, 20);
  EXPECT_EQ(statistics.m_nBroadcastKills, 0);
  EXPECT_LE(statistics.m_nHeadshotKills, statistics.m_nKills);
  EXPECT_GE(statistics.m_nBestCombo, kLevelCombo);
  EXPECT_LE(statistics.m_nBestCombo, statistics.m_nKills);
  // Every kill paid its coins, pending until the settlement commits them.
  const int32_t killCoins = statistics.m_nCoins + statistics.m_nCoinSkillBonus + statistics.m_nCoinTeamBonus;
  EXPECT_GE(statistics.m_nCoins, statistics.m_nKills);
  EXPECT_EQ(statistics.m_nGrade, kExpectedRating) << "kills " << statistics.m_nKills << " heads "
                                                  << statistics.m_nHeadshotKills << " combo "
                                                  << statistics.m_nBestCombo << " revives " << statistics.m_nRevives;
  const SLevelRecord* result = mine->GetLevelRecord(CDemoBattle::kDepotLevel);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->m_nGrade, statistics.m_nGrade);
  EXPECT_EQ(statistics.m_nRewardCoins, 300);
  EXPECT_EQ(mine->m_Role.GetCoins(), coins + 300 + killCoins);
  EXPECT_EQ(mine->m_Role.GetPop(), pop + 20);
  const SFightStat& block = mine->m_FightEndStat;
  EXPECT_EQ(block.m_nCount, 1);
  EXPECT_EQ(block.m_nKills, statistics.m_nKills);
  EXPECT_EQ(block.m_nDeaths, 0);
  EXPECT_EQ(block.m_nHeadshots, statistics.m_nHeadshotKills);
  EXPECT_EQ(block.m_nMaxCombo, statistics.m_nBestCombo);

  // The report stays; nothing is paid again.
  battle.Idle(60);
  EXPECT_EQ(mine->m_Role.GetCoins(), coins + 300 + killCoins);
  EXPECT_EQ(mine->m_Role.GetPop(), pop + 20);
}

}  // namespace
