/*
 * Builds one fixed list of request paths and hands out the same list on each call, so an index
 * means the same path to whoever picks by it.
 */
#pragma once
// The paths of the player-record requests, in the order the handlers'
// target picks them by its first byte (its seeds are written by index).
#include <string>
#include <vector>

#include "net/wire/ApiNames.h"

namespace fuzz {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. Being inline, the function shares this one list among the sources that include it.
inline const std::vector<std::string>& RecordRequestPaths() {
  // The place of an entry is its meaning: "player/buy_relive" is at index 12, and taking out an
  // entry before it would move it to 11, so a seed holding 12 would then run "kPropShopList"
  // instead. Add new paths at the end, and replace an entry in its own place rather than removing
  // it. A single byte tells apart 256 values, so entries past index 255 could not be reached by
  // that byte alone. Some paths are written out as text and the others come from ApiNames; both
  // end up as strings here, so a changed constant changes the path but not its index.
  static const std::vector<std::string> paths = {
      ApiNames::Path::kPlayerSaveBag,         ApiNames::Path::kPlayerSaveState,
      ApiNames::Path::kPlayerSaveSetting,     ApiNames::Path::kPlayerSaveUavs,
      ApiNames::Path::kPlayerConfirmNotice,   ApiNames::Path::kPlayerUseFatigue,
      ApiNames::Path::kPlayerFillPower,       ApiNames::Path::kPlayerShareGift,
      ApiNames::Path::kPlayerUseConsumable,   ApiNames::Path::kPlayerUpdateGuide,
      ApiNames::Path::kPlayerUpdateAchieve,   ApiNames::Path::kPlayerChangeBrokeragePrice,
      "player/buy_relive",                    ApiNames::Path::kPropShopList,
      ApiNames::Path::kPropBuy,               ApiNames::Path::kPropBuyDeliver,
      ApiNames::Path::kPropRepair,            ApiNames::Path::kPropUpgrade,
      ApiNames::Path::kPropUpgradeUnfreeze,   ApiNames::Path::kPropUpgradeEx,
      ApiNames::Path::kPropGunAtthEquip,      ApiNames::Path::kPropPromoteDeal,
      ApiNames::Path::kPropGroupExchange,     ApiNames::Path::kStageFightStart,
      "stage/fight_end",                      ApiNames::Path::kMultiFightStart,
      "multi/fight_end",                      ApiNames::Path::kArenaFightStart,
      ApiNames::Path::kArenaFightEnd,         ApiNames::Path::kArenaTangledFightStart,
      "arena/tangled_fight_end",              ApiNames::Path::kEventFightGift,
      ApiNames::Path::kArenaLobby,            ApiNames::Path::kArenaAutoMatch,
      ApiNames::Path::kArenaHeroRank,         ApiNames::Path::kArenaGetRankGift,
      ApiNames::Path::kArenaBuyFightCnt,      ApiNames::Path::kArenaBuyUnfreeze,
      ApiNames::Path::kServerGetFile,         ApiNames::Path::kServerGetBaseFile,
      ApiNames::Path::kTaskUpdateTarget,      ApiNames::Path::kTaskRefreshList,
      ApiNames::Path::kTaskGetGift,           ApiNames::Path::kEventCapsuleToyInfo,
      ApiNames::Path::kEventCapsuleToyDraw,   ApiNames::Path::kEventLuckyHouseInfo,
      ApiNames::Path::kEventLuckyHouseDraw,   ApiNames::Path::kEventLuckyHouseHistory,
      ApiNames::Path::kServerRankList,
      ApiNames::Path::kServerSearchUid,
      ApiNames::Path::kServerRoomList,
      ApiNames::Path::kServerFreePsList,
      ApiNames::Path::kChatFullList,
      ApiNames::Path::kChatNewList,
      ApiNames::Path::kChatSend,
      ApiNames::Path::kNewsList,
      ApiNames::Path::kNewsDetail,
      ApiNames::Path::kPlayerGetSignList,
      ApiNames::Path::kPlayerGetSignGift,
      ApiNames::Path::kPlayerGetOnlineGift,
      ApiNames::Path::kPlayerLvlDownGift,
      ApiNames::Path::kPlayerLoginGiftList,
      ApiNames::Path::kPlayerGetLoginGift,
      ApiNames::Path::kPlayerVipGiftInfo,
      ApiNames::Path::kServerHeart,
      ApiNames::Path::kMailList,
      ApiNames::Path::kMailDetail,
      ApiNames::Path::kMailDelete,
      ApiNames::Path::kMailConfirmReq,
      ApiNames::Path::kMailSend,
      ApiNames::Path::kRelationGetList,
      ApiNames::Path::kRelationAdd,
      ApiNames::Path::kRelationRemove,
  };
  // Returned as const, so that no caller can reorder the entries for the others.
  return paths;
}

}  // namespace fuzz
