#pragma once
// The VIP tab's reply as the tab takes it: the JSON read by
// "player/vip_gift_info" as the frame's dispatch does, then the levels'
// records and the gift-waiting flag. Whatever the reply: at most the cap of
// levels, each record under its own level, and the flag exactly "a VIP
// player's day gift, or a level gift from 1 to his level, not taken".
#include <map>
#include <string>

#include "DeliveredReply.h"
#include "FuzzTarget.h"
#include "net/requests/player/GameHttp_VIP_GiftInfo.h"
#include "screens/rewards/notice/SVipGiftInfo.h"

inline void FuzzNoticeVip(const std::string& replyText) {
  GameHttp_VIP_GiftInfo* request = GameHttp_VIP_GiftInfo::GetSharedInstance();
  if (!fuzz::DeliverReplyText(request, replyText)) return;
  request->Lock();
  const int32_t level = request->GetVipLevel();
  const bool dayTaken = request->IsDayGiftTaken();
  const std::map<int32_t, SVipGiftInfo> gifts = ReadVipGiftInfos(request->GetGiftList());
  request->Unlock();
  fuzz::FuzzCheck(gifts.size() <= kVipGiftMaxLevels, "more VIP levels than the cap");
  bool levelGiftWaiting = false;
  for (const auto& entry : gifts) {
    fuzz::FuzzCheck(entry.first == entry.second.vip_lvl, "a VIP record under another level");
    if (entry.first >= 1 && entry.first <= level && !entry.second.lvlGiftTaken) levelGiftWaiting = true;
  }
  const bool waiting = EvaluateVipGiftWaiting(level, dayTaken, gifts);
  fuzz::FuzzCheck(waiting == (level >= 1 && (!dayTaken || levelGiftWaiting)), "the VIP flag off its rule");
  fuzz::FuzzCheck(level >= 1 || !waiting, "a VIP gift waiting without VIP");
}
