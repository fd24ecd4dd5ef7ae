#pragma once
// The lucky-house replies' gift lists as the wheel shows them: the pool
// ("all_gift_list", place 3), the top prizes ("top_gift_list", places 1, 2,
// 3 in list order) and the won gifts of a draw ("user_gift_list"). A list is
// read up to kMaxEntries; entries that are no object are skipped, fields of
// the wrong kind keep their defaults, each with a log line. A merchandise
// count outside 1..kMaxCnt is brought into it. Main thread.
#include <cstdint>
#include <vector>

#include "cocos2d/core/CCArray.h"
#include "screens/rewards/lucky/SLuckyHouseGift.h"
#include "screens/rewards/lucky/SLuckyHouseWonGift.h"

class CLuckyHouseGiftList {
 public:
  static constexpr unsigned int kMaxEntries = 100;
  static constexpr int32_t kMaxCnt = 99;
  static constexpr int kTopPlaces = 3;

  static std::vector<SLuckyHouseGift> ReadPool(const cocos2d::CCArray* list);
  static std::vector<SLuckyHouseGift> ReadTop(const cocos2d::CCArray* list);
  static std::vector<SLuckyHouseWonGift> ReadWon(const cocos2d::CCArray* list);
  // The count brought into 1..kMaxCnt, logged when it was outside.
  static int32_t BoundedCnt(int64_t cnt, const char* where);
};
