/*
 * Works out how one gift looks on the wheel and in the prize texts, from its type and numbers. The
 * type picks a branch: merchandise comes from the table, currencies from a fixed array, the
 * jackpot from the current pool points. Look sets its shown flag last, so an early return means
 * there is nothing to draw, and Describe builds on Look for every type but the jackpot.
 */
#include "screens/rewards/lucky/CLuckyHouseGiftText.h"

#include <algorithm>
#include <cstring>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/MerchandiseAmountText.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/rewards/lucky/SLuckyHouseGift.h"

namespace {

// Merchandise shown by days (column 21).
constexpr int32_t kLuckyTextDaysKind = 2;

struct SLuckyCurrencyLook {
  const char* picture;
  float side;
  const char* label;
  cocos2d::ccColor3B colour;
};
// Indexed by type minus kCoins, so the entries must stay in the order coins, credits, pops,
// matching types 1 to 3.
const SLuckyCurrencyLook kLuckyCurrencies[3] = {
    {"GameUI_icon_coins_packet_5.png", 50, "GAME_UI_GLOBAL_LAB_COINS", {95, 200, 0}},
    {"GameUI_icon_coins_gold_1.png", 50, "GAME_UI_GLOBAL_LAB_CREDIS", {255, 255, 100}},
    {"GameUI_icon_pop.png", 55, "GAME_UI_GLOBAL_LAB_POP", {250, 150, 50}}};

std::string LuckyAmount(const char* labelKey, int64_t amount) {
  return GetUITextByKey(labelKey) + " x" + std::to_string(amount);
}

}  // namespace

SLuckyHouseGiftLook CLuckyHouseGiftText::Look(int32_t type, int32_t resId, int32_t cnt, int32_t poolPoints) {
  SLuckyHouseGiftLook look;
  switch (type) {
    case SLuckyHouseGift::kMerchandise: {
      SMerchandiseDesc row;
      if (FillMerchandiseDesc(RecordTables(), resId, &row) != kTableOk) return look;
      look.folder = "icon";
      look.picture = GetItemIconPicture(row.m_nIconId);
      // Armour is recognised by its picture's name and gets a squarer box, 60 by 45 instead of 80
      // by 36.
      const bool armor = look.picture.find("armor") != std::string::npos;
      look.ringSize = armor ? cocos2d::CCSize(60, 45) : cocos2d::CCSize(80, 36);
      // A count or licence value below 1 counts as 1. The product is taken in 64 bits and then
      // capped at INT32_MAX, so it cannot overflow: a count of 2 with a licence value of 30 gives
      // 60 units.
      const int64_t units = static_cast<int64_t>(std::max(cnt, 1)) * std::max(row.m_nLicenceValue, 1);
      const int32_t shownUnits = static_cast<int32_t>(std::min<int64_t>(units, INT32_MAX));
      look.ringCount = row.m_nColumn21 == kLuckyTextDaysKind ? FormatUIText("GAME_UI_LUCKYHOUSE_DES", shownUnits)
                                                             : "x" + std::to_string(shownUnits);
      look.prize = MerchandiseAmountText(row, shownUnits);
      look.coloured = true;
      look.colour = GetItemQualityColor(row.m_nQuality);
      break;
    }
    case SLuckyHouseGift::kCoins:
    case SLuckyHouseGift::kCredits:
    case SLuckyHouseGift::kPops: {
      const SLuckyCurrencyLook& currency = kLuckyCurrencies[type - SLuckyHouseGift::kCoins];
      look.folder = "icon";
      look.picture = currency.picture;
      look.ringSize = cocos2d::CCSize(currency.side, currency.side);
      look.ringCount = "x" + std::to_string(resId);
      look.prize = LuckyAmount(currency.label, resId);
      look.coloured = true;
      look.colour = currency.colour;
      break;
    }
    case SLuckyHouseGift::kJackpot:
      look.folder = "frame";
      look.picture = "GameUI_frame_lucky_super.png";
      look.ringSize = cocos2d::CCSize(80, 60);
      // ringCount stays empty and coloured stays false in this branch, so the jackpot's prize
      // label keeps its own colour.
      look.prize = LuckyAmount("GAME_UI_GLOBAL_LAB_CREDIS", poolPoints);
      break;
    default:
      return look;
  }
  look.shown = true;
  return look;
}

std::string CLuckyHouseGiftText::Describe(int32_t type, int32_t resId, int32_t cnt, int32_t poolPoints) {
  // The jackpot has a description text of its own, to which no amount is passed.
  if (type == SLuckyHouseGift::kJackpot) return GetUITextByKey("GAME_UI_LUCKY_GIFTPOOL_DESC");
  const SLuckyHouseGiftLook look = Look(type, resId, cnt, poolPoints);
  return look.shown ? look.prize : std::string();
}
