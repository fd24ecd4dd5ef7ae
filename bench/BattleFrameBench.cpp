// Cost of a battle frame without rendering: the game system's update of the
// depot level (1007, a campaign battle) with the fighter running back and
// forth in the first room and 20 melee walkers of the depot waves' row
// (3010) made by the AI manager in the far room, chasing him through the
// doors over a grid of waypoints (our level writer's, 0.75 m apart over
// the three rooms, replacing the depot's own few). Against the raw
// baseline in the same run: in the same scene, a step of its physics scene
// and as many controller moves (21 bare capsules of the fighter's size,
// each going for the fighter) and line tests as the battle frame made,
// straight through platform/physics. The battle's controller moves and
// scene rays are counted where platform/physics takes them (the link wraps
// the two calls). Counters of the battle: "frame_ms" beside "budget_ms"
// (16.7), "moves" and "lines" a frame, "monsters" alive at the end,
// "closed_m" how far they came, "waypoints"; of the baseline: "battle_x"
// the battle frame's multiple of it (target at most 4).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "Actor/src/physics/PhysXWorld.h"
#include "Actor/src/world/CTaskObjManager.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/player/CActorPlayer.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/SGameNeighbours.h"
#include "GameSystem/src/system/SceneQueries.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/CMonsterBattle.h"
#include "ai/points/CBattleServices.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/waves/CWaveSystem.h"
#include "bench/NamingDevice.h"
#include "bench/RecordingDeviceBench.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "platform/sound/CRecordingOutput.h"
#include "tools/lib/CLevelDesignWriter.h"

namespace {

constexpr int kDepotLevel = 1007;
constexpr int32_t kWalker = 3010;
constexpr int kMonsters = 20;
constexpr float kMetre = 64.0f;
constexpr float kFrame = 1.0f / 30.0f;
constexpr double kBudgetMs = 16.7;
// Frames each way before the fighter turns round.
constexpr int kLeg = 40;
constexpr float kHalfPi = 1.5707963f;
constexpr float kEye = 1.5f * kMetre;

// The depot's rooms in metres (content/maps/depot.txt), joined by doors
// around z = 0 on their shared walls.
struct SRoom {
  float x0, z0, x1, z1;
};
constexpr SRoom kRooms[] = {{0.0f, -4.0f, 10.0f, 4.0f}, {10.0f, -3.0f, 18.0f, 3.0f}, {18.0f, -5.0f, 30.0f, 5.0f}};
constexpr float kGridStep = 0.75f;
constexpr float kWallMargin = 0.5f;

// Path points on a grid in each room linked to their four neighbours, the
// middle row's end points linked through each door. *farRoom gets the last
// room's ids, where the walkers start.
std::vector<uint8_t> WriteWaypointGrid(std::vector<int32_t>* farRoom) {
  constexpr int kCount = static_cast<int>(sizeof(kRooms) / sizeof(kRooms[0]));
  int columns[kCount];
  int rows[kCount];
  int32_t first[kCount + 1] = {1};
  for (int k = 0; k < kCount; ++k) {
    const SRoom& room = kRooms[k];
    columns[k] = static_cast<int>((room.x1 - room.x0 - 2.0f * kWallMargin) / kGridStep) + 1;
    rows[k] = static_cast<int>((room.z1 - room.z0 - 2.0f * kWallMargin) / kGridStep) + 1;
    first[k + 1] = first[k] + rows[k] * columns[k];
  }
  // The middle row's first and last point of a room.
  auto doorPoint = [&](int k, bool last) { return first[k] + (rows[k] / 2) * columns[k] + (last ? columns[k] - 1 : 0); };
  tools::CLevelDesignWriter writer;
  for (int k = 0; k < kCount; ++k) {
    for (int r = 0; r < rows[k]; ++r) {
      for (int c = 0; c < columns[k]; ++c) {
        tools::CLevelDesignWriter::SWaypoint waypoint;
        waypoint.id = first[k] + r * columns[k] + c;
        waypoint.position[0] = (kRooms[k].x0 + kWallMargin + static_cast<float>(c) * kGridStep) * kMetre;
        waypoint.position[2] = (kRooms[k].z0 + kWallMargin + static_cast<float>(r) * kGridStep) * kMetre;
        if (c > 0) waypoint.links.push_back(waypoint.id - 1);
        if (c + 1 < columns[k]) waypoint.links.push_back(waypoint.id + 1);
        if (r > 0) waypoint.links.push_back(waypoint.id - columns[k]);
        if (r + 1 < rows[k]) waypoint.links.push_back(waypoint.id + columns[k]);
        if (k > 0 && waypoint.id == doorPoint(k, false)) waypoint.links.push_back(doorPoint(k - 1, true));
        if (k + 1 < kCount && waypoint.id == doorPoint(k, true)) waypoint.links.push_back(doorPoint(k + 1, false));
        writer.AddWaypoint(waypoint);
        if (k + 1 == kCount) farRoom->push_back(waypoint.id);
      }
    }
  }
  return writer.Write();
}

// Every controller move and scene ray, counted on the way into
// platform/physics (the link sends the calls here).
int64_t g_Moves = 0;
int64_t g_Rays = 0;

}  // namespace

