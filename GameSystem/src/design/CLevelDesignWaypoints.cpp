/*
 * Finds waypoints near a point, with or without a clear line to them, and sends living monsters
 * and bots to exits. SortCandidates fills a heap of distances that NextCandidate empties nearest
 * first; the full search and the grid build both run on this pair. The grid holds a few clear
 * waypoints per cell worked out in advance, so FindNearestWaypointFast can answer from one cell
 * and turns to the full search when that cell gives nothing. The heap is a member shared by these
 * searches, so one must be done with it before the next begins.
 */
#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/SAICommand.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "VoEngine/src/core/VoRandomSource.h"

namespace {

constexpr uint16_t kFlagExit = 0x0002;

// The kind alone decides; the active flag is not asked for.
bool IsCandidate(const SDesignWaypoint& waypoint) {
  return waypoint.m_nKind == SDesignWaypoint::kPathPoint || waypoint.m_nKind == SDesignWaypoint::kMonsterSpawn;
}

bool IsExcluded(const SDesignWaypoint& waypoint, const CLevelDesign::WaypointList* exclude) {
  if (exclude == nullptr) return false;
  for (const SDesignWaypoint* other : *exclude) {
    // Compared by id and not by address, so waypoints sharing an id are excluded together.
    if (other != nullptr && other->m_nId == waypoint.m_nId) return true;
  }
  return false;
}

void Raised(const float* point, float height, float* out) {
  out[0] = point[0];
  out[1] = point[1] + height;
  out[2] = point[2];
}

float DistanceSq(const float* a, const float* b) {
  const float dx = a[0] - b[0];
  const float dy = a[1] - b[1];
  const float dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}

// Expects a count of at least 1. With a count of 20, 25 becomes 19 and -1 becomes 0.
int ClampIndex(int value, int count) { return std::max(0, std::min(value, count - 1)); }

}  // namespace

bool CLevelDesign::DefaultLineTest(const float* from, const float* to) { return IsLineClear(from, to); }

bool CLevelDesign::IsLineClearTo(const float* from, const SDesignWaypoint& waypoint, float height) const {
  float to[3];
  // Only the far end is raised here; the caller must pass a start that is already raised by the
  // same height.
  Raised(waypoint.m_Position, height, to);
  return m_pLineTest(from, to);
}

void CLevelDesign::SortCandidates(const float* from, float height, const WaypointList* exclude) {
  m_Candidates.clear();
  for (int i = 0; i < GetWaypointCount(); ++i) {
    const SDesignWaypoint& waypoint = *GetWaypointByIndex(i);
    if (!IsCandidate(waypoint) || IsExcluded(waypoint, exclude)) continue;
    float to[3];
    Raised(waypoint.m_Position, height, to);
    // Both ends carry the same height offset, so apart from rounding it cancels out and the order
    // is that of the unraised points. The square root is left out because it would not change the
    // order.
    const float distance = DistanceSq(from, to);
    // Never the nearest (nor sortable): a distance that is no number or
    // beyond the largest float.
    if (distance < FLT_MAX) m_Candidates.emplace_back(distance, i);
  }
  // A heap: most searches need only the first few.
  std::make_heap(m_Candidates.begin(), m_Candidates.end(), std::greater<>());
}

// Pairs compare by distance and then by index, which gives file order among equals: (4, 7), (4, 2)
// and (9, 1) come out as 2, 7, 1. The nearest is moved to the back first, because a vector can
// drop its last element cheaply.
bool CLevelDesign::NextCandidate(int* index) {
  if (m_Candidates.empty()) return false;
  std::pop_heap(m_Candidates.begin(), m_Candidates.end(), std::greater<>());
  *index = m_Candidates.back().second;
  m_Candidates.pop_back();
  return true;
}

const SDesignWaypoint* CLevelDesign::FindNearestWaypoint(const float* point, float height, const WaypointList* exclude,
                                                         bool requireClear) {
  float from[3];
  Raised(point, height, from);
  // Nearest first: the first clear line is the answer the full search gives.
  SortCandidates(from, height, exclude);
  int index = -1;
  while (NextCandidate(&index)) {
    const SDesignWaypoint& waypoint = *GetWaypointByIndex(index);
    // When no clear line is asked for, the first candidate is the answer and no ray is cast.
    if (!requireClear || IsLineClearTo(from, waypoint, height)) return &waypoint;
  }
  return nullptr;
}

