#pragma once
// A top-prize entry of a lucky house's pass list, as the draw screen hands
// it to the winners' list.
#include <cstdint>

#include "screens/rewards/lucky/SLuckyHouseGift.h"

namespace lucky_main_test {

inline SLuckyHouseGift PassGift(int32_t type, int32_t resId, int32_t cnt, int32_t place, int32_t id = -1) {
  SLuckyHouseGift gift;
  gift.m_nGiftId = id;
  gift.m_nGiftType = type;
  gift.m_nResId = resId;
  gift.m_nCnt = cnt;
  gift.m_nPlace = place;
  return gift;
}

}  // namespace lucky_main_test
