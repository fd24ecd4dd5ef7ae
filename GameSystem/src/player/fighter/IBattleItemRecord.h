#pragma once
// The battle items a player brought from its record: the bag's items usable
// in battle with their owned-minus-used counts, and the marking of one as
// used. The local player's comes from the player record; remote players and
// bots have none. Main thread only.
#include <cstdint>
#include <utility>
#include <vector>

class IBattleItemRecord {
 public:
  virtual ~IBattleItemRecord() = default;

  // (item id, owned minus used) of each battle item, in the bag's order.
  virtual void GetBattleItems(std::vector<std::pair<int32_t, int32_t>>* out) = 0;
  // Owned minus used of the item; 0 when the record lacks it.
  virtual int32_t GetAvailable(int32_t itemId) = 0;
  // One more of the item used in this battle.
  virtual void MarkUsed(int32_t itemId) = 0;
};
