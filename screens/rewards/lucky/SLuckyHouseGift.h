#pragma once
// One entry of a lucky-house gift list, as the draw screen's wheel and the
// winners' history show it. Defaults are what an entry lacking the key
// reads as.
#include <cstdint>

struct SLuckyHouseGift {
  // m_nGiftType values.
  static constexpr int32_t kMerchandise = 0;
  static constexpr int32_t kCoins = 1;
  static constexpr int32_t kCredits = 2;
  static constexpr int32_t kPops = 3;
  static constexpr int32_t kJackpot = 4;
  // The place of every pool entry; top prizes are 1 to 3.
  static constexpr int32_t kPoolPlace = 3;

  int32_t m_nGiftId = -1;
  int32_t m_nGiftType = kMerchandise;
  // The merchandise id for merchandise, else the amount.
  int32_t m_nResId = 0;
  // Units of merchandise; 1 for every other type.
  int32_t m_nCnt = 1;
  int32_t m_nPlace = kPoolPlace;
};
