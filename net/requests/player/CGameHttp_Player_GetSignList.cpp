/*
 * Keeps the sign-in week and the price of a missed day from the last reply. Both are parsed into
 * locals and then stored under one lock. The getters lock separately, so a reply arriving between
 * GetList and GetPayPoint can give days and price of different replies.
 */
#include "net/requests/player/CGameHttp_Player_GetSignList.h"

#include "net/requests/CReplyFieldReader.h"

namespace Gift = ApiNames::Gift;

// Copies the pointers, not the days: the caller shares the entries but owns its vector.
CGameHttp_Player_GetSignList::DayList CGameHttp_Player_GetSignList::GetList() const {
  Lock();
  DayList days = m_Days;
  Unlock();
  return days;
}

int32_t CGameHttp_Player_GetSignList::GetPayPoint() const {
  Lock();
  const int32_t price = m_nPayPoint;
  Unlock();
  return price;
}

void CGameHttp_Player_GetSignList::ClearCache() {
  Lock();
  m_Days.clear();
  m_nPayPoint = 0;
  Unlock();
}

void CGameHttp_Player_GetSignList::ApplyResponse(cocos2d::CCDictionary* reply) {
  const CReplyFieldReader top(reply, GetPath());
  DayList days;
  CReplyFieldReader::ForEachEntry(top.Array(Gift::kSignList), Gift::kSignList, Gift::kBigGiftDay,
                                  [&days](const CReplyFieldReader& entry) {
                                    // Each reply makes new objects instead of changing old ones,
                                    // so days a screen holds keep their values.
                                    auto day = std::make_shared<SSignDayInfo>();
                                    entry.Int32(Gift::kWeekDay, &day->m_nWeekDay);
                                    entry.Int32(Gift::kGiftType, &day->m_nGiftType);
                                    entry.Int32(Gift::kGiftCnt, &day->m_nGiftCnt);
                                    entry.Int32(Gift::kResId, &day->m_nResId);
                                    entry.Int32(Gift::kStatus, &day->m_nStatus);
                                    days.push_back(std::move(day));
                                  });
  int32_t price = 0;
  top.Int32(Gift::kPayPoint, &price);
  Lock();
  // The swap leaves the old days in the local vector, which is freed after Unlock.
  m_Days.swap(days);
  m_nPayPoint = price;
  Unlock();
}
