// The level design's waypoint grid and nearest-waypoint queries over a
// battle map whose physics world answers the clear lines: 500 path points
// scattered through its three rooms. Argument 0 runs on the demo map (one
// unit to the metre: the whole map is one grid cell of 192 units), 1 on the
// depot map (the same rooms in map units, 64 to the metre, as the game's
// fighters walk them: 10 by 2 cells).
//
// BM_BuildWaypointGrid builds the grid, whose searches test candidates
// nearest first and stop at the first clear line, against the plain search
// that tests the line to every candidate of every search; both give the
// same cell lists (checked). Counters "speedup" (plain time / grid time,
// target at least 10) and "rays_plain", "rays_grid".
//
// BM_FindNearestWaypointFast asks the grid-assisted query for the nearest
// waypoint in clear sight of 1000 points against FindNearestWaypoint
// (counter "speedup", target at least 10).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <memory>
#include <vector>

#include "Actor/src/world/CDropItemSystem.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "platform/sound/CRecordingOutput.h"
#include "tools/lib/CLevelDesignWriter.h"

namespace {

constexpr int kWaypoints = 500;
constexpr int kQueries = 1000;
constexpr int32_t kDemoLevel = 1006;

Engine::CRenderSystem* MakeSilentDevice(int) { return new Engine::CRenderSystem(); }

int g_Rays = 0;
bool CountedLine(const float* from, const float* to) {
  ++g_Rays;
  return IsLineClear(from, to);
}

constexpr float kMetre = 64.0f;

// Scattered points of the depot map's rooms (x 0..30 m, z -3..3 m, y 0..2 m).
float Scatter(uint32_t* seed, float low, float high) {
  *seed = *seed * 1664525u + 1013904223u;
  return low + (high - low) * float(*seed >> 8) / 16777216.0f;
}

// The game system over the demo content with the demo level in its battle
// state (on the depot map: loaded in place of the level's own), and a
// design of the bench's waypoints.
class CBenchLevel {
 public:
  explicit CBenchLevel(bool depot) {
    const float metre = depot ? kMetre : 1.0f;
    CGameSystemBase::SEngineHooks hooks;
    hooks.render = &m_render;
    hooks.sound = &m_sound;
    m_system.SetEngineHooks(hooks);
    m_system.Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, 959, 639, 0, nullptr);
    m_system.LoadResourceFromPath(ZORVO_CONTENT_DIR);
    m_system.LoadLevelById(kDemoLevel, 0);
    CGameStateBase* battle = m_system.GetStateManager()->GetCurrentState();
    if (depot && battle != nullptr) battle->LoadScene("depot.bmap3d");
    tools::CLevelDesignWriter writer;
    uint32_t seed = 2024;
    for (int i = 0; i < kWaypoints; ++i) {
      tools::CLevelDesignWriter::SWaypoint waypoint;
      waypoint.kind = i % 5 == 0 ? 2002 : 1000;
      waypoint.id = i + 1;
      waypoint.position[0] = Scatter(&seed, 0.5f, 29.5f) * metre;
      waypoint.position[1] = Scatter(&seed, 0.0f, 2.0f) * metre;
      waypoint.position[2] = Scatter(&seed, -3.0f, 3.0f) * metre;
      writer.AddWaypoint(waypoint);
      const float query[3] = {Scatter(&seed, 0.5f, 29.5f) * metre, Scatter(&seed, 0.0f, 2.0f) * metre,
                              Scatter(&seed, -3.0f, 3.0f) * metre};
      queries.insert(queries.end(), query, query + 3);
    }
    const std::vector<uint8_t> bytes = writer.Write();
    design.LoadFromBytes(bytes.data(), bytes.size());
    design.SetLineTest(CountedLine);
  }

  CLevelDesign design;
  std::vector<float> queries;

 private:
  Engine::CRenderFlowHooks m_render{&MakeSilentDevice};
  Engine::CSoundSystemHooks m_sound{[] { return std::make_unique<platform::CRecordingOutput>(); }};
  CGameSystem m_system;
};

bool IsCandidate(const SDesignWaypoint& waypoint) { return waypoint.m_nKind == 1000 || waypoint.m_nKind == 2002; }

