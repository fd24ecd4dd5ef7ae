/*
 * Turns a server gift record into what a reward box shows. A small table gives the picture, name
 * key and box kind of each currency, while an item takes its picture and name from its merchandise
 * row. ReadOnlineGiftReward parses the record, looks the row up for an item and passes both to
 * DescribeOnlineGift, which decides whether there is a reward to show.
 */
#include "screens/rewards/notice/SOnlineGiftReward.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "net/requests/prop/SSvrGiftInfo.h"
#include "net/requests/prop/SvrGiftRecords.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/kit/UIUtilities.h"

namespace {

struct SOnlineGiftCurrency {
  int32_t type;
  const char* picture;
  const char* nameKey;
  int kind;
};
const SOnlineGiftCurrency kOnlineGiftCurrencies[] = {
    {ApiNames::Gift::kRecordCoins, "GameUI_icon_coins_packet_5.png", "GAME_UI_GLOBAL_LAB_COINS", 0},
    {ApiNames::Gift::kRecordPops, "GameUI_icon_pop.png", "GAME_UI_GLOBAL_LAB_POP", 1},
    {ApiNames::Gift::kRecordExp, "GameUI_icon_exp.png", "GAME_UI_GLOBAL_LAB_EXP", 255},
    {ApiNames::Gift::kRecordCredits, "GameUI_icon_credit.png", "GAME_UI_GLOBAL_LAB_CREDIS", 4},
};

}  // namespace

bool DescribeOnlineGift(const SSvrGiftInfo& gift, const SMerchandiseDesc* row, SOnlineGiftReward* out) {
  if (out == nullptr || gift.m_nCount < 1) return false;
  for (const SOnlineGiftCurrency& currency : kOnlineGiftCurrencies) {
    if (gift.m_nGiftType != currency.type) continue;
    out->picture = currency.picture;
    out->name = GetUITextByKey(currency.nameKey);
    out->amount = gift.m_nCount;
    out->kind = currency.kind;
    return true;
  }
  // The currencies have returned by now, so just an item with a row gets past this line, and it
  // comes before the first write to out.
  if (gift.m_nGiftType != ApiNames::Gift::kRecordItem || row == nullptr) return false;
  out->picture = GetItemIconPicture(row->m_nIconId);
  // A row without a name key still describes the gift, with an empty name.
  out->name = row->m_szName != nullptr ? GetUITextByKey(row->m_szName) : std::string();
  out->amount = gift.m_nCount;
  out->kind = 2;
  return true;
}

bool ReadOnlineGiftReward(cocos2d::CCDictionary* giftInfo, SSvrGiftInfo* gift, SOnlineGiftReward* out) {
  if (giftInfo == nullptr || gift == nullptr || FillSvrGiftInfo(gift, giftInfo, 1, kGiftRecordDepth) != 0) return false;
  SMerchandiseDesc row;
  // For a currency known is false as well; DescribeOnlineGift does not look at the row for those
  // types.
  const bool known = gift->m_nGiftType == ApiNames::Gift::kRecordItem &&
                     FillMerchandiseDesc(RecordTables(), gift->m_nMerchandiseId, &row) == kTableOk;
  return DescribeOnlineGift(*gift, known ? &row : nullptr, out);
}

std::string OnlineGiftRewardText(const SOnlineGiftReward& reward) {
  return reward.name + " x" + std::to_string(reward.amount);
}
