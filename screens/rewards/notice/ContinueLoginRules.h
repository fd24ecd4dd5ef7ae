#pragma once
// What the login-ladder tab shows of the server's ladder: which list and
// step, which cell first, each day cell's texts and pictures, and today's
// offer. Pure: merchandise rows come in through a look-up.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cocos2d/core/ccTypes.h"
#include "net/requests/player/SLoginGiftEntry.h"
#include "net/requests/player/SLoginGiftList.h"

struct SMerchandiseDesc;

// The row of a merchandise id, or null when the table has none.
using LoginGiftRowLookup = std::function<const SMerchandiseDesc*(int32_t merchandiseId)>;

// Picture numbers the coin and credit pictures exist for.
constexpr int32_t kLoginGiftFirstImage = 1;
constexpr int32_t kLoginGiftLastImage = 6;

struct SLoginLadderView {
  bool onNext = false;  // the next ladder: today's was the last day and is taken
  int32_t step = 1;
  const std::vector<SLoginGiftEntry>* days = nullptr;
  int32_t firstCell = 0;
};
SLoginLadderView ChooseLoginLadder(const SLoginGiftList& list);

// The gift's picture in folder "icon"; "" for none (an unknown type) and
// for an item without a row (the caller shows the placeholder).
std::string LoginGiftPicture(const SLoginGiftEntry& entry, const SMerchandiseDesc* row);

struct SLoginGiftAmount {
  std::string text;  // "" for none
  cocos2d::ccColor3B colour = {255, 255, 255};
  const char* icon = nullptr;  // the small currency icon, null for items
};
// The amount under a cell's picture (currencies in their own colours) or,
// `inBox`, the offer's amount (white currencies).
SLoginGiftAmount LoginGiftAmount(const SLoginGiftEntry& entry, const SMerchandiseDesc* row, bool inBox);

// The kind named for tomorrow: a currency's name or the item's name.
std::string LoginGiftKindText(const SLoginGiftEntry& entry, const SMerchandiseDesc* row);

struct SLoginDayCell {
  bool today = false;         // the highlighted background
  bool lastCell = false;      // no separator
  std::string dayText;
  std::string picture;        // "" shows the placeholder
  bool currency = false;
  bool flatItem = false;      // merchandise type 3: a smaller picture
  SLoginGiftAmount amount;
};
SLoginDayCell DescribeLoginDayCell(const SLoginLadderView& view, int32_t loginDays, int index,
                                   const LoginGiftRowLookup& rows);

// Today's and tomorrow's entries; null when there is none.
const SLoginGiftEntry* LoginGiftToday(const SLoginGiftList& list);
const SLoginGiftEntry* LoginGiftTomorrow(const SLoginGiftList& list);

// The record tables' row look-up.
LoginGiftRowLookup RecordMerchandiseRows();
