// Cost of a battle frame without rendering: the game system's update of the
// depot level (1007, a campaign battle) with the fighter running back and
// forth in the first room and 20 melee walkers of the depot waves' row
// (3010) made by the AI manager in the far room, facing the entrance,
// chasing him through the doors over a grid of waypoints (our level
// writer's, 0.75 m apart over the three rooms: 395 in place of the
// depot's own few), 300 frames from their making. Against the raw
// baseline in the same run: the same frames' physics work made again
// straight through platform/physics in the same scene. While the battle
// runs, the link sends its controller moves, placements and scene rays
// through recorders here; the baseline makes those calls again with bare
// capsules of the same sizes (the fighter's own controller for his) and
// steps the physics scene once a frame. Counters of the battle: "frame_ms"
// beside "budget_ms" (16.7), "moves", "placements" and "lines" a frame,
// "monsters" alive at the end, "closed_m" how much nearer they came on
// average, "waypoints"; of the baseline: its "frame_ms" and "battle_x",
// the battle frame's multiple of it (target at most 4). Times are the
// thread's processor time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Actor/src/physics/PhysXWorld.h"
#include "Actor/src/world/CTaskObjManager.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/CMonsterBattle.h"
#include "ai/points/CBattleServices.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/waves/CWaveSystem.h"
#include "bench/DepotLevelBench.h"
#include "bench/NamingDevice.h"
#include "bench/RecordingDeviceBench.h"
#include "bench/ThreadSeconds.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "platform/sound/CRecordingOutput.h"
#include "tools/lib/CLevelDesignWriter.h"

namespace {

constexpr int32_t kWalker = 3010;
constexpr int kMonsters = 20;
// Ten seconds of battle: the walkers come out of the far room through both
// doors and most reach the fighter.
constexpr int kBattleFrames = 300;
constexpr float kMetre = 64.0f;
constexpr float kFrame = 1.0f / 30.0f;
constexpr double kBudgetMs = 16.7;
// Frames each way before the fighter turns round.
constexpr int kLeg = 40;
constexpr float kHalfPi = 1.5707963f;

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
  auto doorPoint = [&](int k, bool last) {
    return first[k] + (rows[k] / 2) * columns[k] + (last ? columns[k] - 1 : 0);
  };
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
        if (k + 1 == kCount) {
          // Spawn points as the depot's: group 1, facing the entrance.
          waypoint.args = {tools::CLevelDesignWriter::Int(1), tools::CLevelDesignWriter::Int(270)};
          farRoom->push_back(waypoint.id);
        }
        writer.AddWaypoint(waypoint);
      }
    }
  }
  return writer.Write();
}

// The battle frame's calls into platform/physics as they came (the link
// sends them here while a recording runs), for the baseline to make again:
// controller moves and placements, scene rays.
struct SPhysicsCall {
  enum EKind { kMove, kPlace, kRay, kAnyRay } kind = kMove;
  size_t controller = 0;
  physx::PxVec3 vector;  // the move's displacement, the ray's origin
  physx::PxExtendedVec3 foot;
  physx::PxVec3 direction;
  float value = 0.0f;  // the move's least distance, the ray's length
  physx::PxSceneQueryFlags flags = 0;
  physx::PxSceneQueryFilterData filter;
};
struct SRecordedController {
  const physx::PxController* controller;
  physx::PxExtendedVec3 foot;
  float radius, height, stepOffset;
};
struct SPhysicsRecording {
  std::vector<SPhysicsCall> calls;
  std::vector<size_t> frameEnds;
  std::vector<SRecordedController> controllers;
  // The fighter's among them.
  const physx::PxController* fighter = nullptr;
  size_t ControllerIndex(const physx::PxController* controller) {
    for (size_t i = 0; i < controllers.size(); ++i) {
      if (controllers[i].controller == controller) return i;
    }
    const auto* capsule = controller->getType() == physx::PxControllerShapeType::eCAPSULE
                              ? static_cast<const physx::PxCapsuleController*>(controller)
                              : nullptr;
    controllers.push_back({controller, controller->getFootPosition(), capsule != nullptr ? capsule->getRadius() : 32.0f,
                           capsule != nullptr ? capsule->getHeight() : 64.0f, controller->getStepOffset()});
    return controllers.size() - 1;
  }
};
SPhysicsRecording* g_pRecording = nullptr;

