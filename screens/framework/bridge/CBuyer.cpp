/*
 * Checks whether the player's balances cover a purchase and can open a box when credits or coins
 * fall short. CheckCanAfford turns the pay type into the currencies to test, compares each balance
 * with count times price, and leaves the message to ShowShortBox.
 */
#include "screens/framework/bridge/CBuyer.h"

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {
CBuyer* g_pBuyer = nullptr;
// OK and Cancel.
constexpr int kOkCancelBox = 2;

// The whole cost in 64 bits: a count times a price never wraps.
int64_t Cost(int32_t count, int32_t price) {
  // A count or price of zero or less costs 0; a count of 3 at 50 costs 150.
  return count > 0 && price > 0 ? static_cast<int64_t>(count) * price : 0;
}
}  // namespace

CBuyer* CBuyer::GetSharedInstance() { return g_pBuyer; }

// Only the pointer is stored: a buyer set before is not deleted, and null clears the entry.
void CBuyer::SetSharedInstance(CBuyer* buyer) { g_pBuyer = buyer; }

void CBuyer::ShowShortBox(cocos2d::CCNode* parent, int32_t result, int32_t tag) {
  const char* key = result == kCreditsShort ? "GAME_UI_ITEM_REPLY_FAILED_CREDITS" : "GAME_UI_ITEM_REPLY_FAILED_COINS";
  const std::string title = GetUITextByKey("GAME_MSG_TITLE_ARE_YOU_SURE");
  const std::string text = GetUITextByKey(key);
  CGameUI_messagebox::MessageBox(parent, tag, nullptr, title.c_str(), text.c_str(), kOkCancelBox);
}

int32_t CBuyer::CheckCanAfford(int32_t payType, int32_t count, int32_t coinPrice, int32_t creditPrice,
                               int32_t popPrice, cocos2d::CCNode* parent, int32_t showBox) {
  const SWebSaveRoleInfo* role = GLI_GetPlayerAttrInfo();
  if (role == nullptr) return kNotAvailable;
  const bool credits = payType == SMSvrInfo::kPayCredits || payType == SMSvrInfo::kPayCreditsAndPops;
  const bool coins = payType == SMSvrInfo::kPayCoins || payType == SMSvrInfo::kPayCoinsAndPops;
  const bool pops = payType == SMSvrInfo::kPayPops || payType == SMSvrInfo::kPayCoinsAndPops ||
                    payType == SMSvrInfo::kPayCreditsAndPops;
  // Pops are tested first and return at once, so this shortage opens no box, even with showBox at
  // 1. A balance equal to the cost is enough.
  if (pops && role->GetPop() < Cost(count, popPrice)) return kPopsShort;
  int32_t result = kCanAfford;
  if (credits && role->GetCredits() < Cost(count, creditPrice)) result = kCreditsShort;
  if (coins && role->GetCoins() < Cost(count, coinPrice)) result = kCoinsShort;
  // The pay type travels as the box's tag.
  if (result != kCanAfford && showBox == 1) ShowShortBox(parent, result, payType);
  return result;
}
