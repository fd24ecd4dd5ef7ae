#pragma once
// The rows of one table column by key: an open-addressing hash from the
// column's 32-bit value to the first row holding it, so that a key look-up
// costs a probe or two in place of a walk down every row.
#include <cstdint>
#include <vector>

class CTableKeyIndex {
 public:
  // Room for `keys` keys at most, the table half empty or emptier.
  explicit CTableKeyIndex(int keys);

  // Files the row under the key unless an earlier Add holds the key: the
  // first row added wins, as a walk from the top would find it. Adds past
  // the room given are ignored.
  void Add(uint32_t key, int32_t row);
  // The row filed under the key, -1 when none.
  int32_t Find(uint32_t key) const;

 private:
  struct SSlot {
    uint32_t key;
    int32_t row;  // -1: empty
  };
  uint32_t SlotOf(uint32_t key) const;

  std::vector<SSlot> m_Slots;
  uint32_t m_uFilled;
  uint32_t m_uMask;
  int m_nShift;
};
