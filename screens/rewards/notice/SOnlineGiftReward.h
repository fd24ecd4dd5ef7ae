#pragma once
// What the reward box shows of a claimed online gift: the picture, the
// name, the amount and the box kind, for every gift type the server grants
// (coins, pops, an item, experience, credits).
#include <cstdint>
#include <string>

namespace cocos2d {
class CCDictionary;
}
struct SMerchandiseDesc;
struct SSvrGiftInfo;

struct SOnlineGiftReward {
  std::string picture;  // in "icon"; empty: the box shows no picture
  std::string name;     // the player's text
  int32_t amount = 0;
  int kind = 255;  // reward box kind: 0 coins, 1 pops, 2 item, 4 credits, 255 none
};

// The reward of the gift; an item's from its merchandise row (null when
// the row is unknown). False, the reward untouched, for a type outside 0-4,
// a count below 1 or an item without a row.
bool DescribeOnlineGift(const SSvrGiftInfo& gift, const SMerchandiseDesc* row, SOnlineGiftReward* out);

// The reward of a reply's gift record ("gift_info"), an item's row looked
// up in the record tables; false for no record, one that cannot be read
// (or no record of mine) and what DescribeOnlineGift refuses.
bool ReadOnlineGiftReward(cocos2d::CCDictionary* giftInfo, SSvrGiftInfo* gift, SOnlineGiftReward* out);

// "name xN": the name is data, so it is joined, never formatted.
std::string OnlineGiftRewardText(const SOnlineGiftReward& reward);
