/*
 * Spawns the monsters of one wave record. Update() drives it: once the start condition holds, it
 * checks the alive limit, the total, the interval timer and the room under the living-character
 * limit, in that order, before it calls BirthZombie(). That draws a monster id, gets waypoints
 * from the manager, picks one by strategy and has the AI manager make the monster. Spawns and
 * deaths are counted both here and in the manager. Init() must come first, and the record and
 * manager must outlive the generator, which keeps plain pointers to them.
 */
#include "ai/waves/CZombieGenerator.h"

#include <algorithm>
#include <cmath>

#include "Actor/src/actor/CActorBase.h"
#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/levels/SZombieGeneratorDesc.h"
#include "ai/manager/CAIManager.h"
#include "ai/waves/CZombieGeneratorManager.h"

namespace {

constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
// Negative once cast to signed, which is how the manager's Build() tells a failure (status < 0).
constexpr int32_t kInvalidArgument = static_cast<int32_t>(0x80070057u);
constexpr float kTinyComponent = 0.00001f;

// A horizontal direction made unit, with tiny components taken as 0.
void Horizontal(float x, float z, float* out) {
  const float length = std::sqrt(x * x + z * z);
  // A zero length gives the zero direction instead of a division by zero; its dot product is 0, so
  // such a waypoint never counts as behind.
  out[0] = length > 0.0f ? x / length : 0.0f;
  out[1] = length > 0.0f ? z / length : 0.0f;
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(out[i]) < kTinyComponent) out[i] = 0.0f;
  }
}

// Callers pass the last index wanted as high, not one past it.
const SDesignWaypoint* PickIn(const std::vector<const SDesignWaypoint*>& list, int low, int high) {
  return list[static_cast<size_t>(PickUniformIndex(low, high))];
}

}  // namespace

int32_t CZombieGenerator::Init(const SZombieGeneratorDesc* record, CZombieGeneratorManager* manager) {
  if (record == nullptr || manager == nullptr) return kInvalidArgument;
  Reset();
  m_pRecord = record;
  m_pManager = manager;
  return 0;
}

void CZombieGenerator::Reset() {
  m_bExhausted = false;
  m_bActive = false;
  m_bStarted = false;
  // Not above 0, so the first spawn after the start waits for no interval.
  m_fSpawnTimer = -1.0f;
  m_nAlive = 0;
  m_nSpawned = 0;
}

bool CZombieGenerator::TestStartCondition() const {
  const int32_t parameter = m_pRecord->m_nStartConditionValue;
  switch (m_pRecord->m_eStartConditionType) {
    case kStartByTime:
      // The cast drops the fraction: at 9.9 the time counts as 9, so a parameter of 10 is met from
      // 10.0 on.
      return static_cast<int32_t>(m_pManager->GetPlayingTime()) >= parameter;
    case kStartByKills:
      return m_pManager->GetKilled() >= parameter;
    case kStartAfterGenerator: {
      const CZombieGenerator* other = parameter >= 0 ? m_pManager->GetGenerator(parameter) : nullptr;
      // Only a generator with a positive total ever becomes exhausted, so waiting for an endless
      // one, for itself or for an unknown number never ends by this test.
      return other != nullptr && other != this && other->IsExhausted();
    }
    default:
      return false;
  }
}

void CZombieGenerator::Update(float dt) {
  if (m_pRecord == nullptr || m_pManager == nullptr) return;
  if (!m_bStarted) {
    // Spawning begins with the next update.
    m_bStarted = TestStartCondition();
    return;
  }
  // This return comes before the timer, so the interval does not run down while the limit is
  // reached.
  if (m_nAlive >= m_pRecord->m_nMaxNumZombies) {
    m_bActive = false;
    return;
  }
  const int32_t total = m_pRecord->m_nValue;
  // A total of 0 or less means no end.
  m_bActive = total > 0 ? m_nSpawned < total : true;
  if (!m_bActive) return;
  if (m_fSpawnTimer > 0.0f) {
    // The update that uses up the timer does not spawn. With 0.5 left and steps of 0.25, two
    // updates bring it to 0 and the third spawns.
    m_fSpawnTimer -= dt;
    return;
  }
  const int room = g_GameSettings.n_MaxNumLivingCharactors - m_pManager->GetAlive();
  if (room < 1) return;
  // One monster a time, in bullet time too.
  BirthZombie();
}

