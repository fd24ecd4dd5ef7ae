/*
 * Keeps the battle's interaction points in a map by id, each as a full record and as the smaller
 * view the fighter reads. Planting fills both; afterwards only the user changes, and each change
 * is written to both copies. A user of -1 means the point is free. Fighters find a point by
 * position, which must lie in its box and within its angle, and the host also sends out each new
 * user it sets.
 */
#include "ai/points/CInteractPointManager.h"

#include <cmath>
#include <cstring>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/SInteractPointRecord.h"

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;

}  // namespace

CInteractPointManager::CInteractPointManager() : CSingleton<CInteractPointManager>(this) {
  g_PlayerNeighbours.points = this;
}

CInteractPointManager::~CInteractPointManager() {
  // Cleared only if it still names this manager, so a newer one that has registered itself stays
  // in place.
  if (g_PlayerNeighbours.points == this) g_PlayerNeighbours.points = nullptr;
}

void CInteractPointManager::FillView(SEntry* entry) {
  const SInteractPoint& point = entry->m_Point;
  SPlayerInteractPoint& view = entry->m_View;
  view.m_nId = point.m_nId;
  view.m_nKind = point.m_nKind;
  std::memcpy(view.m_afStart, point.m_vPosition, sizeof view.m_afStart);
  std::memcpy(view.m_afEnd, point.m_vTarget, sizeof view.m_afEnd);
  view.m_fApex = point.m_fApexHeight;
  view.m_nUser = point.m_nUser;
}

// The raise goes into the stored copy: a jump point planted at y 100 is kept at 125.6 and its
// target at 112.8. Adding a point read back from here would raise it a second time.
void CInteractPointManager::AddPoint(const SInteractPoint& point) {
  SEntry entry;
  entry.m_Point = point;
  if (point.m_nKind == SInteractPoint::kKindJump) {
    entry.m_Point.m_vPosition[1] += kJumpStartRaise;
    entry.m_Point.m_vTarget[1] += kJumpTargetRaise;
  }
  // Filled after the raise, so the view carries the raised heights too.
  FillView(&entry);
  m_Points[point.m_nId] = entry;
}

void CInteractPointManager::AddPoint(const SInteractPointRecord& record) {
  SInteractPoint point;
  point.m_nId = record.m_nWaypointId;
  point.m_nKind = record.m_nType;
  std::memcpy(point.m_vPosition, record.m_vPosition, sizeof point.m_vPosition);
  std::memcpy(point.m_vZoneMin, record.m_vAreaMin, sizeof point.m_vZoneMin);
  std::memcpy(point.m_vZoneMax, record.m_vAreaMax, sizeof point.m_vZoneMax);
  // The planting names the half angle m_fFacing and the facing the second.
  point.m_fHalfAngle = record.m_fFacing;
  point.m_fFacing = record.m_fSecondAngle;
  point.m_bEnabled = record.m_bEnabled;
  point.m_fApexHeight = record.m_fApexHeight;
  std::memcpy(point.m_vTarget, record.m_vTarget, sizeof point.m_vTarget);
  // No user is copied from the record; the point goes in with the default one of SInteractPoint.
  AddPoint(point);
}

const SInteractPoint* CInteractPointManager::FindInteractPoint(int32_t id) const {
  auto it = m_Points.find(id);
  return it != m_Points.end() ? &it->second.m_Point : nullptr;
}

bool CInteractPointManager::IsInZone(const SInteractPoint& point, const float* position) const {
  if (position == nullptr) return false;
  for (int i = 0; i < 3; ++i) {
    // The bounds themselves count as inside. Written as a negated test so that a NaN coordinate is
    // refused.
    if (!(position[i] >= point.m_vZoneMin[i] && position[i] <= point.m_vZoneMax[i])) return false;
  }
  // Direction from the point to the position, on the ground plane only, so the raise of jump
  // points has no effect here. The angle is 0 along +z and a quarter turn along +x.
  const float dx = position[0] - point.m_vPosition[0];
  const float dz = position[2] - point.m_vPosition[2];
  // Straight above the point there is no direction: it counts as 0.
  const float approach = std::sqrt(dx * dx + dz * dz) > 0.001f ? std::atan2(dx, dz) : 0.0f;
  // Brings the difference into -pi to pi, so the seam of the circle does not matter. An approach
  // of 3.0 against a facing of -3.0 gives 6.0, then about -0.28, which passes a half angle of 0.5.
  float d = std::fmod(approach - point.m_fFacing, kTwoPi);
  if (d < 0.0f) d += kTwoPi;
  if (d > kPi) d -= kTwoPi;
  // Strictly less: a half angle of 0 admits nobody, one above pi admits every direction.
  return std::fabs(d) < point.m_fHalfAngle;
}

bool CInteractPointManager::IsUser(int32_t user) const {
  for (const auto& entry : m_Points) {
    if (entry.second.m_Point.m_nUser == user) return true;
  }
  return false;
}

void CInteractPointManager::ReleaseUser(int32_t user) {
  for (auto& entry : m_Points) {
    // A fighter may hold several points, so the search goes on after a match.
    if (entry.second.m_Point.m_nUser != user) continue;
    entry.second.m_Point.m_nUser = -1;
    entry.second.m_View.m_nUser = -1;
  }
}

const SPlayerInteractPoint* CInteractPointManager::FindFreePointAt(const float* position) {
  if (position == nullptr) return nullptr;
  for (const auto& entry : m_Points) {
    // Where zones overlap, the free point with the lowest id wins, as the map is ordered by id.
    // The view returned stays at its address while the manager lives, but its user changes with
    // later calls.
    if (entry.second.m_Point.m_nUser == -1 && IsInZone(entry.second.m_Point, position)) return &entry.second.m_View;
  }
  return nullptr;
}

const SPlayerInteractPoint* CInteractPointManager::FindPoint(int32_t id) {
  auto it = m_Points.find(id);
  return it != m_Points.end() ? &it->second.m_View : nullptr;
}

bool CInteractPointManager::IsInZone(const SPlayerInteractPoint& point, const float* position) {
  // The view is filled without zone or angles, so the full record is looked up by id; an unknown
  // id is in no zone.
  const SInteractPoint* record = FindInteractPoint(point.m_nId);
  return record != nullptr && IsInZone(*record, position);
}

bool CInteractPointManager::IsPointInUse(int32_t id) {
  const SInteractPoint* point = FindInteractPoint(id);
  return point != nullptr && point->m_nUser != -1;
}

// Overwrites the present user without asking, so a caller granting a request checks IsPointInUse
// first. Passing -1 frees the point.
void CInteractPointManager::SetPointUser(int32_t user, int32_t id) {
  auto it = m_Points.find(id);
  if (it == m_Points.end()) return;
  it->second.m_Point.m_nUser = user;
  it->second.m_View.m_nUser = user;
  // Other devices only record the user they were told; the host alone passes it on.
  if (!IsBattleHost()) return;
  if (CActorPlayer::GetLocalPlayer() != nullptr) SendHostInteract(id, user);
  GameLog("主机要同步该交互点(id=%d)的使用者(crid=%d)\n", id, user);
}
