#pragma once
// The login-ladder tab's reply as the tab takes it: the JSON read by
// "player/login_gift_list" as the frame's dispatch does, then the strip and
// every day cell of both ladders and today's offer. Whatever the reply: at
// most the cap of days, the first cell inside the shown list, coin and
// credit pictures only of the numbers that exist, and "today" the entry at
// the login day or none.
#include <string>

#include "DeliveredReply.h"
#include "FuzzTarget.h"
#include "net/requests/player/CGameHttp_GetContinueLoginGiftList.h"
#include "net/wire/ApiNames.h"
#include "screens/rewards/notice/ContinueLoginRules.h"

inline bool LadderFuzzPictureExists(const std::string& picture) {
  if (picture.empty() || picture == "GameUI_icon_pop.png" || picture == "GameUI_icon_exp.png") return true;
  for (int32_t n = kLoginGiftFirstImage - 1; n < kLoginGiftLastImage; ++n) {
    if (picture == "GameUI_icon_coins_packet_" + std::to_string(n) + ".png") return true;
    if (picture == "GameUI_icon_coins_gold_" + std::to_string(n) + ".png") return true;
  }
  // An item's icon comes from the icon table, not from the reply.
  return picture.find("coins_") == std::string::npos;
}

inline void FuzzExchangeLadder(const std::string& replyText) {
  CGameHttp_GetContinueLoginGiftList* request = CGameHttp_GetContinueLoginGiftList::GetSharedInstance();
  if (!fuzz::DeliverReplyText(request, replyText)) return;
  const SLoginGiftList list = request->GetList();
  fuzz::FuzzCheck(list.curr_gift_list.size() <= ApiNames::Gift::kMaxLadderEntries, "more ladder days than the cap");
  fuzz::FuzzCheck(list.next_gift_list.size() <= ApiNames::Gift::kMaxLadderEntries, "more next days than the cap");
  const SLoginLadderView view = ChooseLoginLadder(list);
  fuzz::FuzzCheck(view.days != nullptr, "no shown ladder");
  const int64_t size = static_cast<int64_t>(view.days->size());
  fuzz::FuzzCheck(view.firstCell >= 0 && (size == 0 || view.firstCell < size), "first cell outside the ladder");
  const LoginGiftRowLookup rows = RecordMerchandiseRows();
  for (int64_t i = 0; i < size; ++i) {
    const SLoginDayCell cell = DescribeLoginDayCell(view, list.login_days, static_cast<int>(i), rows);
    fuzz::FuzzCheck(LadderFuzzPictureExists(cell.picture), "a ladder picture named by the reply");
    fuzz::FuzzCheck(!cell.today || !view.onNext, "today highlighted on the next ladder");
  }
  const SLoginGiftEntry* today = LoginGiftToday(list);
  const int64_t days = list.login_days;
  const int64_t count = static_cast<int64_t>(list.curr_gift_list.size());
  fuzz::FuzzCheck((today != nullptr) == (days >= 1 && days <= count), "today's entry off its day");
  if (today != nullptr) fuzz::FuzzCheck(today == &list.curr_gift_list[static_cast<size_t>(days - 1)], "another day");
}
