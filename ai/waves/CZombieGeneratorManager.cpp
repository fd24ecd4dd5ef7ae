/*
 * Owns the generators of one wave and the figures they share: monsters alive, kills, playing time
 * and interval scale. Build() copies the wave row and makes generators that point into that copy,
 * and Update() runs them in row order. They call back for waypoints and to report spawns and
 * deaths, which in turn feed their start conditions and the room left for further spawns.
 */
#include "ai/waves/CZombieGeneratorManager.h"

#include <algorithm>

#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "ai/manager/CAIManager.h"
#include "ai/waves/CZombieGenerator.h"

namespace {

constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);

}  // namespace

int32_t RunningLevelId() {
  const CLevelDesign* design = GetLevelDesign();
  return design != nullptr ? design->GetLevelInfo().m_nLevelId : -1;
}

// Defined here because the vector of unique_ptr needs the full CZombieGenerator type, which the
// header only declares.
CZombieGeneratorManager::CZombieGeneratorManager() = default;

CZombieGeneratorManager::~CZombieGeneratorManager() { Clear(); }

int32_t CZombieGeneratorManager::Build(const SLevelWaveDesc* row) {
  if (row == nullptr) return kInvalidArgument;
  // Runs before the copy, so row must not be this manager's own GetRow(), which is emptied here.
  Clear();
  // The generators point into this copy, which stays until the next build.
  m_Row = *row;
  m_bBuilt = true;
  for (size_t i = 0; i < m_Row.m_Generators.size(); ++i) {
    auto generator = std::make_unique<CZombieGenerator>();
    const int32_t status = generator->Init(&m_Row.m_Generators[i], this);
    if (status < 0) {
      GetConsole()->Print(1,
                          "Waring: Failed in CZombieGeneratorManager::Build(), build CZombieGenerator(No. %d) , "
                          "hr(=%d) for WaveID=%d in Level=%d\n",
                          static_cast<int>(i), int{status}, int{m_Row.m_nWaveId}, int{RunningLevelId()});
    }
    // Added whatever the status, so a generator's number stays its record's index, which
    // kStartAfterGenerator relies on.
    m_Generators.push_back(std::move(generator));
  }
  ResetOwnCounters();
  m_bPaused = false;
  return 0;
}

void CZombieGeneratorManager::Clear() {
  m_bPaused = false;
  m_bBuilt = false;
  CAIManager* monsters = CAIManager::GetSingleton();
  for (const auto& generator : m_Generators) {
    // Must come before the generators are destroyed, as the AI manager was given their addresses
    // with the monsters.
    if (monsters != nullptr) monsters->ForgetGenerator(generator.get());
  }
  m_Generators.clear();
  m_Row = SLevelWaveDesc();
  ResetOwnCounters();
}

void CZombieGeneratorManager::ResetOwnCounters() {
  m_nKilled = 0;
  m_fPlayingTime = 0.0f;
  m_nAlive = 0;
  // The scale goes back to 1 as well, so a scale for a new wave has to be set after Build().
  m_fIntervalScale = 1.0f;
}

void CZombieGeneratorManager::ResetCounters() {
  // The generators keep their record and manager, and the pause state stays as it was.
  for (const auto& generator : m_Generators) generator->Reset();
  ResetOwnCounters();
}

void CZombieGeneratorManager::Update(float dt) {
  if (!m_bBuilt || m_bPaused) return;
  // A later generator sees what an earlier one did in this same update, such as using the last
  // room or becoming exhausted.
  for (const auto& generator : m_Generators) generator->Update(dt);
  m_fPlayingTime += dt;
}

void CZombieGeneratorManager::OnMonsterDied() {
  m_nAlive = std::max(m_nAlive - 1, 0);
  ++m_nKilled;
}

CZombieGenerator* CZombieGeneratorManager::GetGenerator(int number) const {
  return number >= 0 && number < GetGeneratorCount() ? m_Generators[static_cast<size_t>(number)].get() : nullptr;
}

std::vector<const SDesignWaypoint*> CZombieGeneratorManager::FindGeneratorWaypoints(int32_t group, bool sorted, float x,
                                                                                    float z) const {
  std::vector<const SDesignWaypoint*> found;
  CGameDesign* design = m_pDesign != nullptr ? m_pDesign : GetLevelDesign();
  if (design == nullptr) return found;
  for (int i = 0; i < design->GetWaypointCount(); ++i) {
    const SDesignWaypoint* waypoint = design->GetWaypointByIndex(i);
    // The empty test stands before the read of argument 0, so that is read only where there is
    // one.
    if (waypoint->m_nKind != SDesignWaypoint::kMonsterSpawn ||
        (waypoint->m_uFlags & SDesignWaypoint::kFlagActive) == 0 || waypoint->m_Args.empty() ||
        GetWaypointIntArg(*waypoint, 0) != group) {
      continue;
    }
    found.push_back(waypoint);
  }
  if (!sorted) return found;
  auto distance = [x, z](const SDesignWaypoint* waypoint) {
    const float dx = waypoint->m_Position[0] - x;
    const float dz = waypoint->m_Position[2] - z;
    // The squared distance orders the same way without a root; height is ignored. An offset of (3,
    // 4) gives 25.
    return dx * dx + dz * dz;
  };
  // Stable, so equal distances stay in design order, which the loop below depends on to keep the
  // later one.
  std::stable_sort(found.begin(), found.end(),
                   [&](const SDesignWaypoint* a, const SDesignWaypoint* b) { return distance(a) < distance(b); });
  // Of two at exactly the same distance only the later in design order.
  std::vector<const SDesignWaypoint*> kept;
  for (size_t i = 0; i < found.size(); ++i) {
    // Equal distances are neighbours after the sort, so looking one ahead is enough: 4, 9, 9, 16
    // keeps the 4, the second 9 and the 16.
    if (i + 1 < found.size() && distance(found[i + 1]) == distance(found[i])) continue;
    kept.push_back(found[i]);
  }
  return kept;
}
