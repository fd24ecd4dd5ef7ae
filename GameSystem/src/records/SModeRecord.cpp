/*
 * Collects values per slot as pending and moves them into the stored ones at Commit, or forgets
 * them at DropPending. The free functions do this over an array that must hold kKinds records.
 */
#include "GameSystem/src/records/SModeRecord.h"

#include "GameSystem/src/records/RecordServices.h"

void SModeRecord::Init(int32_t kind) {
  m_nKind = kind;
  for (int slot = 0; slot < kSlots; ++slot) {
    m_anValues[slot] = 0;
    m_anFurther[slot] = 0;
    m_aPending[slot].Set(0);
  }
}

void SModeRecord::OfferPending(int slot, int32_t value) {
  // Only kinds 0 and 1 keep a best value; for higher kinds Commit would add the offer to the
  // total.
  if (slot < 0 || slot >= kSlots || (m_nKind != 0 && m_nKind != 1)) return;
  if (value > m_aPending[slot].Get()) m_aPending[slot].Set(value);
}

void SModeRecord::Commit() {
  for (int slot = 0; slot < kSlots; ++slot) {
    const int32_t pending = m_aPending[slot].Get();
    // With 40 stored and 30 pending, a kind above 1 becomes 70, while kinds 0 and 1 stay at 40.
    if (m_nKind > 1) {
      m_anValues[slot] = ClampToInt32(static_cast<int64_t>(m_anValues[slot]) + pending);
    } else if (pending > m_anValues[slot]) {
      m_anValues[slot] = pending;
    }
    m_aPending[slot].Set(0);
  }
}

void SModeRecord::DropPending() {
  for (Engine::CKeyData<int>& pending : m_aPending) pending.Set(0);
}

void OfferModeValue(SModeRecord* records, int32_t kind, int32_t value) {
  if (kind < 0 || kind >= SModeRecord::kKinds) return;
  for (int slot = 0; slot < SModeRecord::kSlots; ++slot) records[kind].OfferPending(slot, value);
}

void CommitAllModes(SModeRecord* records) {
  for (int kind = 0; kind < SModeRecord::kKinds; ++kind) records[kind].Commit();
}

void DropPendingAllModes(SModeRecord* records) {
  for (int kind = 0; kind < SModeRecord::kKinds; ++kind) records[kind].DropPending();
}
