// The walker's route search over square-ish waypoint grids of 200, 1,000 and
// 5,000 path points (each linked to its four neighbours, ids in file order,
// one unit to the metre at 64 units a cell), from one corner to the
// opposite one, against a plain breadth-first search of the same graph
// (the same id look-up built per search). Counter "ratio" = route search
// time / breadth-first time, target at most 3; "nodes" the route's length.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "ai/brain/WaypointSearch.h"
#include "tools/lib/CLevelDesignWriter.h"

namespace {

constexpr float kCell = 64.0f;

std::unique_ptr<CLevelDesign> MakeGrid(int columns, int rows) {
  tools::CLevelDesignWriter writer;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      tools::CLevelDesignWriter::SWaypoint waypoint;
      waypoint.id = r * columns + c + 1;
      waypoint.position[0] = float(c) * kCell;
      waypoint.position[2] = float(r) * kCell;
      if (c > 0) waypoint.links.push_back(waypoint.id - 1);
      if (c + 1 < columns) waypoint.links.push_back(waypoint.id + 1);
      if (r > 0) waypoint.links.push_back(waypoint.id - columns);
      if (r + 1 < rows) waypoint.links.push_back(waypoint.id + columns);
      writer.AddWaypoint(waypoint);
    }
  }
  auto design = std::make_unique<CLevelDesign>();
  const std::vector<uint8_t> bytes = writer.Write();
  design->LoadFromBytes(bytes.data(), bytes.size());
  return design;
}

// Hops from start to goal by breadth-first search; -1 when unreachable.
int BreadthFirst(CGameDesign* design, const SDesignWaypoint* start, const SDesignWaypoint* goal) {
  std::unordered_map<int32_t, const SDesignWaypoint*> byId;
  const int count = design->GetWaypointCount();
  byId.reserve(size_t(count));
  for (int i = count - 1; i >= 0; --i) byId[design->GetWaypointByIndex(i)->m_nId] = design->GetWaypointByIndex(i);
  std::unordered_map<const SDesignWaypoint*, int> hops;
  std::deque<const SDesignWaypoint*> queue = {start};
  hops[start] = 0;
  while (!queue.empty()) {
    const SDesignWaypoint* at = queue.front();
    queue.pop_front();
    if (at == goal) return hops[at];
    for (int32_t id : at->m_Links) {
      const auto found = byId.find(id);
      if (found == byId.end() || hops.count(found->second) != 0) continue;
      hops[found->second] = hops[at] + 1;
      queue.push_back(found->second);
    }
  }
  return -1;
}

void BM_RouteSearch(benchmark::State& state) {
  const int columns = int(state.range(0));
  const int rows = int(state.range(1));
  std::unique_ptr<CLevelDesign> design = MakeGrid(columns, rows);
  const SDesignWaypoint* start = design->FindWaypoint(1);
  const SDesignWaypoint* goal = design->FindWaypoint(columns * rows);
  std::vector<const SDesignWaypoint*> nodes;
  double routeSeconds = 0.0;
  double plainSeconds = 0.0;
  for (auto _ : state) {
    const auto a = std::chrono::steady_clock::now();
    FindWaypointPath(design.get(), start, goal, &nodes);
    const auto b = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(BreadthFirst(design.get(), start, goal));
    const auto c = std::chrono::steady_clock::now();
    routeSeconds += std::chrono::duration<double>(b - a).count();
    plainSeconds += std::chrono::duration<double>(c - b).count();
  }
  state.counters["nodes"] = double(nodes.size());
  state.counters["ratio"] = plainSeconds > 0.0 ? routeSeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_RouteSearch)->Args({20, 10})->Args({40, 25})->Args({100, 50})->Unit(benchmark::kMicrosecond);

}  // namespace
