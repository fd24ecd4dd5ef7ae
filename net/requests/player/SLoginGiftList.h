#pragma once
// The login ladder of "player/login_gift_list": the current step and its
// days, the next step and its days, the player's day on the current step
// and whether today's gift was taken.
#include <cstdint>
#include <vector>

#include "net/requests/player/SLoginGiftEntry.h"

struct SLoginGiftList {
  int32_t curr_gift_step = 1;
  std::vector<SLoginGiftEntry> curr_gift_list;
  int32_t next_gift_step = 2;
  std::vector<SLoginGiftEntry> next_gift_list;
  int32_t login_days = 1;
  bool is_get_gift = false;

  void Reset() { *this = SLoginGiftList(); }
};
