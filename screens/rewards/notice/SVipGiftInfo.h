#pragma once
// One level's VIP gifts as "player/vip_gift_info" lists them, and whether a
// VIP gift waits to be taken: a level gift not taken at some level from 1
// to the player's (levels without a record do not count), or the day gift
// of a VIP player not taken today.
#include <cstdint>
#include <map>

namespace cocos2d {
class CCArray;
}

struct SVipGiftInfo {
  int32_t vip_lvl = 0;
  int32_t day_gift_type = -1;
  int32_t day_gift_res_id = -1;
  int32_t day_gift_cnt = 0;
  int32_t lvl_gift_type = -1;
  int32_t lvl_gift_res_id = -1;
  int32_t lvl_gift_cnt = 0;
  bool lvlGiftTaken = true;
};

// More levels than the game has are refused with a log line.
constexpr unsigned int kVipGiftMaxLevels = 64;

// The list's records by level (a later entry of a level replaces the
// earlier); entries that are no object, and those past the cap, skipped.
std::map<int32_t, SVipGiftInfo> ReadVipGiftInfos(const cocos2d::CCArray* list);
bool EvaluateVipGiftWaiting(int32_t vipLevel, bool dayGiftTaken, const std::map<int32_t, SVipGiftInfo>& gifts);
