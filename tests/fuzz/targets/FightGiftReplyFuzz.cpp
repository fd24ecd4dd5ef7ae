// A fight gift's reply as the card lottery takes it: the gift request reads
// the reply's JSON as the frame's dispatch does, the screen makes its cards
// from the gift list and puts the won gift on a chosen card. Whatever the
// reply: one card per listed entry up to nine, each the entry's merchandise
// or an empty card, and the placing only reorders the cards, leaving the won
// gift on the chosen card whenever a card holds it.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "cocos2d/core/CCArray.h"
#include "net/requests/fight/CGameHttp_fight_gift.h"
#include "net/wire/CWireReader.h"
#include "screens/report/SLotteryGift.h"

namespace {

std::vector<int32_t> SortedIds(const std::vector<SLotteryGift>& cards) {
  std::vector<int32_t> ids;
  for (const SLotteryGift& card : cards) ids.push_back(card.m_nMerchandiseId);
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  CWireReader::JsonPtr reply = CWireReader::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!reply) return 0;
  CGameHttp_fight_gift* gift = CGameHttp_fight_gift::GetSharedInstance();
  gift->StoreReply(0, "", std::move(reply), "");
  gift->Dispatch();

  const cocos2d::CCArray* list = gift->GetGiftList();
  const size_t listed = list != nullptr ? list->count() : 0;
  std::vector<SLotteryGift> cards = SLotteryGift::FromGiftList(list);
  fuzz::FuzzCheck(cards.size() == std::min<size_t>(listed, SLotteryGift::kMaxGifts), "not one card per entry");

  const int32_t won = gift->GetResId();
  const int chosen = static_cast<int>(size % (SLotteryGift::kMaxGifts + 2)) - 1;
  const std::vector<int32_t> before = SortedIds(cards);
  const bool held = std::any_of(cards.begin(), cards.end(),
                                [won](const SLotteryGift& card) { return card.m_nMerchandiseId == won; });
  SLotteryGift::PlaceWonGiftAt(&cards, chosen, won);
  fuzz::FuzzCheck(SortedIds(cards) == before, "the placing changed the cards");
  if (held && chosen >= 0 && chosen < static_cast<int>(cards.size())) {
    fuzz::FuzzCheck(cards[static_cast<size_t>(chosen)].m_nMerchandiseId == won, "the won gift not on the chosen card");
  }
  gift->ClearCache();
  return 0;
}
