#pragma once
// The sign-in tab's part of the notice replies: the text read by the sign
// list request as the frame's dispatch does, then the week the tab takes
// from it. Whatever the reply: each cell holds its own week day, and every
// state is one of the four (or unset for a status other than 0 and 1).
#include <string>

#include "DeliveredReply.h"
#include "FuzzTarget.h"
#include "net/requests/player/CGameHttp_Player_GetSignList.h"
#include "screens/rewards/notice/CDayGiftLayer.h"
#include "screens/rewards/notice/CSignLayer.h"

inline void FuzzNoticeSign(const std::string& replyText) {
  CGameHttp_Player_GetSignList* list = CGameHttp_Player_GetSignList::GetSharedInstance();
  if (!fuzz::DeliverReplyText(list, replyText)) return;
  const CSignLayer::SignWeek week = CSignLayer::WeekFromList(list->GetList());
  for (int i = 0; i < CSignLayer::kCellCount; ++i) {
    fuzz::FuzzCheck(!week[i].has_value() || week[i]->m_nWeekDay == i + 1, "a day in another day's cell");
  }
  for (int32_t today = 1; today <= 7; ++today) {
    for (int32_t state : CSignLayer::WeekStates(week, today)) {
      fuzz::FuzzCheck(state >= CDayGiftLayer::kStateUnset && state <= CDayGiftLayer::kStateNotYet,
                      "a day state out of range");
    }
  }
}