const SDesignWaypoint* CLevelDesign::FindNearestVisibleWaypoint(const float* point, float height) {
  float from[3];
  Raised(point, height, from);
  WaypointList& excluded = m_VisibleExcluded;
  excluded.clear();
  // Each blocked waypoint is excluded and the search runs again, so at most five rays are cast. A
  // clear waypoint that is only sixth nearest is not found, and the result is null.
  for (int attempt = 0; attempt < kVisibleAttempts; ++attempt) {
    const SDesignWaypoint* waypoint = FindNearestWaypoint(point, height, &excluded, false);
    if (waypoint == nullptr) return nullptr;
    if (IsLineClearTo(from, *waypoint, height)) return waypoint;
    excluded.push_back(waypoint);
  }
  return nullptr;
}

void CLevelDesign::BuildWaypointGrid() {
  m_GridCells.clear();
  for (int axis = 0; axis < 3; ++axis) {
    // The limits start inverted so that the first candidate sets both of them.
    m_GridMin[axis] = FLT_MAX;
    m_GridMax[axis] = -FLT_MAX;
    m_GridCounts[axis] = 0;
    m_GridSizes[axis] = 0.0f;
  }
  // Stored even when there is no candidate. IsWaypointGridBuilt compares it with the current
  // generation to tell whether the stored indices still belong to this content.
  m_uGridGeneration = GetContentGeneration();
  bool any = false;
  for (int i = 0; i < GetWaypointCount(); ++i) {
    const SDesignWaypoint& waypoint = *GetWaypointByIndex(i);
    if (!IsCandidate(waypoint)) continue;
    any = true;
    for (int axis = 0; axis < 3; ++axis) {
      m_GridMin[axis] = std::min(m_GridMin[axis], waypoint.m_Position[axis]);
      m_GridMax[axis] = std::max(m_GridMax[axis], waypoint.m_Position[axis]);
    }
  }
  if (!any) return;
  for (int axis = 2; axis >= 0; --axis) {
    // One extra cell size keeps the extent above zero when all candidates share a coordinate. A
    // spread of 1000 gives an extent of 1192, 6.7 cells cut to 6, and a cell size of about 198.7;
    // a spread of 0 gives one cell of 192.
    const float extent = m_GridMax[axis] - m_GridMin[axis] + kGridCellSize;
    const float cells = extent / kGridCellSize + 0.5f;
    // Held to 1..20 before the float becomes an int (a far-flung or broken
    // design included).
    const int count = !(cells >= 1.0f) ? 1 : (cells >= float(kGridMaxCells) ? kGridMaxCells : static_cast<int>(cells));
    m_GridCounts[axis] = count;
    m_GridSizes[axis] = extent / float(count);
  }
  const int nx = m_GridCounts[0];
  const int nz = m_GridCounts[2];
  const int total = nx * m_GridCounts[1] * nz;
  const float height = g_GameSettings.f_AI_TestPos_Height;
  // Cells are numbered along x first, then z, then y, and GetWaypointGridCellIndex must use the
  // same order. With 4 cells in x and 3 in z, cell 17 is y 1, z 1, x 1, since (1 * 3 + 1) * 4 + 1
  // = 17.
  for (int k = 0; k < total; ++k) {
    const int iy = ClampIndex(k / (nx * nz), m_GridCounts[1]);
    const int r = k % (nx * nz);
    const int iz = ClampIndex(r / nx, nz);
    const int ix = ClampIndex(r % nx, nx);
    // The first centre lies on the grid's minimum, so a cell reaches half its size to either side
    // of its centre.
    const float centre[3] = {m_GridMin[0] + float(ix) * m_GridSizes[0], m_GridMin[1] + float(iy) * m_GridSizes[1],
                             m_GridMin[2] + float(iz) * m_GridSizes[2]};
    // The three successive nearest clear ones, each search leaving out the
    // ids found before: one pass over the candidates nearest first.
    float from[3];
    Raised(centre, height, from);
    SortCandidates(from, height, nullptr);
    std::vector<int> found;
    int next = -1;
    while (found.size() < size_t(kGridCellWaypoints) && NextCandidate(&next)) {
      const SDesignWaypoint& waypoint = *GetWaypointByIndex(next);
      bool taken = false;
      // Waypoints that share an id fill one place at most, and checking this first saves the ray.
      for (int index : found) taken = taken || GetWaypointByIndex(index)->m_nId == waypoint.m_nId;
      if (!taken && IsLineClearTo(from, waypoint, height)) found.push_back(next);
    }
    // A cell without a clear waypoint gets no entry, which sends the fast query to the full
    // search.
    if (!found.empty()) m_GridCells[k] = found;
  }
}

bool CLevelDesign::IsWaypointGridBuilt() const {
  return !m_GridCells.empty() && m_uGridGeneration == GetContentGeneration() && m_GridCounts[0] > 0 &&
         m_GridCounts[1] > 0 && m_GridCounts[2] > 0;
}