// Needs at least one candidate, and for every strategy but kAnyWaypoint the list sorted nearest
// first, since the indices stand for the distance order.
const SDesignWaypoint* CZombieGenerator::ChooseWaypoint(const std::vector<const SDesignWaypoint*>& candidates,
                                                        const float* player, const float* facing) const {
  const int count = static_cast<int>(candidates.size());
  if (count == 1) return candidates[0];
  const int choose = g_GameSettings.n_ChooseWaypointRandNum;
  auto nearest = [&]() {
    if (choose <= 1) return candidates[0];
    return choose < count ? PickIn(candidates, 0, choose - 1) : PickIn(candidates, 0, count - 1);
  };
  switch (m_pRecord->m_nWayPointStrategy) {
    case kNearest:
    case kNearestToo:
      return nearest();
    case kFarthest:
      if (choose <= 1) return candidates[static_cast<size_t>(count - 1)];
      // With 10 candidates and choose 3 this draws from indices 7 to 9, the three farthest.
      return choose < count ? PickIn(candidates, count - choose, count - 1) : PickIn(candidates, 0, count - 1);
    case kBehind: {
      if (choose >= count) return PickIn(candidates, 0, count - 1);
      float ahead[2];
      Horizontal(facing[0], facing[1], ahead);
      std::vector<const SDesignWaypoint*> behind;
      for (const SDesignWaypoint* waypoint : candidates) {
        float to[2];
        Horizontal(waypoint->m_Position[0] - player[0], waypoint->m_Position[2] - player[2], to);
        // Negative means more than 90 degrees off the facing. Facing (0, 1) with a waypoint at (3,
        // -4) from the player gives (0.6, -0.8) and -0.8: behind. Exactly sideways gives 0 and is
        // left out.
        if (to[0] * ahead[0] + to[1] * ahead[1] < 0.0f) behind.push_back(waypoint);
        // The candidates come nearest first, so stopping here keeps the nearest ones behind.
        if (static_cast<int>(behind.size()) >= choose) break;
      }
      if (behind.empty()) return nearest();
      return behind.size() == 1 ? behind[0] : PickIn(behind, 0, static_cast<int>(behind.size()) - 1);
    }
    default:
      return PickIn(candidates, 0, count - 1);
  }
}

int32_t CZombieGenerator::BirthZombie() {
  if (m_pRecord == nullptr || m_pManager == nullptr) return kFail;
  const std::vector<int32_t>& ids = m_pRecord->m_ZombieIds;
  int32_t monsterId = -1;
  if (ids.size() == 1) {
    monsterId = ids[0];
  } else if (!ids.empty()) {
    monsterId = ids[static_cast<size_t>(PickUniformIndex(0, static_cast<int>(ids.size()) - 1))];
  }
  const int strategy = m_pRecord->m_nWayPointStrategy;
  float player[3] = {0.0f, 0.0f, 0.0f};
  float facing[2] = {0.0f, 1.0f};
  if (strategy != kAnyWaypoint) {
    IBattleNeighbours* battle = g_GameNeighbours.battle;
    CActorBase* local = battle != nullptr ? battle->GetLocalPlayer() : nullptr;
    if (local == nullptr) return kFail;
    const float* position = local->GetPositionRef();
    for (int i = 0; i < 3; ++i) player[i] = position[i];
    // Yaw 0 faces +z: the sine goes to x, the cosine to z.
    facing[0] = std::sin(local->GetYaw());
    facing[1] = std::cos(local->GetYaw());
  }
  const int32_t group = m_pRecord->m_nValue2;
  const std::vector<const SDesignWaypoint*> candidates =
      m_pManager->FindGeneratorWaypoints(group, strategy != kAnyWaypoint, player[0], player[2]);
  if (candidates.empty()) {
    GetConsole()->Print(
        1,
        "FindWaypoint(), BUT aWPs.size() == 0!!! hr =%d, ZombieGenerator CANNOT find nZGWayPoint With AttribID =%d\n",
        0, int{group});
    return kFail;
  }
  const SDesignWaypoint* waypoint = ChooseWaypoint(candidates, player, facing);
  CAIManager* monsters = CAIManager::GetSingleton();
  CLivingObj* monster =
      monsters != nullptr ? monsters->CreateMonsterAtWaypoint(waypoint, monsterId, false, 0, -1) : nullptr;
  // Nothing has been counted and the timer is untouched, so the next update that passes the checks
  // tries again.
  if (monster == nullptr) {
    GetConsole()->Print(1, "Waring: Failed in BirthZombie(),hr =%d, nComplexMonsterID =%d in Level=%d\n", int{kFail},
                        int{monsterId}, int{RunningLevelId()});
    return kFail;
  }
  monsters->SetGenerator(monster, this);
  ++m_nAlive;
  ++m_nSpawned;
  m_pManager->CountSpawn();
  // The scale is read at the spawn: an interval of 4 at scale 0.5 waits 2, and a later change of
  // scale affects only the next wait.
  m_fSpawnTimer = m_pRecord->m_fValue * m_pManager->GetIntervalScale();
  m_bActive = false;
  // Set by the last spawn, not by the last death, so a generator waiting for this one can start
  // while its monsters still live.
  if (m_pRecord->m_nValue > 0 && m_nSpawned >= m_pRecord->m_nValue) m_bExhausted = true;
  return 0;
}

void CZombieGenerator::OnMonsterDied() {
  // Held at 0, since a monster spawned before a Reset() may die after it.
  m_nAlive = std::max(m_nAlive - 1, 0);
  if (m_pManager != nullptr) m_pManager->OnMonsterDied();
}
