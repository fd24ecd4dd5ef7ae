#include "GameSystem/src/tables/CTableKeyIndex.h"

CTableKeyIndex::CTableKeyIndex(int keys) : m_uFilled(0), m_uMask(0), m_nShift(32) {
  // At least twice as many slots as keys keeps the probes short; a power of
  // two lets the hash's top bits pick the slot.
  uint32_t size = 2;
  int bits = 1;
  while (static_cast<int64_t>(size) < 2 * static_cast<int64_t>(keys > 0 ? keys : 1)) {
    size <<= 1;
    ++bits;
  }
  m_Slots.assign(size, SSlot{0, -1});
  m_uMask = size - 1;
  m_nShift = 32 - bits;
}

// Multiplicative hashing: neighbouring integer ids, the common key, spread
// over the whole table.
uint32_t CTableKeyIndex::SlotOf(uint32_t key) const { return (key * 0x9E3779B1u) >> m_nShift; }

void CTableKeyIndex::Add(uint32_t key, int32_t row) {
  for (uint32_t slot = SlotOf(key);; slot = (slot + 1) & m_uMask) {
    SSlot& entry = m_Slots[slot];
    if (entry.row < 0) {
      // One slot always stays empty: it ends every probe.
      if (m_uFilled + 1 >= m_Slots.size()) return;
      ++m_uFilled;
      entry = SSlot{key, row};
      return;
    }
    if (entry.key == key) return;
  }
}

int32_t CTableKeyIndex::Find(uint32_t key) const {
  for (uint32_t slot = SlotOf(key);; slot = (slot + 1) & m_uMask) {
    const SSlot& entry = m_Slots[slot];
    if (entry.row < 0) return -1;
    if (entry.key == key) return entry.row;
  }
}
