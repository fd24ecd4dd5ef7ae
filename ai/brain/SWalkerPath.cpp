/*
 * Turns two positions into a list of waypoints and hands out one steering point at a time. Build
 * fills the route and steps onto its first node; UpdateArrival, fed the walker's position, then
 * moves on as points are reached. The index drives this: below the node count it names the node
 * being walked to, at the count it means the final leg.
 */
#include "ai/brain/SWalkerPath.h"

#include <algorithm>
#include <cmath>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "ai/brain/BrainMath.h"
#include "ai/brain/WaypointSearch.h"

using brain::CopyPoint;
using brain::SquaredDistance;

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
constexpr int32_t kInvalidArg = static_cast<int32_t>(0x80070057u);

}  // namespace

bool IsWithinArriveTolerance(const float* point, const float* other) {
  const float dx = point[0] - other[0];
  const float dz = point[2] - other[2];
  const float reach = g_GameSettings.f_AI_ArriveTryMoveTo_Dist2D;
  return std::fabs(point[1] - other[1]) <= g_GameSettings.f_AI_ArriveTryMoveTo_DistH &&
         dx * dx + dz * dz <= reach * reach;
}

// A failed Build leaves the held route as it was, since the members are written only after the
// search succeeds.
int32_t SWalkerPath::Build(CLevelDesign* design, const float* from, const float* to, float height) {
  if (design == nullptr) return kInvalidArg;
  const SDesignWaypoint* start = design->FindNearestVisibleWaypoint(from, height);
  const SDesignWaypoint* goal = design->FindNearestVisibleWaypoint(to, height);
  if (start == nullptr || goal == nullptr) return kFail;
  // Swapped with the path's own below: the lists' room passes from walker
  // to walker, so steady searching takes no block.
  static thread_local std::vector<const SDesignWaypoint*> nodes;
  FindWaypointPath(design, start, goal, &nodes);
  if (nodes.empty()) return kFail;
  // Puts the end nearer the start in front: with start at x = 0, goal and front node at x = 10,
  // 100 > 0 reverses the list.
  if (nodes.size() >= 2 && SquaredDistance(nodes.front()->m_Position, start->m_Position) >
                               SquaredDistance(nodes.front()->m_Position, goal->m_Position)) {
    std::reverse(nodes.begin(), nodes.end());
  }
  m_Nodes.swap(nodes);
  CopyPoint(m_vStart, from);
  CopyPoint(m_vFinalTarget, to);
  m_pDesign = design;
  m_uGeneration = design->GetContentGeneration();
  m_nIndex = -1;
  Advance();
  m_bActive = 1;
  return 0;
}

void SWalkerPath::Advance() {
  ++m_nIndex;
  if (m_nIndex < NodeCount()) {
    m_pCurrent = m_Nodes[static_cast<size_t>(m_nIndex)];
    CopyPoint(m_vSteeringPoint, m_pCurrent->m_Position);
  } else {
    m_pCurrent = nullptr;
    CopyPoint(m_vSteeringPoint, m_vFinalTarget);
  }
}

void SWalkerPath::Reset() {
  m_bActive = 0;
  m_Nodes.clear();
  m_pCurrent = nullptr;
  m_pDesign = nullptr;
}

bool SWalkerPath::IsActive() const {
  return m_bActive != 0 && m_pDesign != nullptr && m_pDesign->GetContentGeneration() == m_uGeneration;
}

// Moves on by at most one point per call. Reaching the final target does not drop the route, so it
// stays held until Reset.
int SWalkerPath::UpdateArrival(const float* position, int* outFinished) {
  *outFinished = 0;
  if (!IsActive()) return 0;
  if (IsWithinArriveTolerance(position, m_vSteeringPoint)) {
    if (m_nIndex < NodeCount()) {
      Advance();
    } else {
      *outFinished = 1;
    }
  }
  return 1;
}

const SDesignWaypoint* SWalkerPath::PeekNext() const {
  // With three nodes and index 2, next is 3 and the result is null, although the final leg
  // remains.
  const size_t next = static_cast<size_t>(m_nIndex + 1);
  return IsActive() && m_nIndex + 1 >= 0 && next < m_Nodes.size() ? m_Nodes[next] : nullptr;
}

bool SWalkerPath::IsFirst(const SDesignWaypoint* waypoint) const {
  return waypoint != nullptr && IsActive() && !m_Nodes.empty() && m_Nodes.front()->m_nId == waypoint->m_nId;
}

bool SWalkerPath::IsOnPath(const SDesignWaypoint* waypoint) const {
  // IsActive comes before the loop because the stored pointers may belong to replaced content.
  if (waypoint == nullptr || !IsActive()) return false;
  for (const SDesignWaypoint* node : m_Nodes) {
    if (node->m_nId == waypoint->m_nId) return true;
  }
  return false;
}
