#pragma once
// The ranking list's paging, four places a page: the page asked for by a
// page key or by one's own place, and what a reply does to the page on
// screen. Pure: the dialog keeps the state and shows the effect.
#include <cstddef>
#include <cstdint>

struct SRankPage {
  // First and last place, 1-based and inclusive.
  int32_t first = 1;
  int32_t last = 4;
  bool operator==(const SRankPage& other) const { return first == other.first && last == other.last; }
  bool operator!=(const SRankPage& other) const { return !(*this == other); }
};

class CRankPaging {
 public:
  static constexpr int32_t kRowsPerPage = 4;

  // What a reply does to the list on screen.
  enum EReplyStep {
    // An empty page asked for one's own place: nothing changes.
    kReplyKept,
    // Paged past the end: page down off, the page fields back a page, the rows stay.
    kReplyPastTheEnd,
    // The rows and the own place of the reply, on the asked page.
    kReplyShown,
    // No list in the reply: the rows on screen drawn again.
    kReplyRedrawn,
  };
  struct SReplyEffect {
    EReplyStep step = kReplyRedrawn;
    // The page fields afterwards (kReplyPastTheEnd and kReplyShown).
    SRankPage page;
    // Page down usable afterwards (kReplyPastTheEnd and kReplyShown).
    bool pageDown = false;
  };

  // The page that holds the place; false (the page untouched) for no place.
  static bool PageOfPlace(int32_t place, SRankPage* page);
  // The page before; `atFirst` tells that it is the first (page up off).
  static SRankPage PageUp(const SRankPage& page, bool* atFirst);
  static SRankPage PageDown(const SRankPage& page);
  // A reply to the `asked` page: `hasList` whether it carried a list,
  // `rows` its length, `newQuery` a new list type or period was asked.
  static SReplyEffect ReadReply(bool hasList, size_t rows, bool newQuery, bool keepIfEmpty, const SRankPage& asked);
};