// The plain search: the line to every candidate not excluded is tested,
// the nearest clear one wins (the first of equals).
const SDesignWaypoint* PlainNearest(CLevelDesign& design, const float* point, float height,
                                    const std::vector<const SDesignWaypoint*>& exclude) {
  const float from[3] = {point[0], point[1] + height, point[2]};
  const SDesignWaypoint* best = nullptr;
  float bestDistance = FLT_MAX;
  for (int i = 0; i < design.GetWaypointCount(); ++i) {
    const SDesignWaypoint& waypoint = *design.GetWaypointByIndex(i);
    if (!IsCandidate(waypoint)) continue;
    bool excluded = false;
    for (const SDesignWaypoint* other : exclude) excluded = excluded || other->m_nId == waypoint.m_nId;
    if (excluded) continue;
    const float to[3] = {waypoint.m_Position[0], waypoint.m_Position[1] + height, waypoint.m_Position[2]};
    if (!CountedLine(from, to)) continue;
    const float d = (to[0] - from[0]) * (to[0] - from[0]) + (to[1] - from[1]) * (to[1] - from[1]) +
                    (to[2] - from[2]) * (to[2] - from[2]);
    if (d < bestDistance) {
      best = &waypoint;
      bestDistance = d;
    }
  }
  return best;
}

// The cell lists the plain search gives for the grid's cells.
std::vector<std::vector<const SDesignWaypoint*>> PlainGrid(CLevelDesign& design) {
  int counts[3];
  float sizes[3];
  design.GetWaypointGridCells(counts, sizes);
  float minimum[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
  for (int i = 0; i < design.GetWaypointCount(); ++i) {
    const SDesignWaypoint& waypoint = *design.GetWaypointByIndex(i);
    if (!IsCandidate(waypoint)) continue;
    for (int axis = 0; axis < 3; ++axis) minimum[axis] = std::min(minimum[axis], waypoint.m_Position[axis]);
  }
  const float height = g_GameSettings.f_AI_TestPos_Height;
  std::vector<std::vector<const SDesignWaypoint*>> cells;
  const int total = counts[0] * counts[1] * counts[2];
  for (int k = 0; k < total; ++k) {
    const int iy = k / (counts[0] * counts[2]);
    const int r = k % (counts[0] * counts[2]);
    const float centre[3] = {minimum[0] + float(r % counts[0]) * sizes[0], minimum[1] + float(iy) * sizes[1],
                             minimum[2] + float(r / counts[0]) * sizes[2]};
    std::vector<const SDesignWaypoint*> list;
    while (list.size() < 3) {
      const SDesignWaypoint* next = PlainNearest(design, centre, height, list);
      if (next == nullptr) break;
      list.push_back(next);
    }
    cells.push_back(list);
  }
  return cells;
}

template <class Work>
double Seconds(const Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BuildWaypointGrid(benchmark::State& state) {
  CBenchLevel level(state.range(0) != 0);
  double grid = 0.0;
  int gridRays = 0;
  int runs = 0;
  for (auto _ : state) {
    g_Rays = 0;
    grid += Seconds([&] { level.design.BuildWaypointGrid(); });
    gridRays = g_Rays;
    ++runs;
  }
  g_Rays = 0;
  std::vector<std::vector<const SDesignWaypoint*>> plain;
  const double plainSeconds = Seconds([&] { plain = PlainGrid(level.design); });
  const int plainRays = g_Rays;
  for (size_t k = 0; k < plain.size(); ++k) {
    if (level.design.GetWaypointGridCell(int(k)) != plain[k]) {
      state.SkipWithError("the grid's cell lists differ from the plain search's");
      return;
    }
  }
  state.counters["speedup"] = plainSeconds / (grid / runs);
  state.counters["rays_plain"] = plainRays;
  state.counters["rays_grid"] = gridRays;
}
BENCHMARK(BM_BuildWaypointGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindNearestWaypointFast(benchmark::State& state) {
  CBenchLevel level(state.range(0) != 0);
  level.design.BuildWaypointGrid();
  const float height = g_GameSettings.f_AI_TestPos_Height;
  const int count = int(level.queries.size() / 3) < kQueries ? int(level.queries.size() / 3) : kQueries;
  const void* sink = nullptr;
  double fast = 0.0;
  int runs = 0;
  for (auto _ : state) {
    fast += Seconds([&] {
      for (int i = 0; i < count; ++i) {
        sink = level.design.FindNearestWaypointFast(&level.queries[size_t(i) * 3], height, nullptr, true);
      }
    });
    ++runs;
  }
  const double full = Seconds([&] {
    for (int i = 0; i < count; ++i) {
      sink = level.design.FindNearestWaypoint(&level.queries[size_t(i) * 3], height, nullptr, true);
    }
  });
  benchmark::DoNotOptimize(sink);
  state.counters["speedup"] = full / (fast / runs);
}
BENCHMARK(BM_FindNearestWaypointFast)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
