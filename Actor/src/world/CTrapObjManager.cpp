/*
 * Builds traps from init records, keeps them in an owning id map and steps them each frame.
 * CreateTrap's pointer is borrowed: the map still owns the trap, and DestroyAll deletes it.
 */
#include "Actor/src/world/CTrapObjManager.h"

#include "Actor/src/world/STrapObjInit.h"
#include "GameSystem/src/system/functions/GameLog.h"

CTrapObjManager::CTrapObjManager() : CSingleton<CTrapObjManager>(this) {}

CTrapObjManager::~CTrapObjManager() { DestroyAll(); }

int32_t CTrapObjManager::Init() {
  m_Traps.Forget();
  return 0;
}

void CTrapObjManager::DestroyAll() { m_Traps.DestroyAll(); }

CTrapObj* CTrapObjManager::CreateTrap(const STrapObjInit* init, int32_t crid) {
  if (init == nullptr) return nullptr;
  auto* trap = new CTrapObj();
  const int32_t status = trap->Build(init, static_cast<CRID>(crid));
  // A refused trap is already deleted here, so the log line reads only the record and the status.
  if (!m_Traps.Keep(trap, status)) {
    GameLog("Error: CTrapObjManager::CreateTrap(TrapID=%d) failed (hr=0x%08x)", int{init->m_nTrapID},
            static_cast<unsigned>(status));
    return nullptr;
  }
  return trap;
}

void CTrapObjManager::Step(float dt) {
  m_Traps.ForEach([dt](CTrapObj* trap) { StepWorldObject(trap, dt); });
}
