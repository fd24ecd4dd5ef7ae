#pragma once
// One card of the post-battle lottery as the fight gift's reply lists it:
// the row it was drawn for and the merchandise it holds. The reply's list
// gives one entry per card in card order; the screen keeps at most one per
// card, so a longer list is cut and an entry that is no object, or whose
// values are no integers, keeps its card as an empty one (merchandise 0).
#include <cstdint>
#include <vector>

namespace cocos2d {
class CCArray;
}

struct SLotteryGift {
  static constexpr int kMaxGifts = 9;

  int32_t m_nDrawType = 0;
  int32_t m_nMerchandiseId = 0;

  // The cards of a reply's "gift_list" (null: none), each bad entry logged.
  static std::vector<SLotteryGift> FromGiftList(const cocos2d::CCArray* list);
  // The won merchandise onto card `index`: when that card does not hold it,
  // the first card that does trades places with it; nothing changes when
  // none does or the index lies outside the list.
  static void PlaceWonGiftAt(std::vector<SLotteryGift>* gifts, int index, int32_t wonMerchandiseId);
};