void RecordRay(SPhysicsCall::EKind kind, const physx::PxVec3& origin, const physx::PxVec3& direction, float distance,
               physx::PxSceneQueryFlags flags, const physx::PxSceneQueryFilterData& filter) {
  if (g_pRecording == nullptr) return;
  SPhysicsCall call;
  call.kind = kind;
  call.vector = origin;
  call.direction = direction;
  call.value = distance;
  call.flags = flags;
  call.filter = filter;
  g_pRecording->calls.push_back(call);
}

}  // namespace

extern "C" {
physx::PxControllerFlags
__real__ZN5physx12PxController4moveERKNS_6PxVec3EffRKNS_19PxControllerFiltersEPKNS_17PxObstacleContextE(
    physx::PxController* self, const physx::PxVec3& disp, float minDist, float elapsed,
    const physx::PxControllerFilters& filters, const physx::PxObstacleContext* obstacles);
physx::PxControllerFlags
__wrap__ZN5physx12PxController4moveERKNS_6PxVec3EffRKNS_19PxControllerFiltersEPKNS_17PxObstacleContextE(
    physx::PxController* self, const physx::PxVec3& disp, float minDist, float elapsed,
    const physx::PxControllerFilters& filters, const physx::PxObstacleContext* obstacles) {
  if (g_pRecording != nullptr) {
    SPhysicsCall call;
    call.controller = g_pRecording->ControllerIndex(self);
    call.vector = disp;
    call.value = minDist;
    g_pRecording->calls.push_back(call);
  }
  return __real__ZN5physx12PxController4moveERKNS_6PxVec3EffRKNS_19PxControllerFiltersEPKNS_17PxObstacleContextE(
      self, disp, minDist, elapsed, filters, obstacles);
}
bool __real__ZN5physx12PxController15setFootPositionERKNS_14PxExtendedVec3E(physx::PxController* self,
                                                                          const physx::PxExtendedVec3& position);
bool __wrap__ZN5physx12PxController15setFootPositionERKNS_14PxExtendedVec3E(physx::PxController* self,
                                                                          const physx::PxExtendedVec3& position) {
  if (g_pRecording != nullptr) {
    SPhysicsCall call;
    call.kind = SPhysicsCall::kPlace;
    call.controller = g_pRecording->ControllerIndex(self);
    call.foot = position;
    g_pRecording->calls.push_back(call);
  }
  return __real__ZN5physx12PxController15setFootPositionERKNS_14PxExtendedVec3E(self, position);
}
bool __real__ZNK5physx7PxScene13raycastSingleERKNS_6PxVec3ES3_fjRNS_12PxRaycastHitERKNS_22PxSceneQueryFilterDataE(
    const physx::PxScene* self, const physx::PxVec3& origin, const physx::PxVec3& direction, float distance,
    physx::PxSceneQueryFlags flags, physx::PxRaycastHit& hit, const physx::PxSceneQueryFilterData& filter);
bool __wrap__ZNK5physx7PxScene13raycastSingleERKNS_6PxVec3ES3_fjRNS_12PxRaycastHitERKNS_22PxSceneQueryFilterDataE(
    const physx::PxScene* self, const physx::PxVec3& origin, const physx::PxVec3& direction, float distance,
    physx::PxSceneQueryFlags flags, physx::PxRaycastHit& hit, const physx::PxSceneQueryFilterData& filter) {
  RecordRay(SPhysicsCall::kRay, origin, direction, distance, flags, filter);
  return __real__ZNK5physx7PxScene13raycastSingleERKNS_6PxVec3ES3_fjRNS_12PxRaycastHitERKNS_22PxSceneQueryFilterDataE(
      self, origin, direction, distance, flags, hit, filter);
}
bool __real__ZNK5physx7PxScene10raycastAnyERKNS_6PxVec3ES3_fRNS_15PxSceneQueryHitERKNS_22PxSceneQueryFilterDataE(
    const physx::PxScene* self, const physx::PxVec3& origin, const physx::PxVec3& direction, float distance,
    physx::PxSceneQueryHit& hit, const physx::PxSceneQueryFilterData& filter);
bool __wrap__ZNK5physx7PxScene10raycastAnyERKNS_6PxVec3ES3_fRNS_15PxSceneQueryHitERKNS_22PxSceneQueryFilterDataE(
    const physx::PxScene* self, const physx::PxVec3& origin, const physx::PxVec3& direction, float distance,
    physx::PxSceneQueryHit& hit, const physx::PxSceneQueryFilterData& filter) {
  RecordRay(SPhysicsCall::kAnyRay, origin, direction, distance, 0, filter);
  return __real__ZNK5physx7PxScene10raycastAnyERKNS_6PxVec3ES3_fRNS_15PxSceneQueryHitERKNS_22PxSceneQueryFilterDataE(
      self, origin, direction, distance, hit, filter);
}
}

