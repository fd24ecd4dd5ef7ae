/*
 * Turns the server's two gift lists into what the tab draws. ChooseLoginLadder picks the list and
 * the first cell, and DescribeLoginDayCell then fills one cell of that view from the picture and
 * amount helpers. Today's and tomorrow's gifts are found separately, straight from the server's
 * lists. Views and entries are pointers into the caller's SLoginGiftList, so that list must stay
 * alive and unchanged while they are used.
 */
#include "screens/rewards/notice/ContinueLoginRules.h"

#include <algorithm>
#include <map>
#include <memory>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {

constexpr int32_t kLoginGiftItem = 2;
constexpr int32_t kLoginFlatItemType = 3;

struct SLoginGiftCurrency {
  int32_t type;
  const char* icon;
  const char* nameKey;
  cocos2d::ccColor3B colour;
};
const SLoginGiftCurrency kLoginGiftCurrencies[] = {
    {0, "GameUI_icon_coin.png", "GAME_UI_GLOBAL_LAB_COINS", {95, 200, 0}},
    {1, "GameUI_icon_pop.png", "GAME_UI_GLOBAL_LAB_POP", {250, 150, 50}},
    {3, "GameUI_icon_exp.png", "GAME_UI_GLOBAL_LAB_EXP", {150, 255, 255}},
    {4, "GameUI_icon_credit.png", "GAME_UI_GLOBAL_LAB_CREDIS", {255, 255, 100}},
};

// Null for items (type 2) as well as for unknown types, since neither is in the table; callers use
// that to tell currencies from the rest.
const SLoginGiftCurrency* LoginCurrencyOf(int32_t type) {
  for (const SLoginGiftCurrency& currency : kLoginGiftCurrencies) {
    if (currency.type == type) return &currency;
  }
  return nullptr;
}

// The item's name; the table's key text, "UnknownText" without a row.
std::string LoginItemName(const SMerchandiseDesc* row) {
  if (row == nullptr || row->m_szName == nullptr) return "UnknownText";
  return GetUITextByKey(row->m_szName);
}

// The index is signed and 64 bits wide so that a day count of 0 less one arrives as -1 and gives
// null instead of wrapping round.
const SLoginGiftEntry* LoginEntryAt(const std::vector<SLoginGiftEntry>& days, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(days.size())) return nullptr;
  return &days[static_cast<size_t>(index)];
}

}  // namespace

SLoginLadderView ChooseLoginLadder(const SLoginGiftList& list) {
  SLoginLadderView view;
  // With 7 current entries, login_days 7 and the gift taken, the view moves to the next list; with
  // the gift not yet taken it stays on the current one.
  view.onNext = list.is_get_gift && list.login_days >= static_cast<int64_t>(list.curr_gift_list.size());
  view.step = view.onNext ? list.next_gift_step : list.curr_gift_step;
  view.days = view.onNext ? &list.next_gift_list : &list.curr_gift_list;
  const int64_t size = static_cast<int64_t>(view.days->size());
  // Login days count from 1 and cells from 0, so day 3 starts at cell 2. The result is held inside
  // the list: day 10 of 7 gives cell 6, and an empty list gives 0.
  const int64_t first = view.onNext ? 0 : std::max<int64_t>(0, static_cast<int64_t>(list.login_days) - 1);
  view.firstCell = static_cast<int32_t>(std::min(first, std::max<int64_t>(0, size - 1)));
  return view;
}

std::string LoginGiftPicture(const SLoginGiftEntry& entry, const SMerchandiseDesc* row) {
  // The number names a file: only the pictures that exist.
  const int32_t number = std::clamp(entry.img_id, kLoginGiftFirstImage, kLoginGiftLastImage) - 1;
  switch (entry.gift_type) {
    case 0:
      return "GameUI_icon_coins_packet_" + std::to_string(number) + ".png";
    case 1:
      return "GameUI_icon_pop.png";
    case kLoginGiftItem:
      return row != nullptr ? GetItemIconPicture(row->m_nIconId) : std::string();
    case 3:
      return "GameUI_icon_exp.png";
    case 4:
      return "GameUI_icon_coins_gold_" + std::to_string(number) + ".png";
    default:
      return std::string();
  }
}

