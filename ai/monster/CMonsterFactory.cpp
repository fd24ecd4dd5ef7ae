/*
 * Creates CMonster actors and carries the manager's calls on CLivingObj pointers over to them.
 * Creation allocates, builds and then links the AI manager as spawner. The other calls narrow the
 * pointer first and quietly do nothing when it is null or no CMonster.
 */
#include "ai/monster/CMonsterFactory.h"

#include <new>

#include "Actor/src/living/IAIBrain.h"
#include "ai/brain/CAIBase.h"
#include "ai/manager/AIMessages.h"
#include "ai/manager/CAIManager.h"
#include "ai/monster/CMonster.h"
#include "ai/monster/SMonsterInit.h"

namespace {
constexpr int32_t kOutOfMemory = static_cast<int32_t>(0x8007000Eu);
}  // namespace

CMonster* CMonsterFactory::AsMonster(CLivingObj* monster) { return dynamic_cast<CMonster*>(monster); }

// Writes status on every path, so the pointer must be valid. A returned monster comes with a
// status of zero or more, null with a negative one.
CLivingObj* CMonsterFactory::CreateMonster(const SMonsterInit& init, CRID crid, int32_t* status) {
  auto* monster = new (std::nothrow) CMonster();
  if (monster == nullptr) {
    *status = kOutOfMemory;
    return nullptr;
  }
  *status = monster->Build(&init, crid);
  if (*status < 0) {
    monster->Release();
    delete monster;
    return nullptr;
  }
  // The manager outlives its monsters: it destroys them all when it goes.
  monster->SetSpawner(CAIManager::GetSingleton());
  return monster;
}

void CMonsterFactory::RemoteLogicFrame(CLivingObj* monster, float dt) {
  if (CMonster* body = AsMonster(monster)) body->RemoteLogicFrame(dt);
}

void CMonsterFactory::OnMoveStateReceived(CLivingObj* monster, const SSyncAIMonsterMoveStateMsg& state) {
  if (CMonster* body = AsMonster(monster)) body->OnMoveStateReceived(state);
}

void CMonsterFactory::OnActionEvent(CLivingObj* monster, int event, bool melee, int32_t target) {
  CMonster* body = AsMonster(monster);
  if (body == nullptr) return;
  // Any event other than kStart counts as a stop.
  const bool start = event == SAIActionEvent::kStart;
  if (IAIBrain* brain = body->GetAI()) brain->SetMirroredAttack(start ? 1 : 0, melee ? 1 : 0, target);
  if (start) {
    body->StartAttack(melee);
  } else {
    body->StopAttack(melee);
  }
}

void CMonsterFactory::StopWeaponEffects(CLivingObj* monster) {
  if (CMonster* body = AsMonster(monster)) body->StopWeaponEffects();
}

void CMonsterFactory::ResetBrain(CLivingObj* monster) {
  CMonster* body = AsMonster(monster);
  // Reset is reached through CAIBase, so a monster without a brain, or with another kind of
  // IAIBrain, is left as it is.
  if (auto* brain = body != nullptr ? dynamic_cast<CAIBase*>(body->GetAI()) : nullptr) brain->Reset();
}
