/*
 * Merges successive damage records for one victim into an open record, then queues it for a later
 * pass. A change of victim commits the open record; ApplyAll handles only committed ones, so
 * Commit must run first for the last victim's damage to count.
 */
#include "Actor/src/damage/CDamageQueue.h"

#include <utility>

#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/LivingObjLookup.h"

CDamageQueue::CDamageQueue() : CSingleton<CDamageQueue>(this) { m_vPending.reserve(kReservedRecords); }

CDamageQueue::~CDamageQueue() { Clear(); }

void CDamageQueue::AddDamage(const SDamagePara& record, CLivingObj* victim) {
  if (victim == nullptr) return;
  if (victim != m_pCurVictim) {
    Commit();
    m_Current = record;
    m_pCurVictim = victim;
    return;
  }
  m_Current.Merge(record);
}

void CDamageQueue::Commit() {
  if (m_pCurVictim != nullptr) {
    // The victim is stored by id, not pointer, so one that is gone by the time of ApplyAll is
    // looked up as null and skipped.
    m_vPending.push_back(SPendingDamage{m_Current, static_cast<int32_t>(m_pCurVictim->GetCRID())});
  }
  Discard();
}

void CDamageQueue::Discard() {
  m_pCurVictim = nullptr;
  m_Current.Reset();
}

void CDamageQueue::Clear() {
  Discard();
  m_vPending.clear();
}

void CDamageQueue::ApplyAll() {
  const size_t count = m_vPending.size() < kMaxAppliedPerPass ? m_vPending.size() : kMaxAppliedPerPass;
  size_t applied = 0;
  // By index, re-reading the list: applying may commit new records (which
  // wait for the next pass) or clear the queue.
  for (; applied < count && applied < m_vPending.size(); ++applied) {
    // The record is moved out first because applying it may reallocate or clear the list.
    const SPendingDamage pending = std::move(m_vPending[applied]);
    CLivingObj* victim = GetLivingObj(static_cast<CRID>(pending.m_VictimCRID));
    if (victim != nullptr && !victim->IsDead()) victim->ApplyQueuedDamage(pending.record);
  }
  // A Clear during the pass can leave fewer records than were applied, and the erase must not run
  // past the end.
  if (applied > m_vPending.size()) applied = m_vPending.size();
  m_vPending.erase(m_vPending.begin(), m_vPending.begin() + static_cast<std::ptrdiff_t>(applied));
}