namespace {

// The depot level with its hall's crate removed, so only the bench's
// walkers chase the fighter, and the waypoint grid in its design.
class CDepotBattle : public CDepotLevelBench {
 public:
  CDepotBattle() {
    CLevelDesign* design = GetLevelDesign();
    if (!IsLoaded() || design == nullptr) return;
    if (CTaskObjManager* tasks = CTaskObjManager::GetSingleton()) tasks->KillAll();
    const std::vector<uint8_t> grid = WriteWaypointGrid(&m_farRoom);
    if (design->LoadFromBytes(grid.data(), grid.size()) != 1) return;
    design->BuildWaypointGrid();
    m_bReady = true;
  }

  bool IsReady() const { return m_bReady; }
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
  std::vector<int32_t> m_farRoom;
  bool m_bReady = false;
};

// What the battle frames took and made, for the baseline.
double g_BattleSecondsPerFrame = 0.0;
SPhysicsRecording g_Recording;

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

size_t CountCalls(SPhysicsCall::EKind kind) {
  size_t n = 0;
  for (const SPhysicsCall& call : g_Recording.calls) n += call.kind == kind ? 1 : 0;
  return n;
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
  g_Recording = SPhysicsRecording();
  // Room enough that recording allocates nothing while timed.
  g_Recording.calls.reserve(static_cast<size_t>(kBattleFrames) * 400);
  g_Recording.frameEnds.reserve(kBattleFrames);
  g_Recording.controllers.reserve(64);
  g_Recording.fighter = battle.Fighter()->GetController();
  int frame = 0;
  double start = 0.0;
  // The rules' and loaders' console lines go nowhere.
  Silently([&] {
    g_pRecording = &g_Recording;
    start = ThreadSeconds();
    for (auto _ : state) {
      battle.SteerFighter(frame++);
      battle.System().Update(kFrame);
      g_Recording.frameEnds.push_back(g_Recording.calls.size());
    }
    g_pRecording = nullptr;
  });
  const double frames = static_cast<double>(state.iterations());
  g_BattleSecondsPerFrame = (ThreadSeconds() - start) / frames;
  state.counters["frame_ms"] = g_BattleSecondsPerFrame * 1000.0;
  state.counters["budget_ms"] = kBudgetMs;
  state.counters["moves"] = static_cast<double>(CountCalls(SPhysicsCall::kMove)) / frames;
  state.counters["placements"] = static_cast<double>(CountCalls(SPhysicsCall::kPlace)) / frames;
  state.counters["lines"] =
      static_cast<double>(CountCalls(SPhysicsCall::kRay) + CountCalls(SPhysicsCall::kAnyRay)) / frames;
  state.counters["monsters"] = manager->GetCount();
  state.counters["closed_m"] = (before - MeanDistanceToFighter(battle.Fighter())) / kMetre;
  state.counters["waypoints"] = GetLevelDesign()->GetWaypointCount();
  battle.Fighter()->StopMoving(false);
}

// The battle frames' physics alone, in the same scene: the fighter's
// controller and bare capsules of the other recorded controllers' sizes
// where those first stood make the recorded moves and placements, the
// recorded rays are cast, and the scene steps once a frame.
void BM_RawPhysicsFrame(benchmark::State& state) {
  if (g_BattleSecondsPerFrame <= 0.0 || g_Recording.frameEnds.empty()) {
    state.SkipWithError("the battle frame runs first");
    return;
  }
  CDepotBattle battle;
  if (!battle.IsReady()) {
    state.SkipWithError("the depot battle could not be loaded");
    return;
  }
  physx::PxScene* scene = GetPxScene();
  std::vector<physx::PxController*> controllers;
  for (const SRecordedController& recorded : g_Recording.controllers) {
    // The fighter of this battle moves as that one's did.
    if (recorded.controller == g_Recording.fighter) {
      controllers.push_back(battle.Fighter()->GetController());
      continue;
    }
    physx::PxCapsuleControllerDesc desc;
    desc.radius = recorded.radius;
    desc.height = recorded.height;
    desc.position = physx::PxExtendedVec3(recorded.foot.x, recorded.foot.y + 0.5 * desc.height + desc.radius + 0.1,
                                          recorded.foot.z);
    desc.stepOffset = recorded.stepOffset;
    desc.contactOffset = 0.1f;
    desc.material = GetPxDefaultMaterial();
    desc.callback = GetPxControllerHitReport();
    controllers.push_back(CreatePxController(desc));
  }
  size_t frame = 0;
  const double start = ThreadSeconds();
  for (auto _ : state) {
    const size_t begin = frame == 0 ? 0 : g_Recording.frameEnds[frame - 1];
    for (size_t i = begin; i < g_Recording.frameEnds[frame]; ++i) {
      const SPhysicsCall& call = g_Recording.calls[i];
      switch (call.kind) {
        case SPhysicsCall::kMove:
          benchmark::DoNotOptimize(
              controllers[call.controller]->move(call.vector, call.value, kFrame, physx::PxControllerFilters()));
          break;
        case SPhysicsCall::kPlace:
          controllers[call.controller]->setFootPosition(call.foot);
          break;
        case SPhysicsCall::kRay: {
          physx::PxRaycastHit hit;
          benchmark::DoNotOptimize(
              scene->raycastSingle(call.vector, call.direction, call.value, call.flags, hit, call.filter));
          break;
        }
        case SPhysicsCall::kAnyRay: {
          physx::PxSceneQueryHit hit;
          benchmark::DoNotOptimize(scene->raycastAny(call.vector, call.direction, call.value, hit, call.filter));
          break;
        }
      }
    }
    scene->simulate(kFrame);
    scene->fetchResults(true);
    frame = (frame + 1) % g_Recording.frameEnds.size();
  }
  const double perFrame = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["frame_ms"] = perFrame * 1000.0;
  state.counters["battle_x"] = g_BattleSecondsPerFrame / perFrame;
  for (physx::PxController* controller : controllers) {
    if (controller != battle.Fighter()->GetController()) controller->release();
  }
}

}  // namespace

// The battle first, for its whole chase: the baseline repeats what it
// counted.
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(kBattleFrames);
BENCHMARK(BM_RawPhysicsFrame)->Unit(benchmark::kMicrosecond)->Iterations(kBattleFrames);
