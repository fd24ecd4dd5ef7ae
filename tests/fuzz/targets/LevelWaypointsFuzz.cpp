// A level design's waypoints as the brains query them: the file is read by
// path (stored scrambled, as the game's files are) and from a stream, both
// taking the same waypoints; then the waypoint grid is built and the plain,
// fast and visible nearest-waypoint queries run from every waypoint and
// from points the input's tail gives, with a line test that blocks every
// other segment. Each answer is one of the design's waypoints, and each
// point's grid cell lies in the grid.
#include <cmath>
#include <cstring>
#include <string>

#include "CFuzzEngine.h"
#include "FuzzTarget.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "VoEngine/src/core/VoStream.h"

namespace {

bool EveryOtherClear(const float* from, const float* to) {
  return static_cast<int>(std::fabs(from[0] + to[2])) % 2 == 0;
}

bool IsOneOf(CLevelDesign& design, const SDesignWaypoint* waypoint) {
  if (waypoint == nullptr) return true;
  for (int i = 0; i < design.GetWaypointCount(); ++i) {
    if (design.GetWaypointByIndex(i) == waypoint) return true;
  }
  return false;
}

void Query(CLevelDesign& design, const float* point, float height) {
  const SDesignWaypoint* nearest = design.FindNearestWaypoint(point, height, nullptr, false);
  fuzz::FuzzCheck(IsOneOf(design, nearest), "a nearest waypoint outside the design");
  const CLevelDesign::WaypointList exclude = {nearest};
  fuzz::FuzzCheck(IsOneOf(design, design.FindNearestWaypoint(point, height, &exclude, true)),
                  "a clear waypoint outside the design");
  fuzz::FuzzCheck(IsOneOf(design, design.FindNearestWaypointFast(point, height, &exclude, true)),
                  "a fast waypoint outside the design");
  fuzz::FuzzCheck(IsOneOf(design, design.FindNearestVisibleWaypoint(point, height)),
                  "a visible waypoint outside the design");
  if (design.IsWaypointGridBuilt()) {
    int counts[3] = {0, 0, 0};
    float sizes[3] = {0.0f, 0.0f, 0.0f};
    design.GetWaypointGridCells(counts, sizes);
    const int cell = design.GetWaypointGridCellIndex(point);
    fuzz::FuzzCheck(cell < counts[0] * counts[1] * counts[2], "a grid cell past the grid");
    if (cell >= 0) {
      for (const SDesignWaypoint* waypoint : design.GetWaypointGridCell(cell)) {
        fuzz::FuzzCheck(waypoint != nullptr && IsOneOf(design, waypoint), "a grid cell holds a stranger");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(64u << 20);
  fuzz::CFuzzEngine::Begin();
  const std::string path = fuzz::ScratchFolder() + "/input.level";
  fuzz::WriteScrambledFile(path, data, size);
  CLevelDesign byPath;
  const int readByPath = byPath.LoadFromFile(path.c_str());
  Engine::CStream stream;
  CLevelDesign design;
  const int readByStream = fuzz::CFuzzEngine::Fill(&stream, data, size) ? design.LoadFromStream(&stream) : 0;
  fuzz::FuzzCheck(readByPath == readByStream, "the file and its stream read differently");
  if (readByStream == 0) return 0;
  fuzz::FuzzCheck(byPath.GetWaypointCount() == design.GetWaypointCount(), "the file and its stream differ");
  if (design.GetWaypointCount() > 2000) return 0;

  design.SetLineTest(EveryOtherClear);
  design.BuildWaypointGrid();
  float random[3];
  fuzz::FuzzCheck(design.GetRandomWaypointPosition(random) == (design.GetWaypointCount() > 0),
                  "a random waypoint without waypoints");
  for (int i = 0; i < design.GetWaypointCount() && i < 64; ++i) {
    Query(design, design.GetWaypointByIndex(i)->m_Position, 16.0f);
  }
  // Points from the input's last bytes, wherever they land.
  if (size >= 12) {
    float point[3];
    std::memcpy(point, data + size - 12, sizeof point);
    Query(design, point, 0.0f);
  }
  return 0;
}