extern "C" {
physx::PxControllerFlags __real__ZN5physx12PxController4moveERKNS_6PxVec3EffRKNS_19PxControllerFiltersEPKNS_17PxObstacleContextE(
    physx::PxController* self, const physx::PxVec3& disp, float minDist, float elapsed,
    const physx::PxControllerFilters& filters, const physx::PxObstacleContext* obstacles);
physx::PxControllerFlags __wrap__ZN5physx12PxController4moveERKNS_6PxVec3EffRKNS_19PxControllerFiltersEPKNS_17PxObstacleContextE(
    physx::PxController* self, const physx::PxVec3& disp, float minDist, float elapsed,
    const physx::PxControllerFilters& filters, const physx::PxObstacleContext* obstacles) {
  ++g_Moves;
  return __real__ZN5physx12PxController4moveERKNS_6PxVec3EffRKNS_19PxControllerFiltersEPKNS_17PxObstacleContextE(
      self, disp, minDist, elapsed, filters, obstacles);
}
bool __real__ZNK5physx7PxScene13raycastSingleERKNS_6PxVec3ES3_fjRNS_12PxRaycastHitERKNS_22PxSceneQueryFilterDataE(
    const physx::PxScene* self, const physx::PxVec3& origin, const physx::PxVec3& direction, float distance,
    physx::PxSceneQueryFlags flags, physx::PxRaycastHit& hit, const physx::PxSceneQueryFilterData& filter);
bool __wrap__ZNK5physx7PxScene13raycastSingleERKNS_6PxVec3ES3_fjRNS_12PxRaycastHitERKNS_22PxSceneQueryFilterDataE(
    const physx::PxScene* self, const physx::PxVec3& origin, const physx::PxVec3& direction, float distance,
    physx::PxSceneQueryFlags flags, physx::PxRaycastHit& hit, const physx::PxSceneQueryFilterData& filter) {
  ++g_Rays;
  return __real__ZNK5physx7PxScene13raycastSingleERKNS_6PxVec3ES3_fjRNS_12PxRaycastHitERKNS_22PxSceneQueryFilterDataE(
      self, origin, direction, distance, flags, hit, filter);
}
bool __real__ZNK5physx7PxScene10raycastAnyERKNS_6PxVec3ES3_fRNS_15PxSceneQueryHitERKNS_22PxSceneQueryFilterDataE(
    const physx::PxScene* self, const physx::PxVec3& origin, const physx::PxVec3& direction, float distance,
    physx::PxSceneQueryHit& hit, const physx::PxSceneQueryFilterData& filter);
bool __wrap__ZNK5physx7PxScene10raycastAnyERKNS_6PxVec3ES3_fRNS_15PxSceneQueryHitERKNS_22PxSceneQueryFilterDataE(
    const physx::PxScene* self, const physx::PxVec3& origin, const physx::PxVec3& direction, float distance,
    physx::PxSceneQueryHit& hit, const physx::PxSceneQueryFilterData& filter) {
  ++g_Rays;
  return __real__ZNK5physx7PxScene10raycastAnyERKNS_6PxVec3ES3_fRNS_15PxSceneQueryHitERKNS_22PxSceneQueryFilterDataE(
      self, origin, direction, distance, hit, filter);
}
}

