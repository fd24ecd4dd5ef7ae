#pragma once
// One day of the sign-in week as "player/get_sign_list" lists it.
#include <cstdint>

struct SSignDayInfo {
  int32_t m_nWeekDay = 0;   // "week_day": 1 Sunday .. 7 Saturday, 8 the big gift
  int32_t m_nGiftType = 0;  // "gift_type": 101 coins, 102 credits, 103 pops, 201 merchandise
  int32_t m_nGiftCnt = 0;   // "gift_cnt"
  int32_t m_nResId = 0;     // "res_id"
  int32_t m_nStatus = 0;    // "status": not 0 once signed
};