void CLevelDesign::GetWaypointGridCells(int* counts, float* sizes) const {
  for (int axis = 0; axis < 3; ++axis) {
    if (counts != nullptr) counts[axis] = m_GridCounts[axis];
    if (sizes != nullptr) sizes[axis] = m_GridSizes[axis];
  }
}

CLevelDesign::WaypointList CLevelDesign::GetWaypointGridCell(int index) {
  WaypointList list;
  const auto found = m_GridCells.find(index);
  // A stale grid answers with an empty list, because its indices could point at other waypoints or
  // past the end.
  if (!IsWaypointGridBuilt() || found == m_GridCells.end()) return list;
  for (int waypoint : found->second) list.push_back(GetWaypointByIndex(waypoint));
  return list;
}

int CLevelDesign::GetWaypointGridCellIndex(const float* point) const {
  int index[3];
  for (int axis = 0; axis < 3; ++axis) {
    // Half a cell is taken off the minimum because centres, not edges, start there. With a minimum
    // of 0 and a size of 200, a point at 99 falls in cell 0 and one at 150 gives 1.25, so cell 1.
    const float cell = (point[axis] - (m_GridMin[axis] - m_GridSizes[axis] * 0.5f)) / m_GridSizes[axis];
    // Out of range (or not a number) before the cast: clamped as a float.
    const float clamped = cell >= 0.0f ? std::min(cell, float(m_GridCounts[axis] - 1)) : 0.0f;
    index[axis] = ClampIndex(static_cast<int>(clamped), m_GridCounts[axis]);
  }
  return (index[1] * m_GridCounts[2] + index[2]) * m_GridCounts[0] + index[0];
}

const SDesignWaypoint* CLevelDesign::FindNearestWaypointFast(const float* point, float height,
                                                             const WaypointList* exclude, bool requireClear) {
  if (IsWaypointGridBuilt()) {
    const auto found = m_GridCells.find(GetWaypointGridCellIndex(point));
    if (found != m_GridCells.end()) {
      float from[3];
      Raised(point, height, from);
      // The stored order is by distance from the cell's centre, so the first match need not be the
      // one nearest to the point. The line is still tested from the point itself.
      for (int index : found->second) {
        const SDesignWaypoint& waypoint = *GetWaypointByIndex(index);
        if (IsExcluded(waypoint, exclude)) continue;
        if (!requireClear || IsLineClearTo(from, waypoint, height)) return &waypoint;
      }
    }
  }
  // Reached when the grid is not usable, the cell has no entry, or its waypoints are all excluded
  // or blocked.
  return FindNearestWaypoint(point, height, exclude, requireClear);
}

bool CLevelDesign::GetRandomWaypointPosition(float* out) {
  const int count = GetWaypointCount();
  if (count <= 0 || out == nullptr) return false;
  // The draw is over all waypoints of any kind, not just the search candidates.
  const SDesignWaypoint& waypoint = *GetWaypointByIndex(Engine::NextRandom() % count);
  std::memcpy(out, waypoint.m_Position, sizeof waypoint.m_Position);
  return true;
}

void CLevelDesign::SendAllToExits() {
  std::vector<const SDesignWaypoint*> exits;
  for (int i = 0; i < GetWaypointCount(); ++i) {
    const SDesignWaypoint& waypoint = *GetWaypointByIndex(i);
    if (waypoint.m_nKind == SDesignWaypoint::kPathPoint && (waypoint.m_uFlags & kFlagExit) != 0) {
      exits.push_back(&waypoint);
    }
  }
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (exits.empty() || battle == nullptr) return;
  std::vector<CLivingObj*> runners;
  if (battle->HasAIManager()) battle->GetMonsters(&runners);
  if (battle->HasPlayerManager()) battle->GetAIPlayers(&runners);
  for (CLivingObj* runner : runners) {
    if (runner == nullptr || runner->IsDead()) continue;
    // Each runner draws its own exit, so a group spreads over them; a single exit needs no draw.
    const SDesignWaypoint* exit = exits.size() == 1 ? exits[0] : exits[size_t(Engine::NextRandom()) % exits.size()];
    int32_t position[3];
    // The float bits are copied unchanged into ints, not converted: 1.0 travels as 1065353216.
    // Whoever handles the command must read them back as floats.
    std::memcpy(position, exit->m_Position, sizeof position);
    runner->SendAICommand(SAICommand(3, 1), 0);
    runner->SendAICommand(SAICommand(5, 0), 0);
    runner->SendAICommand(SAICommand(6, 0), 0);
    runner->SendAICommand(SAICommand(4, 0), 0);
    // Sent after the other four, and the only one that carries the exit's position.
    runner->SendAICommand(SAICommand(2, -1, position[0], position[1], position[2]), 0);
  }
}
