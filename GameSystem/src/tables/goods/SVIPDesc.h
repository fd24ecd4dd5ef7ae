#pragma once
// One "vip.txt" row as FillVIPDesc reads it: the level, columns 2 to 21 in
// order, then column 23 twice and column 24. The table leaves columns 19, 21
// and 24 unconverted, so their fields read 0.
#include <cstdint>

struct SVIPDesc {
  static constexpr int kFirstValueColumn = 2;
  static constexpr int kValueCount = 20;
  // Column 10: the number of items a player of this level may hold.
  static constexpr int kItemLimitColumn = 10;

  int32_t GetValue(int column) const {
    const int index = column - kFirstValueColumn;
    return index >= 0 && index < kValueCount ? m_anValues[index] : 0;
  }
  int32_t GetItemHoldingLimit() const { return GetValue(kItemLimitColumn); }
  // Column 6: the arena challenges a player of this level may buy a day;
  // 0 none, negative no limit.
  static constexpr int kArenaChallengeBuysColumn = 6;
  int32_t GetArenaChallengeBuyLimit() const { return GetValue(kArenaChallengeBuysColumn); }
  // Column 11: non-zero when credits upgrades of this level always succeed.
  static constexpr int kSureUpgradeColumn = 11;
  bool IsUpgradeSure() const { return GetValue(kSureUpgradeColumn) != 0; }
  // Column 15: non-zero when a player of this level may buy further packs.
  static constexpr int kExtraPackColumn = 15;
  bool CanBuyPacks() const { return GetValue(kExtraPackColumn) != 0; }

  int32_t m_nLevel = -1;  // 0, the key
  int32_t m_anValues[kValueCount] = {0, -1, -1, 20001, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 15, 0, 0, -1, -1, -1};
  int32_t m_nColumn23 = -1;
  int32_t m_nColumn23Again = -1;
  int32_t m_nColumn24 = -1;
};
