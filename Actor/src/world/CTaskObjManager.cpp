/*
 * Owns the battle's task objects through an id map and keeps a separate tally of deaths by row id.
 * Create builds an object and hands it to the map, Step drives the map's objects, and DestroyAll
 * empties both stores. CountDeath raises the tally that GetDeathCount reads.
 */
#include "Actor/src/world/CTaskObjManager.h"

#include "Actor/src/object/GameObjStatus.h"
#include "Actor/src/world/STaskObjInit.h"
#include "GameSystem/src/system/functions/GameLog.h"

CTaskObjManager::CTaskObjManager() : CSingleton<CTaskObjManager>(this) {}

CTaskObjManager::~CTaskObjManager() { DestroyAll(); }

int32_t CTaskObjManager::Init() {
  m_bActive = 1;
  m_Objects.Forget();
  m_DeathCounts.clear();
  return 0;
}

void CTaskObjManager::DestroyAll() {
  m_Objects.DestroyAll();
  m_DeathCounts.clear();
  m_bActive = 0;
}

int32_t CTaskObjManager::Create(const STaskObjInit* init) {
  if (init == nullptr) return kGameObjFail;
  auto* object = new CTaskObj();
  int32_t status = object->Build(init, kNoCRID);
  // Keep settles ownership: when it returns false the object is already deleted, so only init and
  // status may be used below.
  if (!m_Objects.Keep(object, status)) {
    GameLog("Error: CTaskObjManager::Create(TaskObjID=%d) failed (hr=0x%08x)", int{init->m_nTaskObjID},
            static_cast<unsigned>(status));
    // Keep can refuse an object whose build status is not negative; the caller still gets an error
    // code then.
    return status < 0 ? status : kGameObjFail;
  }
  return 0;
}

void CTaskObjManager::Step(float dt) {
  m_Objects.ForEach([dt](CTaskObj* object) {
    object->UpdateLifeState(dt);
    object->LogicFrame(dt);
  });
}

int32_t CTaskObjManager::KillAll() {
  m_Objects.ForEach([](CTaskObj* object) {
    if (!object->IsDead()) object->Suicide(1);
  });
  // Cleared after the suicides, so a death counted while they run is wiped too.
  m_DeathCounts.clear();
  return 0;
}

void CTaskObjManager::CountDeath(int32_t rowId) { ++m_DeathCounts[rowId]; }

int32_t CTaskObjManager::GetDeathCount(int32_t rowId) const {
  // With counts {3: 2, 5: 1}, row -1 gives 3, row 5 gives 1 and row 9 gives 0.
  if (rowId <= -1) {
    int32_t sum = 0;
    for (const auto& entry : m_DeathCounts) sum += entry.second;
    return sum;
  }
  const auto found = m_DeathCounts.find(rowId);
  return found != m_DeathCounts.end() ? found->second : 0;
}
