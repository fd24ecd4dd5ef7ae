// The living object's side of damage: the queue's application of a pending
// record, the scaling of the amount, the defence formula, the hit-point
// clamps, death with the kill callback, and the forwarding of a record to
// the device that simulates the victim.
#include "Actor/src/damage/DamageFormulas.h"
#include "Actor/src/damage/DamageMessages.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/LivingObjLookup.h"
#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

// The flags act independently: a hit can show its reaction here and still be applied elsewhere. A
// record that is not for this device goes on to the victim's device if it asks for forwarding.
void CLivingObj::ApplyQueuedDamage(const SDamagePara& record) {
  // The victim may have died after the hit was queued; such a hit is dropped.
  if (IsDead()) return;
  CLivingObj* attacker = LivingObj_GetPtr(static_cast<CRID>(record.m_AttackerCRID));
  // Asked again although TakeDamage did so, since protection can change while the record waits.
  if (!CanBeDamagedBy(attacker)) return;
  if ((record.m_dwFlags & SDamagePara::kFlagNoReaction) == 0) OnBeHit(record);
  if ((record.m_dwFlags & SDamagePara::kFlagNotHere) == 0) {
    Damage(record);
    return;
  }
  if ((record.m_dwFlags & SDamagePara::kFlagForward) == 0 || GetLocalPlayerObj() == nullptr) return;
  const uint8_t type = GetType();
  if (type == GAMEOBJ_TYPE_NET_PLAYER) SendPlayerDamageRequest(record, static_cast<int32_t>(GetCRID()));
  if (IsMonsterType(type) && IsRemoteAI()) {
    IRoomServices* room = g_GameNeighbours.room;
    // IsRemoteAI has already shown that the brain exists. Without room services the owner goes out
    // as -1.
    const int32_t owner = room != nullptr ? room->GetPlayerIdByPSID(GetAI()->GetOwnerPSID()) : -1;
    SendAIDamageRequest(record, static_cast<int32_t>(GetCRID()), owner);
  }
}

int CLivingObj::Damage(const SDamagePara& record) {
  SetBeHit(record.m_fBeHitScale);
  CLivingObj* attacker = LivingObj_GetPtr(static_cast<CRID>(record.m_AttackerCRID));
  if (!CanBeDamagedBy(attacker)) return 0;
  // The factors change a copy, so the brain's OnHit below gets the unscaled amount. Factors of
  // 1.5, 0.5 and 2 turn 40 into 30, then 60 for the three in turn combined.
  SDamagePara scaled = record;
  if (attacker != nullptr) scaled.m_fDamage *= attacker->GetDamageScaleFor(GetTargetClass());
  scaled.m_fDamage *= GetDamageScaleOf(record.m_nDamageClass);
  scaled.m_fDamage *= GetHitPartDamageModifier(record.m_nHitPart);
  if (GetAI() != nullptr) GetAI()->OnHit(record);
  // The local player applies its hits in its own damage handling.
  if (GetType() == GAMEOBJ_TYPE_PLAYER) return 0;
  return ApplyDamage(scaled);
}

int CLivingObj::ApplyDamage(const SDamagePara& record) {
  if (!IsDamageable()) return 0;
  if (GetDamageMode() != kDamageModeHitPoints) return 1;
  const uint8_t flags = GetLivingFlags();
  // Negative damage heals. An amount of zero, or one whose flag is off, counts as survived and
  // returns 1.
  const bool hurts = record.m_fDamage > 0.0f && (flags & kFlagTakesDamage) != 0;
  const bool heals = record.m_fDamage < 0.0f && (flags & kFlagTakesHealing) != 0;
  if (!hurts && !heals) return 1;
  float hp = GetHP() - DamageAfterDefence(record.m_fDamage, record.m_nAttackerLevel, GetDefence(record.m_nHitPart));
  // With 30 HP and 45 damage after defence, -15 is raised to the default minimum of -1 and the
  // object dies. A minimum of 1 would keep it alive at 1 HP.
  if (hp < GetMinHP()) hp = GetMinHP();
  if (hp > 0.0f) {
    StoreHP(hp > GetMaxHP() ? GetMaxHP() : hp);
    return 1;
  }
  // StoreHP skips the clamps and runs before OnDeath, so the death handlers read exactly 0.
  StoreHP(0.0f);
  OnDeath(record);
  // The credited owner is told after OnDeath has run, and -1 means nobody is credited.
  if (record.m_OwnerCRID != -1) {
    if (CLivingObj* owner = LivingObj_GetPtr(static_cast<CRID>(record.m_OwnerCRID))) owner->OnKill(record, this);
  }
  return 0;
}
