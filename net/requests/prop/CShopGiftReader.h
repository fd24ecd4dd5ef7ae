#pragma once
// Applies a gift record of a shop reply ("gift_info") to my record the way
// the server put it into the stored one: coins, pops, credits and
// experience added;
// a gun, armour piece or licence as a new piece with the reply's user item
// id (arriving at "ef_t" when its delivery is pending); a part onto its gun
// ("parent_upid") for its days; props, special texts and sounds; a group's
// members ("sub_gift_info_list") one level deep. Support units come with the
// reply's "uav_list" instead. Bad members are logged and skipped. Main thread.
#include <cstdint>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"

struct SWebSavePlayerData;
class CReplyFieldReader;

class CShopGiftReader {
 public:
  // Groups inside a gift record are applied this deep.
  static constexpr int kDepth = 1;

  static void Apply(const cocos2d::CCDictionary* gift, SWebSavePlayerData* mine, int depth = kDepth);
  // The production of the support units a reply lists, as the stored
  // record has them.
  static void ApplyUnits(const cocos2d::CCArray* units, SWebSavePlayerData* mine);
  // One merchandise entry ("res_id", "cnt", "user_prop_id", ...) of any
  // reply that lists goods the server gave.
  static void ApplyMerchandise(const CReplyFieldReader& gift, SWebSavePlayerData* mine, int depth);
};
