/*
 * Wraps the physics object's build and release with a camp and an in-world flag, and counts a
 * running lifetime down until the object dies.
 */
#include "Actor/src/world/CDynamicObj.h"

#include "Actor/src/world/SDynamicObjInit.h"

namespace {

constexpr int kTargetClassExplosive = 4;

}  // namespace

void CDynamicObj::Release() {
  CPhysObj::Release();
  SetLivingFlags(GetLivingFlags() & static_cast<uint8_t>(~kFlagInWorld));
}

int CDynamicObj::GetTargetClass() {
  const SDummyDesc& desc = GetDesc();
  if (desc.m_nTrapID != -1 || desc.m_nBlastDamage >= 1) return kTargetClassExplosive;
  return CPhysObj::GetTargetClass();
}

int32_t CDynamicObj::Build(const SGameObjInit* init, CRID crid) {
  if (const auto* record = dynamic_cast<const SDynamicObjInit*>(init)) SetTeam(record->m_nCamp);
  SetLivingFlags(GetLivingFlags() | kFlagInWorld);
  return CPhysObj::Build(init, crid);
}

void CDynamicObj::UpdateLifeState(float dt) {
  CPhysObj::UpdateLifeState(dt);
  if (m_bHasLifeTime == 0) return;
  m_fLifeTime -= dt;
  // The clock keeps falling after death, so the IsDead test stops a further Expire. With 0.05
  // left, a step of 0.1 expires the object at once.
  if (m_fLifeTime > 0.0f || IsDead()) return;
  Expire();
}

void CDynamicObj::Expire() { Die(-1.0f, 2); }
