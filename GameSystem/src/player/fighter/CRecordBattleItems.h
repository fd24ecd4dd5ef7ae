#pragma once
// The local player's battle items as its player record holds them: the
// usable special props (class 2) of the throwable and deployable kinds
// 0 to 3, counted owned minus used in this battle. Stateless: every call
// reads my record of the web-save system (none without it). Main thread
// only.
#include "GameSystem/src/player/fighter/IBattleItemRecord.h"

class CRecordBattleItems : public IBattleItemRecord {
 public:
  void GetBattleItems(std::vector<std::pair<int32_t, int32_t>>* out) override;
  int32_t GetAvailable(int32_t itemId) override;
  void MarkUsed(int32_t itemId) override;
};
