/*
 * Reads the server's list of VIP gifts into a map keyed by level and works out from such a map
 * whether a gift is still to be taken. The map's ascending order lets the check stop at the
 * player's level.
 */
#include "screens/rewards/notice/SVipGiftInfo.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"

namespace VipGift = ApiNames::Gift;

std::map<int32_t, SVipGiftInfo> ReadVipGiftInfos(const cocos2d::CCArray* list) {
  std::map<int32_t, SVipGiftInfo> gifts;
  CReplyFieldReader::ForEachEntry(list, VipGift::kVipGiftList, kVipGiftMaxLevels,
                                  [&gifts](const CReplyFieldReader& entry) {
                                    SVipGiftInfo info;
                                    // Starts at the taken value, so a read that leaves it alone
                                    // does not announce a gift.
                                    int32_t status = 1;
                                    entry.Int32(VipGift::kVipLvl, &info.vip_lvl);
                                    entry.Int32(VipGift::kLvlGiftStatus, &status);
                                    entry.Int32(VipGift::kDayGiftType, &info.day_gift_type);
                                    entry.Int32(VipGift::kDayGiftResId, &info.day_gift_res_id);
                                    entry.Int32(VipGift::kDayGiftCnt, &info.day_gift_cnt);
                                    entry.Int32(VipGift::kLvlGiftType, &info.lvl_gift_type);
                                    entry.Int32(VipGift::kLvlGiftResId, &info.lvl_gift_res_id);
                                    entry.Int32(VipGift::kLvlGiftCnt, &info.lvl_gift_cnt);
                                    info.lvlGiftTaken = status == 1;
                                    // An entry whose level stays 0 lands under key 0, which
                                    // EvaluateVipGiftWaiting skips by starting at 1.
                                    gifts[info.vip_lvl] = info;
                                  });
  return gifts;
}

// With records for levels 1, 3 and 9 and vipLevel 5, levels 1 and 3 are checked and 9 ends the
// loop.
bool EvaluateVipGiftWaiting(int32_t vipLevel, bool dayGiftTaken, const std::map<int32_t, SVipGiftInfo>& gifts) {
  if (vipLevel < 1) return false;
  if (!dayGiftTaken) return true;
  // Only the recorded levels count, so a huge level costs nothing.
  for (auto it = gifts.lower_bound(1); it != gifts.end() && it->first <= vipLevel; ++it) {
    if (!it->second.lvlGiftTaken) return true;
  }
  return false;
}
