#include "screens/framework/bridge/CBuyer.h"

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveRoleInfo.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/util/UIUtilities.h"

namespace {
CBuyer* g_pBuyer = nullptr;

// The whole cost in 64 bits: a count times a price never wraps.
int64_t Cost(int32_t count, int32_t price) {
  return count > 0 && price > 0 ? static_cast<int64_t>(count) * price : 0;
}

void ShowShortBox(cocos2d::CCNode* parent, const char* textKey) {
  const std::string title = GetUITextByKey("GAME_MSG_TITLE_NOTES");
  const std::string text = GetUITextByKey(textKey);
  CGameUI_messagebox::MessageBox(parent, 0, nullptr, title.c_str(), text.c_str(), 0);
}
}  // namespace

CBuyer* CBuyer::GetSharedInstance() { return g_pBuyer; }

void CBuyer::SetSharedInstance(CBuyer* buyer) { g_pBuyer = buyer; }

int32_t CBuyer::CheckCanAfford(int32_t payType, int32_t count, int32_t coinPrice, int32_t creditPrice,
                               int32_t popPrice, cocos2d::CCNode* parent, int32_t showBox) {
  const SWebSaveRoleInfo* role = GLI_GetPlayerAttrInfo();
  if (role == nullptr) return kNotAvailable;
  const bool credits = payType == SMSvrInfo::kPayCredits || payType == SMSvrInfo::kPayCreditsAndPops;
  const bool coins = payType == SMSvrInfo::kPayCoins || payType == SMSvrInfo::kPayCoinsAndPops;
  const bool pops = payType == SMSvrInfo::kPayPops || payType == SMSvrInfo::kPayCoinsAndPops ||
                    payType == SMSvrInfo::kPayCreditsAndPops;
  if (credits && role->GetCredits() < Cost(count, creditPrice)) {
    if (showBox == 1) ShowShortBox(parent, "GAME_UI_ITEM_REPLY_FAILED_CREDITS_NO_JUMP");
    return kCreditsShort;
  }
  if (coins && role->GetCoins() < Cost(count, coinPrice)) {
    if (showBox == 1) ShowShortBox(parent, "GAME_UI_UAV_REPLY_PRODUCT_FAILED_COINS");
    return kCoinsShort;
  }
  if (pops && role->GetPop() < Cost(count, popPrice)) return kPopsShort;
  return kCanAfford;
}