namespace {

Engine::CRenderSystem* MakeNamingDevice(int) { return new CNamingDevice(); }

// The depot level loaded through the game system with the offline room, the
// battle's neighbours and services and the monsters' battle; its waves'
// generators gone and the hall's crate removed, so only the bench's
// walkers chase the fighter, and the waypoint grid in its design.
class CDepotBattle {
 public:
  CDepotBattle() {
    g_GameNeighbours = SGameNeighbours();
    g_PlayerNeighbours = SPlayerNeighbours();
    g_GameNeighbours.room = &m_room;
    g_GameNeighbours.battle = &m_neighbours;
    g_PlayerNeighbours.services = &m_services;
    SetMonsterBattle(&m_monsters);
    CGameSystemBase::SEngineHooks hooks;
    hooks.render = &m_render;
    hooks.sound = &m_sound;
    m_system->SetEngineHooks(hooks);
    int loaded = 0;
    Silently([&] {
      m_system->Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, 959, 639, 0, nullptr);
      // A campaign battle, as the lobby starts one: its rules run offline.
      m_system->SetGameMode(CGameSystem::kModeCampaign);
      loaded = m_system->LoadResourceFromPath(ZORVO_CONTENT_DIR) && m_system->LoadLevelById(kDepotLevel, 0);
      m_system->Resume();
    });
    CLevelDesign* design = GetLevelDesign();
    m_pFighter = CActorPlayer::GetLocalPlayer();
    if (loaded != 1 || design == nullptr || m_pFighter == nullptr || CAIManager::GetSingleton() == nullptr) return;
    if (CWaveSystem* waves = CWaveSystem::GetSingleton()) waves->DestroyGenerators();
    if (CTaskObjManager* tasks = CTaskObjManager::GetSingleton()) tasks->KillAll();
    const std::vector<uint8_t> grid = WriteWaypointGrid(&m_farRoom);
    if (design->LoadFromBytes(grid.data(), grid.size()) != 1) return;
    design->BuildWaypointGrid();
    m_bReady = true;
  }
  ~CDepotBattle() {
    Silently([&] { m_system.reset(); });
    SetMonsterBattle(nullptr);
    g_GameNeighbours = SGameNeighbours();
    g_PlayerNeighbours = SPlayerNeighbours();
  }

  bool IsReady() const { return m_bReady; }
  CGameSystem& System() { return *m_system; }
  CActorPlayer* Fighter() { return m_pFighter; }
  // Spread over the far room.
  const SDesignWaypoint* Spawn(int i) {
    const size_t index = static_cast<size_t>(i) * m_farRoom.size() / kMonsters;
    return GetLevelDesign()->FindWaypoint(m_farRoom[index]);
  }
  // The fighter's run this frame: down the room, then back, kept alive.
  void SteerFighter(int frame) {
    m_pFighter->SetHP(m_pFighter->GetMaxHP());
    m_pFighter->SetLookAngles(0.0f, (frame / kLeg) % 2 == 0 ? kHalfPi : -kHalfPi);
    m_pFighter->MoveByAxes(0.0f, -1.0f);
  }

 private:
  CNetRoomManager m_room;
  CBattleNeighbours m_neighbours{&m_room};
  CBattleServices m_services{&m_room};
  CMonsterBattle m_monsters{&m_room};
  Engine::CRenderFlowHooks m_render{&MakeNamingDevice};
  Engine::CSoundSystemHooks m_sound{[] { return std::make_unique<platform::CRecordingOutput>(); }};
  std::unique_ptr<CGameSystem> m_system = std::make_unique<CGameSystem>();
  CActorPlayer* m_pFighter = nullptr;
  std::vector<int32_t> m_farRoom;
  bool m_bReady = false;
};

// What the battle frame took, for the baseline.
double g_BattleSecondsPerFrame = 0.0;
double g_BattleMovesPerFrame = 0.0;
double g_BattleRaysPerFrame = 0.0;

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The walkers' mean distance to the fighter on the ground.
double MeanDistanceToFighter(CActorPlayer* fighter) {
  std::vector<CLivingObj*> monsters;
  CAIManager::GetSingleton()->GetMonsters(&monsters);
  double sum = 0.0;
  for (CLivingObj* monster : monsters) {
    sum += std::hypot(monster->GetPositionRef()[0] - fighter->GetPositionRef()[0],
                      monster->GetPositionRef()[2] - fighter->GetPositionRef()[2]);
  }
  return monsters.empty() ? 0.0 : sum / static_cast<double>(monsters.size());
}

void BM_BattleFrame(benchmark::State& state) {
  CDepotBattle battle;
  if (!battle.IsReady()) {
    state.SkipWithError("the depot battle could not be loaded");
    return;
  }
  CAIManager* manager = CAIManager::GetSingleton();
  Silently([&] {
    for (int i = 0; i < kMonsters; ++i) g_GameNeighbours.battle->NewMonsterAtWaypoint(*battle.Spawn(i), kWalker);
  });
  if (manager->GetCount() != kMonsters) {
    state.SkipWithError("the walkers could not be made");
    return;
  }
  const double before = MeanDistanceToFighter(battle.Fighter());
  int frame = 0;
  g_Moves = 0;
  g_Rays = 0;
  auto start = std::chrono::steady_clock::now();
  // The rules' and loaders' console lines go nowhere.
  Silently([&] {
    start = std::chrono::steady_clock::now();
    for (auto _ : state) {
      battle.SteerFighter(frame++);
      battle.System().Update(kFrame);
    }
  });
  const double frames = static_cast<double>(state.iterations());
  g_BattleSecondsPerFrame = SecondsSince(start) / frames;
  g_BattleMovesPerFrame = static_cast<double>(g_Moves) / frames;
  g_BattleRaysPerFrame = static_cast<double>(g_Rays) / frames;
  state.counters["frame_ms"] = g_BattleSecondsPerFrame * 1000.0;
  state.counters["budget_ms"] = kBudgetMs;
  state.counters["moves"] = g_BattleMovesPerFrame;
  state.counters["lines"] = g_BattleRaysPerFrame;
  state.counters["monsters"] = manager->GetCount();
  state.counters["closed_m"] = (before - MeanDistanceToFighter(battle.Fighter())) / kMetre;
  state.counters["waypoints"] = GetLevelDesign()->GetWaypointCount();
  battle.Fighter()->StopMoving(false);
}

