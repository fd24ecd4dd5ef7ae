#pragma once
// One day of the login ladder as "player/login_gift_list" lists it.
#include <cstdint>

struct SLoginGiftEntry {
  int32_t gift_type = -1;  // 0 coins, 1 pops, 2 merchandise, 3 experience, 4 credits
  int32_t gift_cnt = 0;
  int32_t res_id = 0;
  int32_t day = 1;
  int32_t img_id = 1;
  int32_t c_r = 255;
  int32_t c_g = 255;
  int32_t c_b = 255;
};
