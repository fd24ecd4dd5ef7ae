#pragma once
// One row of a lucky house's winners' list: who won (portrait, title,
// nickname) and what, with the prize's place and, for merchandise, its
// count taken from the house's top-prize list. Defaults are what a row
// without a matching top prize reads as.
#include <cstdint>
#include <string>
#include <vector>

#include "screens/rewards/lucky/SLuckyHouseGift.h"

namespace cocos2d {
class CCArray;
}

struct SLuckyHouseHistory {
  // Bounds of the texts taken from a reply.
  static constexpr size_t kMaxNameBytes = 255;
  static constexpr size_t kMaxUrlBytes = 1023;

  std::string m_strNickname;
  std::string m_strTitle;
  std::string m_strAvatarUrl;
  // The merchandise id for merchandise, else the amount.
  int32_t m_nPrizeId = 0;
  int32_t m_nGiftType = SLuckyHouseGift::kMerchandise;
  int32_t m_nCount = 1;
  int32_t m_nPlace = SLuckyHouseGift::kPoolPlace;

  // The rows of a "history_list" in reply order (entries that are not
  // objects skipped, at most the server's kept number); the place, and for
  // merchandise the count, from the first top prize of the same type and
  // "res_id".
  static std::vector<SLuckyHouseHistory> ReadList(const cocos2d::CCArray* list,
                                                  const std::vector<SLuckyHouseGift>& passList);
};
