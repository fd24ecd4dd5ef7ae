/*
 * Turns the gift arrays of a reply into plain structs, up to a fixed number of entries. The pool
 * and top lists go through one shared reader that differs only in how it assigns the place, while
 * won gifts have a reader of their own. Both bring counts into range through BoundedCnt, which
 * logs each value it changes.
 */
#include "screens/rewards/lucky/CLuckyHouseGiftList.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/system/functions/GameLog.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"

namespace Event = ApiNames::Event;

namespace {

std::vector<SLuckyHouseGift> ReadLuckyHouseGifts(const cocos2d::CCArray* list, const char* name, bool top) {
  std::vector<SLuckyHouseGift> gifts;
  CReplyFieldReader::ForEachEntry(list, name, CLuckyHouseGiftList::kMaxEntries, [&](const CReplyFieldReader& entry) {
    SLuckyHouseGift gift;
    entry.Int32(Event::kGiftId, &gift.m_nGiftId);
    entry.Int32(Event::kGiftType, &gift.m_nGiftType);
    entry.Int32(Event::kResId, &gift.m_nResId);
    // The type has to be read before this test. Other types keep the default count of 1 even when
    // the reply carries one.
    if (gift.m_nGiftType == SLuckyHouseGift::kMerchandise) {
      int64_t cnt = 1;
      if (entry.Int64(Event::kCnt, &cnt)) gift.m_nCnt = CLuckyHouseGiftList::BoundedCnt(cnt, entry.Where().c_str());
    }
    // Places follow the gifts kept so far, not the reply's index: the first three get 1, 2 and 3,
    // and a fourth or later one gets 3 again.
    gift.m_nPlace = top ? static_cast<int32_t>(std::min<size_t>(gifts.size() + 1, CLuckyHouseGiftList::kTopPlaces))
                        : SLuckyHouseGift::kPoolPlace;
    gifts.push_back(gift);
  });
  return gifts;
}

}  // namespace

// For example 250 becomes 99, and both 0 and -4 become 1.
int32_t CLuckyHouseGiftList::BoundedCnt(int64_t cnt, const char* where) {
  if (cnt >= 1 && cnt <= kMaxCnt) return static_cast<int32_t>(cnt);
  GameLog("Warning: %s.cnt=%lld is outside 1..%d; taken as %d", where, static_cast<long long>(cnt), kMaxCnt,
          cnt < 1 ? 1 : kMaxCnt);
  return cnt < 1 ? 1 : kMaxCnt;
}

std::vector<SLuckyHouseGift> CLuckyHouseGiftList::ReadPool(const cocos2d::CCArray* list) {
  return ReadLuckyHouseGifts(list, Event::kAllGiftList, false);
}

std::vector<SLuckyHouseGift> CLuckyHouseGiftList::ReadTop(const cocos2d::CCArray* list) {
  return ReadLuckyHouseGifts(list, Event::kTopGiftList, true);
}

std::vector<SLuckyHouseWonGift> CLuckyHouseGiftList::ReadWon(const cocos2d::CCArray* list) {
  std::vector<SLuckyHouseWonGift> won;
  CReplyFieldReader::ForEachEntry(list, Event::kUserGiftList, kMaxEntries, [&](const CReplyFieldReader& entry) {
    SLuckyHouseWonGift gift;
    entry.Int32(Event::kGiftId, &gift.m_nGiftId);
    entry.Int32(Event::kGiftType, &gift.m_nGiftType);
    entry.Int32(Event::kResId, &gift.m_nResId);
    entry.Int32(Event::kUserPropId, &gift.m_nUserPropId);
    int64_t cnt = 1;
    // Unlike in the pool and top lists, the count is taken for every gift type here.
    if (entry.Int64(Event::kCnt, &cnt)) gift.m_nCnt = BoundedCnt(cnt, entry.Where().c_str());
    won.push_back(gift);
  });
  return won;
}
