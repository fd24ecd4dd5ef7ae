/*
 * Works out which four places to ask for next and what a reply means for the list on screen.
 * Nothing is stored here, so the caller has to keep the resulting page and button state itself.
 */
#include "screens/social/ranking/CRankPaging.h"

#include <limits>

namespace {

// Past this the page sums would overflow; no server ranks that many.
constexpr int32_t kRankPagingLastPlace = std::numeric_limits<int32_t>::max() - CRankPaging::kRowsPerPage;

}  // namespace

bool CRankPaging::PageOfPlace(int32_t place, SRankPage* page) {
  if (place < 1 || place > kRankPagingLastPlace || page == nullptr) return false;
  // Steps back to the start of the group of four: place 7 gives 7 - 6 % 4 = 5, so the page is 5 to
  // 8.
  const int32_t first = place - (place - 1) % kRowsPerPage;
  page->first = first;
  page->last = first + kRowsPerPage - 1;
  return true;
}

SRankPage CRankPaging::PageUp(const SRankPage& page, bool* atFirst) {
  SRankPage up = page;
  up.first = page.first - kRowsPerPage;
  const bool first = up.first < 1;
  if (first) {
    // Last stays: the page fields of the first page are its own.
    up.first = 1;
  } else {
    up.last = page.last - kRowsPerPage;
  }
  if (atFirst != nullptr) *atFirst = first;
  return up;
}

SRankPage CRankPaging::PageDown(const SRankPage& page) {
  if (page.last > kRankPagingLastPlace) return page;
  return SRankPage{page.first + kRowsPerPage, page.last + kRowsPerPage};
}

CRankPaging::SReplyEffect CRankPaging::ReadReply(bool hasList, size_t rows, bool newQuery, bool keepIfEmpty,
                                                 const SRankPage& asked) {
  SReplyEffect effect;
  if (!hasList) return effect;
  // An empty list for a new type or period falls through and is shown as an empty list.
  if (rows == 0 && !newQuery) {
    if (keepIfEmpty) {
      effect.step = kReplyKept;
      return effect;
    }
    effect.step = kReplyPastTheEnd;
    effect.page = SRankPage{asked.first - kRowsPerPage, asked.last - kRowsPerPage};
    effect.pageDown = false;
    return effect;
  }
  effect.step = kReplyShown;
  effect.page = asked;
  // A full page of 4 leaves page down on even when the list ends there; paging on then brings an
  // empty reply and kReplyPastTheEnd.
  effect.pageDown = rows > static_cast<size_t>(kRowsPerPage - 1);
  return effect;
}
