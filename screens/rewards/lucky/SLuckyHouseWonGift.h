#pragma once
// One won gift of a lucky-house draw reply ("user_gift_list"), every field
// read whatever the gift's type; the defaults are what an entry lacking the
// key reads as.
#include <cstdint>

#include "screens/rewards/lucky/SLuckyHouseGift.h"

struct SLuckyHouseWonGift {
  int32_t m_nGiftId = -1;
  int32_t m_nGiftType = SLuckyHouseGift::kMerchandise;
  int32_t m_nResId = 0;
  // The new item's id in my record; -1 for none.
  int32_t m_nUserPropId = -1;
  int32_t m_nCnt = 1;
};