SLoginGiftAmount LoginGiftAmount(const SLoginGiftEntry& entry, const SMerchandiseDesc* row, bool inBox) {
  SLoginGiftAmount amount;
  if (const SLoginGiftCurrency* currency = LoginCurrencyOf(entry.gift_type)) {
    amount.text = std::to_string(entry.gift_cnt);
    amount.icon = currency->icon;
    // In the box a currency keeps the default white; an item below takes its quality colour in
    // both places.
    if (!inBox) amount.colour = currency->colour;
  } else if (entry.gift_type == kLoginGiftItem) {
    // The name is data: joined, never used as a format.
    amount.text = LoginItemName(row) + "x" + std::to_string(entry.gift_cnt);
    if (row != nullptr) amount.colour = GetItemQualityColor(row->m_nQuality);
  }
  return amount;
}

std::string LoginGiftKindText(const SLoginGiftEntry& entry, const SMerchandiseDesc* row) {
  if (const SLoginGiftCurrency* currency = LoginCurrencyOf(entry.gift_type)) return GetUITextByKey(currency->nameKey);
  if (entry.gift_type == kLoginGiftItem) return LoginItemName(row);
  return std::string();
}

SLoginDayCell DescribeLoginDayCell(const SLoginLadderView& view, int32_t loginDays, int index,
                                   const LoginGiftRowLookup& rows) {
  SLoginDayCell cell;
  const SLoginGiftEntry* entry = view.days != nullptr ? LoginEntryAt(*view.days, index) : nullptr;
  if (entry == nullptr) return cell;
  // The look-up runs only for item entries and only if one was given, so row stays null for
  // currencies, whose res_id is never looked up.
  const SMerchandiseDesc* row = entry->gift_type == kLoginGiftItem && rows ? rows(entry->res_id) : nullptr;
  cell.today = !view.onNext && entry->day == loginDays;
  // Goes by the entry's day number, not by index, so it relies on days numbered from 1 up to the
  // list's size.
  cell.lastCell = entry->day == static_cast<int64_t>(view.days->size());
  // With loginDays 3 on the current ladder, days 1 to 3 get the fixed text and day 4 its number;
  // on the next ladder each day gets its number.
  cell.dayText = !view.onNext && entry->day <= loginDays ? GetUITextByKey("GAME_UI_NOTICE_GETALREADY")
                                                         : FormatUIText("GAME_UI_NOTICE_CONTINUE_LOGIN_2", entry->day);
  cell.picture = LoginGiftPicture(*entry, row);
  cell.currency = LoginCurrencyOf(entry->gift_type) != nullptr;
  cell.flatItem = row != nullptr && row->m_nType == kLoginFlatItemType;
  cell.amount = LoginGiftAmount(*entry, row, false);
  return cell;
}

const SLoginGiftEntry* LoginGiftToday(const SLoginGiftList& list) {
  return LoginEntryAt(list.curr_gift_list, static_cast<int64_t>(list.login_days) - 1);
}

// login_days used as an index is already the following day: 3 gives the fourth entry. On day 7 of
// 7 that runs off the list, so the next ladder's first entry is taken, or null if that is empty
// too.
const SLoginGiftEntry* LoginGiftTomorrow(const SLoginGiftList& list) {
  if (const SLoginGiftEntry* next = LoginEntryAt(list.curr_gift_list, list.login_days)) return next;
  return LoginEntryAt(list.next_gift_list, 0);
}

// Copies of the returned function share one cache through the shared pointer. A std::map never
// moves its elements, so row pointers handed out earlier stay valid when later ids are added.
LoginGiftRowLookup RecordMerchandiseRows() {
  // Rows live as long as the look-up; the table's texts outlive both.
  auto kept = std::make_shared<std::map<int32_t, SMerchandiseDesc>>();
  return [kept](int32_t id) -> const SMerchandiseDesc* {
    auto found = kept->find(id);
    if (found != kept->end()) return &found->second;
    SMerchandiseDesc row;
    // A failed read is not cached, so the same id is tried again on the next call.
    if (FillMerchandiseDesc(RecordTables(), id, &row) != kTableOk) return nullptr;
    return &kept->emplace(id, row).first->second;
  };
}
