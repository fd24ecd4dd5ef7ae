/*
 * Turns a reply into the current and next steps of the login ladder and keeps the result for
 * screens. Reply parsing fills a local list, and the lock is held just for the final exchange.
 * Readers get copies under the same lock, so they see either the old list or the new one whole.
 */
#include "net/requests/player/CGameHttp_GetContinueLoginGiftList.h"

#include "net/requests/CReplyFieldReader.h"

namespace Gift = ApiNames::Gift;

// Returns a copy, so the caller can use it after the lock is released while a new reply comes in.
SLoginGiftList CGameHttp_GetContinueLoginGiftList::GetList() const {
  Lock();
  SLoginGiftList list = m_List;
  Unlock();
  return list;
}

void CGameHttp_GetContinueLoginGiftList::ClearCache() {
  Lock();
  m_List.Reset();
  Unlock();
}

// Serves both lists; entries are appended in the reply's order, at most kMaxLadderEntries of them.
void CGameHttp_GetContinueLoginGiftList::ReadDays(const CReplyFieldReader& top, const char* key,
                                                  std::vector<SLoginGiftEntry>& days) {
  CReplyFieldReader::ForEachEntry(top.Array(key), key, Gift::kMaxLadderEntries, [&days](const CReplyFieldReader& entry) {
    SLoginGiftEntry day;
    entry.Int32(Gift::kGiftType, &day.gift_type);
    entry.Int32(Gift::kGiftCnt, &day.gift_cnt);
    entry.Int32(Gift::kResId, &day.res_id);
    entry.Int32(Gift::kDay, &day.day);
    entry.Int32(Gift::kImgId, &day.img_id);
    entry.Int32(Gift::kColorR, &day.c_r);
    entry.Int32(Gift::kColorG, &day.c_g);
    entry.Int32(Gift::kColorB, &day.c_b);
    days.push_back(day);
  });
}

void CGameHttp_GetContinueLoginGiftList::ApplyResponse(cocos2d::CCDictionary* reply) {
  const CReplyFieldReader top(reply, GetPath());
  SLoginGiftList list;
  top.Int32(Gift::kCurrGiftStep, &list.curr_gift_step);
  ReadDays(top, Gift::kCurrGiftList, list.curr_gift_list);
  top.Int32(Gift::kNextGiftStep, &list.next_gift_step);
  ReadDays(top, Gift::kNextGiftList, list.next_gift_list);
  top.Int32(Gift::kLoginDays, &list.login_days);
  int32_t taken = 0;
  top.Int32(Gift::kIsGetGift, &taken);
  // The reply's number becomes a flag: 0 means not yet taken, 1 or more taken.
  list.is_get_gift = taken > 0;
  Lock();
  m_List = std::move(list);
  Unlock();
}