physx::PxVec3 At(const physx::PxExtendedVec3& p) {
  return physx::PxVec3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

// The battle frame's physics alone: its counts of moves and line tests
// spread over 21 capsules (the first one running as the fighter, the others
// going for it, each line test from one of them to the fighter), then the
// scene's step.
void BM_RawPhysicsFrame(benchmark::State& state) {
  CDepotBattle battle;
  if (!battle.IsReady()) {
    state.SkipWithError("the depot battle could not be loaded");
    return;
  }
  if (g_BattleSecondsPerFrame <= 0.0) {
    state.SkipWithError("the battle frame ran first");
    return;
  }
  physx::PxScene* scene = GetPxScene();
  const float radius = g_GameSettings.f_Player_DeafultRadius;
  std::vector<physx::PxController*> controllers;
  for (int i = 0; i <= kMonsters; ++i) {
    const float* start = i == 0 ? battle.Fighter()->GetPositionRef() : battle.Spawn(i - 1)->m_Position;
    physx::PxCapsuleControllerDesc desc;
    desc.radius = radius;
    desc.height = g_GameSettings.f_Player_DeafultHight_Stand - 2.0f * radius;
    desc.position = physx::PxExtendedVec3(start[0], 0.5 * desc.height + radius + 0.01, start[2]);
    desc.stepOffset = g_GameSettings.f_Player_StepOffset;
    desc.contactOffset = 0.1f;
    desc.material = GetPxDefaultMaterial();
    desc.callback = GetPxControllerHitReport();
    controllers.push_back(CreatePxController(desc));
  }
  const physx::PxSceneQueryFilterData lines(physx::PxFilterData(0, 0, 0, kMaskLines));
  const float run = g_GameSettings.f_VTrun * kMetre * kFrame;
  const float gravity = g_GameSettings.m_vGlobalGravity.y;
  std::vector<float> fall(controllers.size(), 0.0f);
  // Fractions of a move or a line test carry over to the next frame.
  double movesDue = 0.0;
  double linesDue = 0.0;
  size_t nextMover = 0;
  size_t nextLooker = 1;
  int frame = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const float sign = (frame++ / kLeg) % 2 == 0 ? 1.0f : -1.0f;
    const physx::PxVec3 fighter = At(controllers[0]->getPosition());
    for (movesDue += g_BattleMovesPerFrame; movesDue >= 1.0; movesDue -= 1.0) {
      const size_t i = nextMover;
      nextMover = (nextMover + 1) % controllers.size();
      physx::PxVec3 step(sign * run, 0.0f, 0.0f);
      if (i > 0) {
        const physx::PxVec3 at = At(controllers[i]->getPosition());
        const physx::PxVec3 toward(fighter.x - at.x, 0.0f, fighter.z - at.z);
        step = toward.magnitude() > kMetre ? toward.getNormalized() * run : physx::PxVec3(0.0f, 0.0f, 0.0f);
      }
      step.y = fall[i] * kFrame + 0.5f * gravity * kFrame * kFrame;
      const physx::PxControllerFlags flags = controllers[i]->move(step, 0.001f, kFrame, physx::PxControllerFilters());
      fall[i] = (flags & physx::PxControllerFlag::eCOLLISION_DOWN) != 0 ? 0.0f : fall[i] + gravity * kFrame;
    }
    for (linesDue += g_BattleRaysPerFrame; linesDue >= 1.0; linesDue -= 1.0) {
      const physx::PxVec3 eye = At(controllers[nextLooker]->getPosition());
      nextLooker = nextLooker % kMonsters + 1;
      const physx::PxVec3 line = fighter - eye;
      physx::PxRaycastHit hit;
      benchmark::DoNotOptimize(scene->raycastSingle(eye, line.getNormalized(), line.magnitude(),
                                                    physx::PxSceneQueryFlag::eDISTANCE, hit, lines));
    }
    scene->simulate(kFrame);
    scene->fetchResults(true);
  }
  const double perFrame = SecondsSince(start) / static_cast<double>(state.iterations());
  state.counters["battle_x"] = g_BattleSecondsPerFrame / perFrame;
  for (physx::PxController* controller : controllers) controller->release();
}

}  // namespace

// The battle first: the baseline repeats what it counted.
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawPhysicsFrame)->Unit(benchmark::kMicrosecond);
