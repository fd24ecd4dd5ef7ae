/*
 * Reads the lottery's cards from a server reply into a vector whose index is the card's position,
 * and swaps two of them when the won merchandise has to lie on a given card. FromGiftList comes
 * first, since PlaceWonGiftAt rearranges the list it returns.
 */
#include "screens/report/SLotteryGift.h"

#include <algorithm>
#include <string>
#include <utility>

#include "GameSystem/src/system/functions/GameLog.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/ApiNames.h"

std::vector<SLotteryGift> SLotteryGift::FromGiftList(const cocos2d::CCArray* list) {
  std::vector<SLotteryGift> gifts;
  if (list == nullptr) return gifts;
  const unsigned int count = list->count();
  // One entry per card: a longer list is a damaged reply.
  if (count > static_cast<unsigned int>(kMaxGifts)) {
    GameLog("Warning: %s lists %u gifts; the first %d are shown", ApiNames::Fight::kGiftList, count, kMaxGifts);
  }
  const unsigned int kept = std::min(count, static_cast<unsigned int>(kMaxGifts));
  // Sized before reading so that a bad entry keeps its place: if the second of three entries is
  // broken, the third still lands at index 2.
  gifts.resize(kept);
  for (unsigned int i = 0; i < kept; ++i) {
    const std::string where = std::string(ApiNames::Fight::kGiftList) + "[" + std::to_string(i) + "]";
    const auto* entry = dynamic_cast<const cocos2d::CCDictionary*>(list->objectAtIndex(i));
    const CReplyFieldReader read(entry, where);
    if (entry == nullptr) {
      read.Refuse("", "not an object");
      continue;
    }
    read.Int32(ApiNames::Fight::kDrawType, &gifts[i].m_nDrawType);
    read.Int32(ApiNames::Fight::kResId, &gifts[i].m_nMerchandiseId);
  }
  return gifts;
}

void SLotteryGift::PlaceWonGiftAt(std::vector<SLotteryGift>* gifts, int index, int32_t wonMerchandiseId) {
  if (gifts == nullptr || index < 0 || index >= static_cast<int>(gifts->size())) return;
  std::vector<SLotteryGift>& cards = *gifts;
  // This return matters with duplicates: for cards 5, 7, 5 with index 2 and 5 won, the search
  // below would find card 0 and swap the two, draw types included.
  if (cards[static_cast<size_t>(index)].m_nMerchandiseId == wonMerchandiseId) return;
  const auto won = std::find_if(cards.begin(), cards.end(), [wonMerchandiseId](const SLotteryGift& gift) {
    return gift.m_nMerchandiseId == wonMerchandiseId;
  });
  if (won != cards.end()) std::swap(*won, cards[static_cast<size_t>(index)]);
}
