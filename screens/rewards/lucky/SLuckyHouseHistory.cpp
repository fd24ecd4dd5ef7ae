/*
 * Reads the winners' rows from a reply and completes them from the house's top prizes. Each entry
 * gives name, title, portrait address, prize and type, and a lookup by type and prize id then
 * supplies the place and the merchandise count.
 */
#include "screens/rewards/lucky/SLuckyHouseHistory.h"

#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"

namespace {

namespace Event = ApiNames::Event;

// The type must match too: an amount of coins is no merchandise id, and a
// row without "res_id" is not the jackpot's 0.
const SLuckyHouseGift* FindHistoryPassGift(const std::vector<SLuckyHouseGift>& passList, int32_t giftType,
                                           int32_t resId) {
  // The first match wins when the list holds duplicates. The result points into passList, so it is
  // valid only while that list is unchanged.
  for (const SLuckyHouseGift& gift : passList) {
    if (gift.m_nGiftType == giftType && gift.m_nResId == resId) return &gift;
  }
  return nullptr;
}

}  // namespace

std::vector<SLuckyHouseHistory> SLuckyHouseHistory::ReadList(const cocos2d::CCArray* list,
                                                             const std::vector<SLuckyHouseGift>& passList) {
  std::vector<SLuckyHouseHistory> rows;
  CReplyFieldReader::ForEachEntry(list, Event::kHistoryList, Event::kMaxHistory, [&](const CReplyFieldReader& entry) {
    SLuckyHouseHistory row;
    entry.Text(Event::kNickname, kMaxNameBytes, &row.m_strNickname);
    entry.Text(Event::kUserTitle, kMaxNameBytes, &row.m_strTitle);
    entry.Text(Event::kAvatarUrl, kMaxUrlBytes, &row.m_strAvatarUrl);
    entry.Int32(Event::kResId, &row.m_nPrizeId);
    entry.Int32(Event::kGiftType, &row.m_nGiftType);
    // The jackpot is kept out of the lookup and so stays at the default place, 3.
    if (row.m_nGiftType >= SLuckyHouseGift::kMerchandise && row.m_nGiftType <= SLuckyHouseGift::kPops) {
      // With a top prize of 500 coins at place 2, a row of 500 coins gets place 2, while a row of
      // 500 credits finds no match in it and keeps place 3.
      if (const SLuckyHouseGift* pass = FindHistoryPassGift(passList, row.m_nGiftType, row.m_nPrizeId)) {
        row.m_nPlace = pass->m_nPlace;
        if (row.m_nGiftType == SLuckyHouseGift::kMerchandise) row.m_nCount = pass->m_nCnt;
      }
    }
    rows.push_back(std::move(row));
  });
  return rows;
}
