// The lucky house's replies as its draw screen takes them: the same JSON
// read by the information, draw and winners' requests as the frame's
// dispatch does, then the kept lists read into the wheel's pool, top prizes
// and won gifts, and the spin planned to the first won gift. Whatever the
// reply: at most the reader's cap of entries, top places 1 to 3, every count
// in 1..99, and a planned spin that stops inside the ring and inside the
// pool, or no spin.
#include <algorithm>
#include <string>

#include "DeliveredReply.h"
#include "FuzzTarget.h"
#include "cocos2d/core/CCArray.h"
#include "net/requests/event/CGameHttp_Event_LuckyHouseDraw.h"
#include "net/requests/event/CGameHttp_Event_LuckyHouseInfo.h"
#include "net/requests/event/CGameHttp_Event_luckyHhistory.h"
#include "screens/rewards/lucky/CLuckyHouseGiftList.h"
#include "screens/rewards/lucky/CLuckyHouseWheel.h"

namespace {

void CheckLuckyGifts(const std::vector<SLuckyHouseGift>& gifts, bool top) {
  fuzz::FuzzCheck(gifts.size() <= CLuckyHouseGiftList::kMaxEntries, "more gifts than the cap");
  for (size_t i = 0; i < gifts.size(); ++i) {
    const SLuckyHouseGift& gift = gifts[i];
    fuzz::FuzzCheck(gift.m_nCnt >= 1 && gift.m_nCnt <= CLuckyHouseGiftList::kMaxCnt, "a count out of bounds");
    const int32_t place = top ? static_cast<int32_t>(std::min<size_t>(i + 1, 3)) : SLuckyHouseGift::kPoolPlace;
    fuzz::FuzzCheck(gift.m_nPlace == place, "a wrong place");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  const std::string text(reinterpret_cast<const char*>(data), size);
  CGameHttp_Event_LuckyHouseInfo* info = CGameHttp_Event_LuckyHouseInfo::GetSharedInstance();
  CGameHttp_Event_LuckyHouseDraw* draw = CGameHttp_Event_LuckyHouseDraw::GetSharedInstance();
  CGameHttp_Event_luckyHhistory* history = CGameHttp_Event_luckyHhistory::GetSharedInstance();
  fuzz::DeliverReplyText(info, text);
  fuzz::DeliverReplyText(draw, text);
  fuzz::DeliverReplyText(history, text);

  const std::vector<SLuckyHouseGift> pool = CLuckyHouseGiftList::ReadPool(info->Kept().m_pAllGiftList);
  const std::vector<SLuckyHouseGift> top = CLuckyHouseGiftList::ReadTop(info->Kept().m_pTopGiftList);
  CheckLuckyGifts(pool, false);
  CheckLuckyGifts(top, true);
  const std::vector<SLuckyHouseWonGift> won = CLuckyHouseGiftList::ReadWon(draw->GetUserGiftList());
  fuzz::FuzzCheck(won.size() <= CLuckyHouseGiftList::kMaxEntries, "more won gifts than the cap");
  for (const SLuckyHouseWonGift& gift : won) {
    fuzz::FuzzCheck(gift.m_nCnt >= 1 && gift.m_nCnt <= CLuckyHouseGiftList::kMaxCnt, "a won count out of bounds");
  }
  const cocos2d::CCArray* winners = history->GetHistoryList();
  fuzz::FuzzCheck(winners == nullptr || winners->count() < (1u << 20), "a winners' list beyond the reply");

  // The spin to the first won gift, as the screen plans it.
  const int n = static_cast<int>(pool.size());
  int target = n + 1;
  for (int i = 0; !won.empty() && i < n; ++i) {
    if (pool[static_cast<size_t>(i)].m_nGiftId == won.front().m_nGiftId) {
      target = i + 1;
      break;
    }
  }
  std::array<CLuckyHouseWheel::STrack, 3> tracks;
  if (CLuckyHouseWheel::PlanSpin(target, n, &tracks)) {
    fuzz::FuzzCheck(target >= 1 && target <= std::min(n, CLuckyHouseWheel::kRingCells), "a spin outside the pool");
    for (const CLuckyHouseWheel::STrack& track : tracks) {
      for (int cell : CLuckyHouseWheel::Path(track)) {
        fuzz::FuzzCheck(cell >= 0 && cell < CLuckyHouseWheel::kRingCells, "a trail off the ring");
      }
    }
    fuzz::FuzzCheck(CLuckyHouseWheel::Path(tracks[0]).back() == target - 1, "the head off the won cell");
  }
  info->ClearCache();
  draw->ClearCache();
  history->ClearCache();
  return 0;
}
